/*
 * Cuts a date range into equal intervals, sums bookings into them and turns the sums into bar
 * graphs. BookingFlowWindow comes first, because the bookings must be read up to the To it
 * extends; CountBookingFlow then fills a copy of its intervals and derives the maxima and
 * averages. Drawing, hit test and frame share ColumnWidth and BarLeft, so an x position finds the
 * bar that was painted only if all get the same panel width.
 */
#include "reports/BookingFlow.h"

#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "platform/core/Rounding.h"
#include "platform/db/DbQuery.h"

#include <cmath>

namespace {
// Divides what is left after 100 pixels of margin and a gap of 4 per interval: a panel 500 wide
// with 4 intervals gives (500 - 100 - 16) / 4 = 96. The flow must have an interval, or this
// divides by zero.
int ColumnWidth(const TBookingFlow& flow, int w) {
  const int n = int(flow.Intervals.size());
  return (w - 100 - n * 4) / n;
}

int BarLeft(int i, int colW) { return 64 + i * (colW + 4); }
}  // namespace

TFlowWindow BookingFlowWindow(const QDate& from, const QDate& to, int days) {
  TFlowWindow w{from, to, {}};
  if (days < 1 || to < from) return w;
  // Days missing from the last interval: 1 to 10 January in steps of 7 gives 7 - 9 % 7 - 1 = 4, so
  // To becomes the 14th and the intervals are 1-7 and 8-14.
  const qint64 extra = days - from.daysTo(to) % days - 1;
  if (extra > 0) w.To = to.addDays(extra);
  for (QDate b = from; b <= w.To; b = b.addDays(days)) w.Intervals.append({b, b.addDays(days - 1), 0, {}});
  return w;
}

QList<TFlowBooking> ReadFlowBookings(DbConnection& db, const QDate& from, const QDate& to) {
  DbQuery q(db, QStringLiteral("SELECT booking_date, booking_total FROM bookings "
                               "WHERE ( booking_date >= :from_date ) AND ( booking_date <= :to_date )"));
  q.setDate(QStringLiteral("from_date"), from);
  q.setDate(QStringLiteral("to_date"), to);
  q.open();
  QList<TFlowBooking> rows;
  rows.reserve(q.recordCount());
  for (q.first(); !q.eof(); q.next())
    rows.append({q.asDate(QStringLiteral("booking_date")), q.asMoney(QStringLiteral("booking_total"))});
  return rows;
}

qint64 WholeUnits(Money m) { return RoundHalfEven(m, 0).units() / Money::Scale; }

TBookingFlow CountBookingFlow(const TFlowWindow& window, const QList<TFlowBooking>& bookings) {
  TBookingFlow f;
  f.Intervals = window.Intervals;
  const qint64 n = f.Intervals.size();
  if (n == 0) return f;
  const qint64 days = f.Intervals[0].FromDate.daysTo(f.Intervals[0].ToDate) + 1;
  for (const TFlowBooking& b : bookings) {
    const qint64 offset = window.From.daysTo(b.BookingDate);
    // The sign is tested first because integer division cuts toward zero: -1 / 7 is 0 and would
    // count an earlier booking in the first interval.
    if (offset < 0 || offset / days >= n) continue;
    TFlowInterval& i = f.Intervals[offset / days];
    i.Count += 1;
    i.Revenue += b.Total;
    f.TotalBookings += 1;
    f.TotalRevenue += b.Total;
  }
  for (const TFlowInterval& i : f.Intervals) {
    f.MaxCount = std::max(f.MaxCount, i.Count);
    f.MaxRevenue = std::max(f.MaxRevenue, i.Revenue);
  }
  f.AverageCount = std::nearbyint(double(f.TotalBookings) / double(n) * 10.0) / 10.0;
  // Dividing by n and the scale at once rounds only once: 10.00 over 4 intervals is 2.5 and gives
  // 2.
  f.AverageRevenue = DivideHalfEven(f.TotalRevenue.units(), n * Money::Scale);
  return f;
}

TGraphDrawing BookingFlowDrawing(const TBookingFlow& flow, TFlowGraph graph, int w, int h) {
  TGraphDrawing d;
  const int n = int(flow.Intervals.size());
  if (n == 0) return d;
  const int colW = ColumnWidth(flow, w);
  d.line(QLine(60, 0, 60, h), GraphAxisColor);
  d.line(QLine(60, 48, w, 48), GraphAxisColor);
  d.line(QLine(0, h - 50, w, h - 50), GraphAxisColor);
  const bool bookings = graph == TFlowGraph::Bookings;
  // The value that sets the scale; revenue sums that are all negative leave MaxRevenue at zero and
  // so give no scale.
  const double max = bookings ? flow.MaxCount : flow.MaxRevenue.toDouble();
  const bool scaled = max > 0;
  const auto amount = [](qint64 units) { return FormatThousands(QString::number(units)); };
  if (scaled) {
    const double average = bookings ? flow.AverageCount : double(flow.AverageRevenue);
    const int yAvg = GraphLevelY(h, average, max);
    d.line(QLine(60, yAvg, w, yAvg), GraphAxisColor);
    d.text(QPoint(5, yAvg - 10),
           bookings ? FormatAmount(QStringLiteral("%-3.1f"), flow.AverageCount) : amount(flow.AverageRevenue));
  }
  d.text(QPoint(5, 40), bookings ? QString::number(flow.TotalBookings) : amount(WholeUnits(flow.TotalRevenue)));
  d.text(QPoint(5, h - 40), QString::number(n));
  for (int i = 0; i < n; ++i) {
    const TFlowInterval& in = flow.Intervals[i];
    const int x = BarLeft(i, colW), right = x + colW;
    if (scaled && in.Count != 0) {
      const int top = GraphBarTop(h, bookings ? in.Count : in.Revenue.toDouble(), max);
      // A revenue of nothing or less has no height above the axis.
      if (top < h - 51) d.bar(GraphBar(x, top, right, h), GraphBarColor);
    }
    if (bookings && in.Count >= 1) d.text(QPoint(x, 15), QStringLiteral(" ") + QString::number(in.Count));
    if (!bookings && WholeUnits(in.Revenue) > 0) d.upwardText(QPoint(x, 46), amount(WholeUnits(in.Revenue)));
    d.upwardText(QPoint(x, h - 10), in.FromDate.toString(QStringLiteral("dd/MM")));
  }
  return d;
}

int FlowIntervalAt(const TBookingFlow& flow, int w, int x) {
  if (flow.Intervals.isEmpty()) return -1;
  const int colW = ColumnWidth(flow, w);
  // On a panel 500 wide with 4 intervals, bar 0 spans 64 to 160 and bar 1 starts at 164, so x =
  // 162 gives -1.
  for (int i = 0; i < flow.Intervals.size(); ++i)
    if (BarLeft(i, colW) <= x && x <= BarLeft(i, colW) + colW) return i;
  return -1;
}

void AddFlowFrame(TGraphDrawing& d, const TBookingFlow& flow, int i, int w, int h) {
  const int left = BarLeft(i, ColumnWidth(flow, w)), right = left + ColumnWidth(flow, w);
  const QColor green = GraphBarColor;
  d.line(QLine(left, 0, right - 1, 0), green);
  d.line(QLine(right - 1, 0, right - 1, h - 1), green);
  d.line(QLine(left, h - 1, right - 1, h - 1), green);
  d.line(QLine(left, 0, left, h - 1), green);
}
