/*
 * Works out what the bookings arriving in one year are worth, per tour operator and per calendar
 * month, and lays both results out as grid cells. For the operators, ReadRevenues sends each one
 * through AddRevenue, SortRevenues can reorder the listed lines and RevenueCells adds titles and
 * totals. For the months, ReadMonthRevenues passes each booking to SpreadOverMonths, and
 * MonthRevenueCells rounds the finished sums. Operator amounts go to cents before they are added
 * up, month amounts only after all nights are in.
 */
#include "reports/RevenueReports.h"

#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/core/Rounding.h"
#include "platform/db/DbQuery.h"
#include "reports/ReportYear.h"

#include <QHash>
#include <algorithm>

namespace {
QDate FirstDay(int year) { return QDate(year, 1, 1); }

QString Amount(Money m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }

TGridCell Right(const QString& text, bool bold = false, QColor color = {}) {
  return {text, Qt::AlignRight | Qt::AlignVCenter, bold, color};
}

TGridCells RevenueTitleRow() {
  TGridRow titles;
  for (const char* t : {"Πράκτορες", "  Κρατήσεις", "  Προμήθεια", "Καθαρό ποσό"})
    titles.append({QString::fromUtf8(t), Qt::AlignLeft | Qt::AlignVCenter, true, Qt::red});
  for (int c = 1; c < titles.size(); ++c) titles[c].alignment = Qt::AlignRight | Qt::AlignVCenter;
  return {titles};
}

TGridRow RevenueRow(const TRevenue& r) {
  return {{r.Name}, Right(Amount(r.Bookings)), Right(Amount(r.CommissionAmount)), Right(Amount(r.Net))};
}

TGridRow RevenueTotalsRow(const TRevenues& revenues) {
  return {{QStringLiteral("ΓΕΝΙΚΑ ΣΥΝΟΛΑ"), Qt::AlignLeft | Qt::AlignVCenter, true},
          Right(Amount(revenues.Bookings), true),
          Right(Amount(revenues.CommissionAmount), true),
          Right(Amount(revenues.Net), true)};
}
}  // namespace

Money CommissionOf(Money bookings, int percent) {
  // The percentage as a four-decimal rate (15 % = 0.1500, i.e. 1500 units); the product of the
  // units is cut toward zero back to four decimals.
  const Money product = bookings * (int64_t(percent) * 100);
  // 15 % of 1,234.5678: 12,345,678 units times 1,500 is 18,518,517,000, and the division by 10,000
  // leaves 1,851,851 units, or 185.1851.
  return Money::fromUnits(product.units() / Money::Scale);
}

void AddRevenue(TRevenues& revenues, const QString& name, Money total, int percent) {
  // An operator's figures to the cent, as its row shows them: the totals row adds the rows up.
  const Money bookings = Cents(total);
  // The commission is taken from the total as passed in, not from the rounded bookings; the net is
  // then the difference of the two rounded figures, so each row subtracts exactly.
  const Money commission = Cents(CommissionOf(total, percent));
  const Money net = bookings - commission;
  revenues.Bookings += bookings;
  revenues.CommissionAmount += commission;
  revenues.Net += net;
  // The totals above have already taken the operator in, so a full list or a sum of zero or less
  // costs only the line.
  if (bookings > Money() && revenues.Listed.size() < MaxListedRevenues)
    revenues.Listed.append({name, bookings, commission, net});
}

void SortRevenues(QList<TRevenue>& list, TRevenueSort sort) {
  const auto less = [sort](const TRevenue& a, const TRevenue& b) {
    switch (sort) {
      case TRevenueSort::Alpha: return a.Name.toUtf8() < b.Name.toUtf8();
      case TRevenueSort::Ascending: return a.Bookings < b.Bookings;
      // The operands change places instead of the result being negated: equal amounts must compare
      // as not less, or the sort loses its stable order.
      case TRevenueSort::Descending: return b.Bookings < a.Bookings;
    }
    return false;
  };
  std::stable_sort(list.begin(), list.end(), less);
}

