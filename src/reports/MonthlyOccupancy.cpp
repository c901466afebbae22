/*
 * Turns bookings into room-nights, percentages of capacity and a bar graph for a run of months in
 * one year. ReadOccupancyStays fetches the stays that touch the window, and CountOccupancy clips
 * them to it and spreads their nights over the months, against a room count that
 * ReadAvailableRooms can supply for one hotel at a time. OccupancyDrawing works from the finished
 * counts alone. A missing capacity travels as an empty optional down to the drawing, where it
 * becomes blank text.
 */
#include "reports/MonthlyOccupancy.h"

#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

#include <cmath>

namespace {
// Unallocated bookings (status 1) only when asked; the hotel and the booking dates only when
// chosen. The window's days and the booking dates travel as parameters.
const QStringList SqlOccupancyStays = {
    QStringLiteral("SELECT arrival, departure FROM bookings ") + SqlBookingsByDeparture,
    QStringLiteral("WHERE ( arrival <= :last_day ) AND ( departure > :first_day )"),
    QStringLiteral(
        "AND ( ( :by_booking_date = 0 ) OR ( ( booking_date >= :book_from ) AND ( booking_date <= :book_to ) ) )"),
    QStringLiteral("AND ( ( :hotel_id = 0 ) OR ( hotel_id = :hotel_id ) )"),
    QStringLiteral("AND ( ( booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_CHECKED_IN ", " SQL_BS_CHECKED_OUT
                   ", " SQL_BS_NO_SHOW " ) ) OR ( ( :unallocated = 1 ) AND ( booking_status = " SQL_BS_UNALLOCATED
                   " ) ) )"),
    QStringLiteral("ORDER BY arrival"),
};
}  // namespace

// A booking that leaves on the first day has no night in the window, hence the strict > on
// departure. The booking dates are bound even when ByBookingDate is false, since the statement
// names them either way.
QList<TOccupancyStay> ReadOccupancyStays(DbConnection& db, const TOccupancyRequest& r) {
  DbQuery q(db);
  q.setSqlLines(SqlOccupancyStays);
  const QDate first(r.Year, r.FromMonth, 1), lastMonth(r.Year, r.ToMonth, 1);
  q.setDate(QStringLiteral("first_day"), first);
  q.setDate(QStringLiteral("last_day"), lastMonth.addDays(lastMonth.daysInMonth() - 1));
  q.setBool(QStringLiteral("by_booking_date"), r.ByBookingDate);
  q.setDate(QStringLiteral("book_from"), r.BookFrom);
  q.setDate(QStringLiteral("book_to"), r.BookTo);
  q.setInt(QStringLiteral("hotel_id"), r.Hotel);
  q.setBool(QStringLiteral("unallocated"), r.Unallocated);
  q.open();
  QList<TOccupancyStay> stays;
  stays.reserve(q.recordCount());
  for (q.first(); !q.eof(); q.next())
    stays.append({q.asDate(QStringLiteral("arrival")), q.asDate(QStringLiteral("departure"))});
  return stays;
}

// The hotel is matched exactly, so 0 does not mean both hotels here as it does for the stays.
// COUNT(*) returns a row even when no room matches, so no end test is needed.
int ReadAvailableRooms(DbConnection& db, int hotelId) {
  DbQuery q(db, QStringLiteral("SELECT COUNT(*) AS rooms_count FROM rooms "
                               "WHERE ( hotel_id = :hotel_id ) AND ( available = 1 )"));
  q.setInt(QStringLiteral("hotel_id"), hotelId);
  q.open();
  return int(q.asInt(QStringLiteral("rooms_count")));
}

std::optional<double> OccupancyPercent(qint64 nights, qint64 capacity) {
  if (capacity == 0) return std::nullopt;
  // Rounds in tenths: 1 night of 16 is 6.25 %, 62.5 tenths, which goes to the even 62 and gives
  // 6.2. nearbyint follows the current rounding mode; halves go to even in the default one.
  return std::nearbyint(double(nights * 100) / double(capacity) * 10.0) / 10.0;
}

