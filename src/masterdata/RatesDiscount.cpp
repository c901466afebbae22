/*
 * Works out what the stored rates come to after a set of percentages, and lays the result out as
 * text. RatesDiscountLines builds the heading and calls RatesDiscountSheet for the table, which
 * sends each non-zero price through DiscountedPrice. The cached room types decide the rows and
 * SeasonCount the percentage columns, so both must be loaded first.
 */
#include "masterdata/RatesDiscount.h"

#include "data/Caches.h"
#include "common/NumberFormat.h"
#include "common/TextField.h"

namespace {
// p - p x percent / 100, the part taken off rounded as PercentPart rounds it.
Money takeOff(Money price, int percent) { return price - PercentPart(price, Money::fromInt(percent)); }

// The first figure takes 10 places and its sign one, the later ones 11 and one. With the 40-place
// caption the signs stand at places 51, 63, 75, which is where the right-aligned price cells of 11
// plus a space end.
QString percentLine(const QString& caption, const OneBased<int, MaxSeasons>& percents) {
  QString line = FixedField(caption, 40, TWidthUnit::Characters) + QStringLiteral("%1%").arg(percents[1], 10);
  for (int n = 2; n <= SeasonCount; ++n) line += QStringLiteral("%1%").arg(percents[n], 11);
  return line;
}
}  // namespace

// For 100 with early booking 10 and discount 20, the cumulative way takes 30 at once and leaves
// 70; step by step it goes 100, 90, 72. A commission of 10 then comes off what is left: 72 becomes
// 64.80.
Money DiscountedPrice(Money price, int season, const TRatesDiscounts& d) {
  if (d.CumulativeDiscounts) {
    price =
        takeOff(price, d.DiscountPercent[season] + d.EarlyBookingPercent[season] + d.NonRefPercent + d.OpaquePercent);
  } else {
    if (d.NonRefPercent > 0) price = takeOff(price, d.NonRefPercent);
    if (d.OpaquePercent > 0) price = takeOff(price, d.OpaquePercent);
    price = takeOff(price, d.EarlyBookingPercent[season]);
    price = takeOff(price, d.DiscountPercent[season]);
  }
  if (d.CommissionPercent > 0) price = takeOff(price, d.CommissionPercent);
  return price;
}

QList<TRatesDiscountRow> RatesDiscountSheet(const QList<TRatesViewRow>& rates, const TRatesDiscounts& discounts) {
  QList<TRatesDiscountRow> sheet;
  // Every cached type gets its row of empty cells first, so row i - 1 belongs to RoomTypes[i]
  // whether or not rates follow.
  for (int i = 1; i <= RoomTypeCount; ++i)
    sheet.append({RoomTypes[i].room_type_name, QStringList(MaxSeasons, QString())});
  for (const TRatesViewRow& r : rates) {
    const int row = RoomTypeIndex(r.rates.room_type_id);
    // Index 0 means the type is not in the cache: there is no row to fill, and row - 1 would fall
    // outside the list.
    if (row == 0) continue;
    for (int s = 1; s <= MaxSeasons; ++s) {
      // SeasonFields counts from 0 and seasons from 1, hence s - 1 here and in the cells, but
      // plain s for the percentages.
      const Money price = r.rates.*TRates::SeasonFields[s - 1];
      sheet[row - 1].cells[s - 1] =
          price.isZero() ? QString() : FormatAmount(QStringLiteral("%0.2m"), DiscountedPrice(price, s, discounts));
    }
  }
  return sheet;
}

QStringList RatesDiscountLines(const QString& setName, int year, const QString& remarks, const TRatesDiscounts& d,
                               const QList<TRatesViewRow>& rates) {
  if (rates.isEmpty()) return {};
  QStringList lines;
  lines << QStringLiteral("ΣΕΤ ΤΙΜΩΝ    : ") + setName + QStringLiteral("    ΕΤΟΣ : ") + QString::number(year);
  if (!remarks.trimmed().isEmpty()) lines << QStringLiteral(" ") << QStringLiteral("ΠΑΡΑΤΗΡΗΣΕΙΣ : ") + remarks;
  if (d.CumulativeDiscounts) lines << QStringLiteral("Συσωρευτικές εκπτώσεις  : ΝΑΙ");
  if (d.NonRefPercent > 0)
    lines << QStringLiteral("Έκπτωση Non Refundable  : ") + QString::number(d.NonRefPercent) + QStringLiteral(" %");
  if (d.OpaquePercent > 0)
    lines << QStringLiteral("Έκπτωση Opaque          : ") + QString::number(d.OpaquePercent) + QStringLiteral(" %");
  if (d.CommissionPercent > 0)
    lines << QStringLiteral("Προμήθεια πράκτορα      : ") + QString::number(d.CommissionPercent) + QStringLiteral("%");
  lines << QStringLiteral(" ") << RatesTitleLine();
  lines << percentLine(QStringLiteral("EARLY BOOKING"), d.EarlyBookingPercent);
  lines << percentLine(QStringLiteral("ΕΚΠΤΩΣΕΙΣ"), d.DiscountPercent);
  lines << QString(138, u'-');
  for (const TRatesDiscountRow& row : RatesDiscountSheet(rates, d)) {
    // In characters, as the heading is laid out: a Greek name, the euro sign and an empty cell
    // keep every price under its season.
    QString line = FixedField(row.room_type_name, 40, TWidthUnit::Characters);
    for (const QString& cell : row.cells) line += FixedField(cell, 11, TWidthUnit::Characters, TAlign::Right) + u' ';
    lines << line;
  }
  return lines;
}