TRevenues ReadRevenues(DbConnection& db, int year) {
  // One grouped sum for all operators; the year as a range of days lets the server use the
  // index on arrival.
  DbQuery sums(db, QStringLiteral("SELECT touroper_id, SUM( booking_total ) AS booking_total_sum FROM bookings ") +
                       SqlByDatesIndexes + QStringLiteral(" WHERE ( booking_status <> " SQL_BS_CANCELLED " ) AND ") +
                       SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
                       QStringLiteral(" GROUP BY touroper_id"));
  SetReportYear(sums, year);
  sums.open();
  QHash<qint64, Money> byOperator;
  for (sums.first(); !sums.eof(); sums.next())
    byOperator.insert(sums.asInt(QStringLiteral("touroper_id")), sums.asMoney(QStringLiteral("booking_total_sum")));

  DbQuery operators(db,
                    QStringLiteral("SELECT touroper_id, display_name, commission FROM touroper ORDER BY touroper_id"));
  operators.open();
  TRevenues revenues;
  // The loop runs over the operators, and byOperator.value gives a zero amount for one without
  // bookings, which then changes no total and gets no line.
  for (operators.first(); !operators.eof(); operators.next())
    AddRevenue(revenues, operators.value(QStringLiteral("display_name")).toString(),
               byOperator.value(operators.asInt(QStringLiteral("touroper_id"))),
               int(operators.asInt(QStringLiteral("commission"))));
  return revenues;
}

TGridCells RevenueCells(const TRevenues& revenues) {
  TGridCells cells = RevenueTitleRow();
  for (const TRevenue& r : revenues.Listed) cells.append(RevenueRow(r));
  // Four blank cells, as many as the other rows have.
  cells.append(TGridRow(4));
  cells.append(RevenueTotalsRow(revenues));
  return cells;
}

// ---------------------------------------------------------------------------------------------

void SpreadOverMonths(TMonthTotals& totals, int year, const QDate& arrival, const QDate& departure, Money net) {
  // daysTo is 0 for equal days and for an invalid date, and negative for a departure before the
  // arrival; all of these leave before the division.
  const qint64 nights = arrival.daysTo(departure);
  if (nights <= 0) return;  // no night to carry the amount
  // Divided by the whole stay before it is cut to the year: 500.00 from 29 December to 3 January
  // is 100.00 a night, so December gets 300.00 and the two January nights are dropped. Rounding
  // may lose a little: 100.00 over three nights gives 33.3333 each.
  const Money perNight = Money::fromUnits(DivideHalfEven(net.units(), nights));
  const QDate from = std::max(arrival, FirstDay(year));
  const QDate to = std::min(departure, FirstDay(year + 1));  // the last night is the day before
  for (QDate d = from; d < to; d = d.addDays(1)) totals[d.month() - 1] += perNight;
}

TMonthTotals ReadMonthRevenues(DbConnection& db, int year) {
  DbQuery q(db, QStringLiteral("SELECT arrival, departure, booking_total, commission FROM bookings ") +
                    SqlByDatesIndexes +
                    QStringLiteral(" WHERE ( booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_UNALLOCATED
                                   ", " SQL_BS_CHECKED_IN ", " SQL_BS_CHECKED_OUT " ) ) AND ") +
                    SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
                    QStringLiteral(" ORDER BY arrival"));
  SetReportYear(q, year);
  q.open();
  TMonthTotals totals{};
  for (q.first(); !q.eof(); q.next()) {
    // booking_total already holds the correction: the booking's charge is counted once.
    const Money net = q.asMoney(QStringLiteral("booking_total")) - q.asMoney(QStringLiteral("commission"));
    SpreadOverMonths(totals, year, q.asDate(QStringLiteral("arrival")), q.asDate(QStringLiteral("departure")), net);
  }
  return totals;
}

TGridCells MonthRevenueCells(const TMonthTotals& totals) {
  TGridCells cells;
  Money year;
  for (int m = 0; m < 12; ++m) {
    const Money month = Cents(totals[m]);  // as the month's row shows it
    year += month;
    // The year's sum has already taken this month in, so a negative month has no row but still
    // lowers ΣΥΝΟΛΟ.
    if (month > Money()) cells.append({{MonthNames[m]}, Right(FormatAmount(QStringLiteral("%16.2m"), month))});
  }
  cells.append({{QStringLiteral("ΣΥΝΟΛΟ"), Qt::AlignLeft | Qt::AlignVCenter, true},
                Right(FormatAmount(QStringLiteral("%16.2m"), year), true)});
  return cells;
}
