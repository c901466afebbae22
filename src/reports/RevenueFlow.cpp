/*
 * Reads a year's bookings into running sums per booking day, joins up to two such years on one
 * range of day indexes and lays the curves out as lines and texts. LoadFlowYear fills one year,
 * CombineRevenueFlow settles the shared range, the longer curve and the day count, and FlowDrawing
 * turns that into shapes without touching the database. A day count of zero leaves only the axes.
 */
#include "reports/RevenueFlow.h"

#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

#include <algorithm>

namespace {
// Whole numbers with thousands separators.
QString Whole(double v) { return FormatFloat(QStringLiteral("#,##0"), v); }

// A running sum can be zero after bookings have begun, as when net amounts cancel out; the result
// 0 means that no day has a sum other than zero.
int FirstNonZero(const TFlowYear& y) {
  for (int j = 1; j <= y.LastIndex; ++j)
    if (y.Cumulative[j] != 0) return j;
  return 0;
}
}  // namespace

// 10 February of the year before gives 41, the same day of the report year 406. After a leap year,
// 31 December and 1 January share index 366.
int FlowDayIndex(const QDate& bookingDate, int reportYear) {
  const int index = bookingDate.dayOfYear() + (bookingDate.year() == reportYear ? 365 : 0);
  return std::min(index, FlowDays);
}

qint64 FlowEuros(qint64 moneyUnits) {
  // floor((units + half) / scale), a floor division also for negative amounts.
  const qint64 shifted = moneyUnits + 5000;
  // Integer division cuts toward zero, so the floor of a negative amount is worked out by hand:
  // -100.70 shifts to -1,002,000 units and gives -101, not -100.
  return shifted >= 0 ? shifted / 10000 : -((-shifted + 9999) / 10000);
}

TFlowYear LoadFlowYear(DbConnection& db, int reportYear) {
  DbQuery q(db,
            QStringLiteral("SELECT booking_date, arrival, ( booking_total - commission ) AS net_total FROM bookings ") +
                SqlByDatesIndexes + QStringLiteral(" WHERE ") +
                SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
                QStringLiteral(" AND ( booking_status <> " SQL_BS_CANCELLED " ) "
                               "ORDER BY bookings.booking_date"));
  q.setInt(QStringLiteral("report_year"), reportYear);
  q.open();
  TFlowYear y;
  for (q.first(); !q.eof(); q.next()) {
    const QDate day = q.value(QStringLiteral("booking_date")).toDate();
    if (!y.FirstBookingDate.isValid() || day < y.FirstBookingDate) y.FirstBookingDate = day;
    if (!y.LastBookingDate.isValid() || day > y.LastBookingDate) y.LastBookingDate = day;
    const int index = FlowDayIndex(day, reportYear);
    // Each booking is rounded before it is added: two of 100.50 give 202, not 201.
    y.Cumulative[index] += FlowEuros(q.asMoney(QStringLiteral("net_total")).units());
    // The rows come ordered by booking_date, so the last one read leaves its index here; another
    // order could cut the curve short.
    y.LastIndex = index;
  }
  for (int j = 2; j <= y.LastIndex; ++j) y.Cumulative[j] += y.Cumulative[j - 1];
  return y;
}

TRevenueFlow CombineRevenueFlow(int year1, const TFlowYear& first, int year2, const TFlowYear& second, bool compare) {
  TRevenueFlow f;
  f.Year1 = year1;
  f.Year2 = year2;
  f.First = first;
  if (first.LastIndex == 0) return f;
  f.FirstIndex = FirstNonZero(first);
  f.LastIndex = first.LastIndex;
  if (compare && second.LastIndex > 0) {
    f.Second = second;
    f.Compare = true;
    const int firstTwo = FirstNonZero(second);
    // The earlier start wins; a 0 for either year means that it has none to offer.
    if (firstTwo > 0 && (f.FirstIndex == 0 || firstTwo < f.FirstIndex)) f.FirstIndex = firstTwo;
    f.SecondLonger = second.LastIndex > f.LastIndex;
    f.FirstLonger = !f.SecondLonger;
    f.LastIndex = std::max(f.LastIndex, second.LastIndex);
  }
  // Running sums of nothing but zeros give no curve to start: only the axes are drawn.
  f.DayCount = f.FirstIndex == 0 ? 0 : f.LastIndex - f.FirstIndex + 1;
  return f;
}