TMonthlyOccupancy CountOccupancy(const QList<TOccupancyStay>& stays, int year, int fromMonth, int toMonth, int rooms) {
  TMonthlyOccupancy o;
  o.Year = year;
  o.FromMonth = fromMonth;
  o.ToMonth = toMonth;
  const QDate firstDay(year, fromMonth, 1);
  // The day after the window, an exclusive end just as a departure is; from December addMonths
  // moves on to 1 January of the next year.
  const QDate afterLast = QDate(year, toMonth, 1).addMonths(1);
  for (const TOccupancyStay& s : stays) {
    const QDate a = std::max(s.Arrival, firstDay);
    const QDate d = std::min(s.Departure, afterLast);
    // Stays without a night in the window, same-day stays included, must not reach FirstNight and
    // LastNight.
    if (a >= d) continue;
    if (!o.FirstNight.isValid() || a < o.FirstNight) o.FirstNight = a;
    if (!o.LastNight.isValid() || d.addDays(-1) > o.LastNight) o.LastNight = d.addDays(-1);
    // Whole months at a time: the nights of month m are those between its first day (or a) and
    // the first of the next month (or d).
    for (QDate m(a.year(), a.month(), 1); m < d; m = m.addMonths(1)) {
      // A stay from 28 June to 3 July gives June 3 nights (28 June to 1 July) and July 2 (1 to 3
      // July).
      const QDate from = std::max(a, m), to = std::min(d, m.addMonths(1));
      o.Nights[m.month()] += int(from.daysTo(to));
    }
  }
  qint64 totalCapacity = 0;
  for (int m = fromMonth; m <= toMonth; ++m) {
    const qint64 capacity = qint64(rooms) * QDate(year, m, 1).daysInMonth();
    o.Occupancy[m] = OccupancyPercent(o.Nights[m], capacity);
    o.TotalNights += o.Nights[m];
    totalCapacity += capacity;
  }
  // Taken from the summed nights and capacities, not as a mean of the monthly percentages, so a
  // longer month weighs more.
  o.TotalOccupancy = OccupancyPercent(o.TotalNights, totalCapacity);
  return o;
}

TGraphDrawing OccupancyDrawing(const TMonthlyOccupancy& o, int w, int h) {
  TGraphDrawing d;
  const int n = o.ToMonth - o.FromMonth + 1;
  if (n < 1) return d;
  const int colW = (w - 100) / n;
  d.line(QLine(60, 5, 60, h), GraphAxisColor);
  d.line(QLine(0, h - 50, w - 60, h - 50), GraphAxisColor);
  const auto percent = [](const std::optional<double>& v, const QString& sign) {
    return v ? FormatAmount(QStringLiteral("%2.2f"), *v) + sign : QString();
  };
  for (int i = 1; i <= n; ++i) {
    const int m = o.FromMonth + i - 1;
    const int left = 62 + (i - 1) * colW;
    // No capacity and no nights both draw no bar; the text under the column still tells them
    // apart, blank against a zero percentage.
    const double occupancy = o.Occupancy[m].value_or(0);
    if (occupancy != 0) d.bar(GraphBar(left, GraphBarTop(h, occupancy, 100), i * colW, h), GraphBarColor);
    d.text(QPoint(60 + (i - 1) * colW + colW / 10, 5), QString::number(o.Nights[m]));
    d.text(QPoint(left, h - 45), percent(o.Occupancy[m], QStringLiteral(" %")));
    d.text(QPoint(left, h - 25), MonthNames[m - 1]);
  }
  d.text(QPoint(10, h - 45), o.TotalOccupancy ? FormatAmount(QStringLiteral("%3.2f"), *o.TotalOccupancy) + "%" : "");
  d.text(QPoint(10, h - 25), QStringLiteral("ΣΥ/ΛΟ"));
  d.text(QPoint(10, 5), QString::number(o.TotalNights));
  d.line(QLine(0, 27, 60, 27), GraphAxisColor);
  for (int p : {100, 75, 50, 25}) {
    const int y = GraphLevelY(h, p, 100);
    d.line(QLine(60, y, w - 60, y), GraphAxisColor);
    d.text(QPoint(10, y - 15), QString::number(p) + QStringLiteral(" %"));
  }
  d.text(QPoint(10, h - 67), QStringLiteral("0 %"));
  return d;
}

QDate SameDayInYear(const QDate& date, int year) {
  // The 1st exists in every month, so the month's length is known before the real day is built;
  // QDate(2023, 2, 29) would be invalid.
  const QDate month(year, date.month(), 1);
  return QDate(year, date.month(), std::min(date.day(), month.daysInMonth()));
}
