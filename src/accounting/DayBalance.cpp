/*
 * Reads the bookings that depart on one day, adds them up and words the result for a window.
 * LoadDayBalance gathers the room rows into bookings and a day total, SplitDayBalance divides that
 * total by the user's ticks, and the caption and note functions put the split into text. Nothing
 * is kept between calls, so a changed tick needs a new split but no new read.
 */
#include "accounting/DayBalance.h"

#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

// Sorting by booking number first keeps the rooms of a booking together, which the grouping in
// LoadDayBalance and the search in DayBalanceRoomsText depend on. LENGTH before the text puts room
// 9 ahead of room 10.
const char* const DayBalanceSql =
    "SELECT room_number, lead_name, name_1, food, booking_number, "
    "booking_total - bookings.commission + commission_to_pay AS grand_total FROM bookings "
    "WHERE (( booking_status >= " SQL_BS_ALLOCATED " ) AND ( booking_status <= " SQL_BS_CHECKED_OUT
    " )) AND ( departure = :departure_date ) "
    "ORDER BY booking_number, LENGTH( room_number ), room_number";

TDayBalance LoadDayBalance(DbConnection& db, const QDate& departure) {
  TDayBalance day;
  DbQuery q(db, QString::fromLatin1(DayBalanceSql));
  q.setDate(QStringLiteral("departure_date"), departure);
  q.open();
  QString last;
  for (q.first(); !q.eof(); q.next()) {
    const QString number = q.asText(QStringLiteral("booking_number"));
    day.Rooms.append({number, q.asText(QStringLiteral("room_number")), q.asText(QStringLiteral("name_1"))});
    // The first row of a booking number starts its entry; every row adds a room and its total.
    if (day.Bookings.isEmpty() || number != last) {
      // Board and lead name come from the booking's first row; those of its later rows are not
      // looked at.
      day.Bookings.append({number, 0, q.asText(QStringLiteral("food")), q.asText(QStringLiteral("lead_name")), {}});
      last = number;
    }
    TDayBalanceBooking& b = day.Bookings.last();
    ++b.rooms;
    b.total += q.asMoney(QStringLiteral("grand_total"));
  }
  // Each booking's line shows its total to the cent; the day's total is the sum of those lines.
  for (TDayBalanceBooking& b : day.Bookings) {
    // Cut to cents before adding: two bookings of 10.004 are listed as 10.00 each and give 20.00,
    // not the raw 20.008.
    b.total = Cents(b.total);
    day.DayTotal += b.total;
  }
  return day;
}

QDate DayBalanceDate(const QString& bookingsWhere) {
  return bookingsWhere.trimmed().isEmpty() ? QDate() : StrToDate(bookingsWhere.trimmed());
}

QString DayBalanceLine(const TDayBalanceBooking& b) {
  // Justifying only pads, so a longer booking number shifts the columns after it; the lead name
  // alone is cut.
  return QString::number(b.rooms).rightJustified(2) + QStringLiteral("  ") + b.booking_number.leftJustified(20) +
         QStringLiteral("  ") + b.food.rightJustified(2) + QStringLiteral("  ") +
         b.lead_name.left(20).leftJustified(20) + QStringLiteral("  ") + DayBalanceAmountText(b.total);
}

TDayBalanceSplit SplitDayBalance(const TDayBalance& day, const QList<bool>& ticked) {
  TDayBalanceSplit s;
  for (int i = 0; i < day.Bookings.size(); ++i)
    if (i < ticked.size() && ticked[i]) s.selected += day.Bookings[i].total;
  // Subtracting makes both amounts add up to DayTotal again.
  s.rest = day.DayTotal - s.selected;
  if (!day.DayTotal.isZero()) {
    // rest x 100 / total in tenths, cut towards zero: exact in whole units of 1/10000. A rest
    // beyond about 9e11 would overflow the product; no day of a hotel comes near that.
    const __int128 tenths = __int128(s.rest.units()) * 1000 / day.DayTotal.units();
    s.restTenths = int(tenths);
    // The complement, not a second division, so that both shares make 100.0: with 200.00 of 300.00
    // left, 666.67 is cut to 666 and this becomes 334.
    s.overbookingTenths = 1000 - *s.restTenths;
  }
  return s;
}

QString DayBalanceAmountText(Money amount) { return FormatAmount(QStringLiteral("%8.2f"), amount); }

namespace {
// One tenth is 1000 units of 1/10000: 334 becomes 334000 units, printed as 33.4.
QString Share(int tenths) { return FormatAmount(QStringLiteral("%5.1f"), Money::fromUnits(int64_t(tenths) * 1000)); }
}  // namespace

QString DayBalanceSelectedCaption(const TDayBalanceSplit& split) {
  // Tests whether a share exists, not its value: a share of 0 is still printed as 0.0%.
  return split.overbookingTenths ? QStringLiteral("Overbooking %1%").arg(Share(*split.overbookingTenths))
                                 : QStringLiteral("Overbooking");
}

QString DayBalanceRestCaption(const TDayBalanceSplit& split) {
  return split.restTenths ? QStringLiteral("Υπόλοιπο %1%").arg(Share(*split.restTenths)) : QStringLiteral("Υπόλοιπο");
}

QString DayBalanceSelectedCaption() { return QStringLiteral("Overbooking    0%"); }
QString DayBalanceRestCaption() { return QStringLiteral("Υπόλοιπο    100%"); }

QString DayBalanceNote(const TDayBalanceSplit& split) {
  return split.restTenths ? QString() : QStringLiteral("Το σύνολο της ημέρας είναι μηδέν: δεν υπάρχουν ποσοστά.");
}

QString DayBalanceEmptyNote(const QDate& day) {
  if (!day.isValid())
    return QStringLiteral(
        "Δεν έχει επιλεγεί ημέρα αναχωρήσεων. Στη λίστα κρατήσεων δείξτε τις αναχωρήσεις μιας "
        "ημέρας (Παρουσίαση → αναχωρήσεις, ή Φίλτρο... → Αναχώρηση) και ανοίξτε ξανά το ισοζύγιο.");
  return QStringLiteral("Δεν υπάρχουν αναχωρήσεις στις %1.").arg(DateToStr(day));
}

QString DayBalanceRoomsText(const TDayBalance& day, int index) {
  if (index < 0 || index >= day.Bookings.size()) return {};
  const QString number = day.Bookings[index].booking_number;
  QString text = QStringLiteral("Κράτηση : ") + number + QStringLiteral("\n\n");
  // Skips to the booking's first room, then takes the unbroken run with the same number; Rooms
  // must therefore stay in query order.
  int r = 0;
  while (r < day.Rooms.size() && day.Rooms[r].booking_number != number) ++r;
  for (; r < day.Rooms.size() && day.Rooms[r].booking_number == number; ++r)
    text += day.Rooms[r].room_number.leftJustified(8) + QStringLiteral("    ") + day.Rooms[r].name_1.leftJustified(20) +
            u'\n';
  return text;
}