TRevenueFlow LoadRevenueFlow(DbConnection& db, int year1, int year2, bool compare) {
  const TFlowYear first = LoadFlowYear(db, year1);
  const TFlowYear second = compare && first.LastIndex > 0 ? LoadFlowYear(db, year2) : TFlowYear();
  return CombineRevenueFlow(year1, first, year2, second, compare);
}

QString FlowDateLabel(const QDate& date, int n) {
  return date.toString(QStringLiteral("dd/MM")) + QStringLiteral("/") + QString::number(n);
}

TGraphDrawing FlowDrawing(const TRevenueFlow& flow, int w, int h) {
  // The texts are kept apart and follow every line, so no line is drawn over a figure.
  TGraphDrawing d, texts;
  const QColor black(Qt::black);
  d.line(QLine(60, 5, 60, h), black);
  d.line(QLine(0, h - 50, w - 60, h - 50), black);
  if (flow.DayCount < 1) return d;
  // Whole pixels per day: 366 days on a width of 900 give 800 / 366 = 2, so the curves end before
  // the axis does.
  const int step = (w - 100) / flow.DayCount;
  qint64 max = flow.First.Cumulative[flow.First.LastIndex];
  if (flow.Compare) max = std::max(max, flow.Second.Cumulative[flow.Second.LastIndex]);
  // A final sum of zero or less gives no scale: the axes alone.
  if (max <= 0) return d;
  for (int i = 10; i >= 1; --i) {
    const int y = GraphLevelY(h, i * 10.0, 100);
    d.line(QLine(60, y, w - 60, y), black);
    texts.text(QPoint(10, y - 15), Whole(double(max) / 10.0 * i), black);
  }
  texts.text(QPoint(45, (h - 52) - 15), QStringLiteral("0"), black);

  // After each pass x is the position of day i: the first day lies at 62 + step, the next one step
  // further, and a segment joins it to the day before.
  const auto curve = [&](const TFlowYear& year, int yearNumber, const QColor& color, bool longer, int otherLast) {
    int x = 0, previousY = 0, startMark = 0, endMark = 0;
    bool startSet = false, endSet = false;
    for (int i = flow.FirstIndex; i <= year.LastIndex; ++i) {
      const qint64 sum = year.Cumulative[i];
      const int y = GraphBarTop(h, double(sum), double(max));
      if (i == flow.FirstIndex) x = 62;
      else if (sum >= 1) d.line(QLine(x, previousY, x + step, y), color, 2);
      previousY = y;
      x += step;
      if (!startSet && sum != 0 && i != year.LastIndex) {
        startMark = x;
        startSet = true;
      }
      if (!endSet && (sum == 0 || i == year.LastIndex)) {
        endMark = x;
        endSet = true;
      }
      if (longer && i == otherLast) texts.text(QPoint(x, y), Whole(double(sum)), color);
    }
    // A curve whose sum is still zero on the shared first day has set its end mark there, at step
    // + 62; its real end is the x the loop stopped at.
    if (!endSet || endMark == step + 62) endMark = x;
    texts.text(QPoint(startMark, h - 45), FlowDateLabel(year.FirstBookingDate, yearNumber - 2001), color);
    texts.text(QPoint(endMark, h - 45), FlowDateLabel(year.LastBookingDate, yearNumber - 2000), color);
    texts.text(QPoint(endMark, previousY), Whole(double(year.Cumulative[year.LastIndex])), color);
  };
  curve(flow.First, flow.Year1, FlowColor1, flow.FirstLonger, flow.Second.LastIndex);
  if (flow.Compare) curve(flow.Second, flow.Year2, FlowColor2, flow.SecondLonger, flow.First.LastIndex);
  d.Shapes += texts.Shapes;
  return d;
}
