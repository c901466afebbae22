#pragma once
// How the net revenue of a year of arrivals built up over the days its bookings were made: each
// booking that is not cancelled adds its net amount (total less commission, in whole euros) on its
// booking day, and the running sum is drawn as a curve over the booking days of the year and of
// the year before. A second year may be drawn over it; where the shorter curve ends, the longer
// one is labelled with its value there.

#include "platform/db/DbConnection.h"
#include "reports/ReportGraph.h"

#include <QColor>
#include <QDate>
#include <QLine>
#include <QPoint>
#include <QString>
#include <QVector>
#include <array>

// Day indexes run 1..732: the booking day's day of the year, plus 365 when it lies in the report
// year, at most 732.
constexpr int FlowDays = 732;
int FlowDayIndex(const QDate& bookingDate, int reportYear);

// A net amount in whole euros, halves upwards (100.50 gives 101, -100.50 gives -100).
qint64 FlowEuros(qint64 moneyUnits);

// One year's running sums per day index (index 0 unused), its last index (0 without bookings) and
// its first and last booking days.
struct TFlowYear {
  std::array<qint64, FlowDays + 1> Cumulative{};
  int LastIndex = 0;
  QDate FirstBookingDate, LastBookingDate;
};
TFlowYear LoadFlowYear(DbConnection& db, int reportYear);

// The data of one graph. DayCount 0 draws only the axes: a year 1 without bookings, or running
// sums that are zero everywhere.
struct TRevenueFlow {
  int Year1 = 0, Year2 = 0;
  TFlowYear First, Second;
  bool Compare = false;  // year 2 takes part (asked for and has bookings)
  int FirstIndex = 0, LastIndex = 0, DayCount = 0;
  bool FirstLonger = false, SecondLonger = false;
};
// Reads year 1 and, when compare is asked and year 1 has bookings, year 2.
TRevenueFlow LoadRevenueFlow(DbConnection& db, int year1, int year2, bool compare);
// The same from years already read (compare: year 2 was asked for).
TRevenueFlow CombineRevenueFlow(int year1, const TFlowYear& first, int year2, const TFlowYear& second, bool compare);

// "dd/mm/n": the day and month of date and the number n.
QString FlowDateLabel(const QDate& date, int n);

// The graph's geometry on a panel of width w and height h, apart from its painting: the lines
// first, the texts over them.
TGraphDrawing FlowDrawing(const TRevenueFlow& flow, int w, int h);

// The colours of the two years.
const QColor FlowColor1(255, 0, 0);
const QColor FlowColor2(0, 0, 255);
