#pragma once
// How bookings came in over time: a window of booking dates cut into equal intervals of 1 to 30
// days, and per interval the number of bookings made and the sum of their totals (every status,
// cancelled bookings too), drawn as two bar graphs with the window's total and the average per
// interval.

#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"
#include "reports/ReportGraph.h"

#include <QDate>
#include <QList>
#include <QVector>

struct TFlowInterval {
  QDate FromDate, ToDate;  // first and last day
  int Count = 0;
  Money Revenue;
};

// A window holds at most this many intervals: more would leave no pixel for a bar.
inline constexpr int MaxFlowIntervals = 1000;

// The window cut into intervals of days: the "to" date moves forward so that the last interval
// is whole. A "to" date before the "from" date gives no interval and stays as it is.
struct TFlowWindow {
  QDate From, To;  // To: extended to whole intervals
  QVector<TFlowInterval> Intervals;
};
TFlowWindow BookingFlowWindow(const QDate& from, const QDate& to, int days);

struct TFlowBooking {
  QDate BookingDate;
  Money Total;
};
// The bookings made between from and to (both included).
QList<TFlowBooking> ReadFlowBookings(DbConnection& db, const QDate& from, const QDate& to);

struct TBookingFlow {
  QVector<TFlowInterval> Intervals;
  int MaxCount = 0, TotalBookings = 0;
  Money MaxRevenue, TotalRevenue;
  double AverageCount = 0;    // per interval, one decimal
  qint64 AverageRevenue = 0;  // per interval, whole units
};
// The bookings counted into the window's intervals (equal and in a row, as BookingFlowWindow
// makes them); bookings outside every interval are left out.
TBookingFlow CountBookingFlow(const TFlowWindow& window, const QList<TFlowBooking>& bookings);

// Whole currency units, halves to even (the graphs' amounts).
qint64 WholeUnits(Money m);

// The two graphs on a panel of width w and height h. Without any booking counted (largest count
// 0) or without any positive revenue, the graph's scale is undefined: its bars and average line
// are left out, its totals and date labels still drawn.
enum class TFlowGraph { Bookings, Revenues };
TGraphDrawing BookingFlowDrawing(const TBookingFlow& flow, TFlowGraph graph, int w, int h);
// The interval whose bar spans x (edges included) on a panel of width w; -1 between bars.
int FlowIntervalAt(const TBookingFlow& flow, int w, int x);
// The green frame around interval i on a panel of height h.
void AddFlowFrame(TGraphDrawing& d, const TBookingFlow& flow, int i, int w, int h);
