#pragma once
// What the bookings of one arrival year are worth:
//
// - per tour operator: the sum of the booking totals (cancelled bookings left out), the
//   operator's commission on it and the net amount, with grand totals;
// - per month: the net value of each booking (total - commission; the total already holds the
//   correction) spread evenly over its nights and summed per calendar month of the nights.
//
// All amounts are exact Money; the statements bind the year's first and last day.

#include "kit/TextGridModel.h"
#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// One operator's line.
struct TRevenue {
  QString Name;
  Money Bookings;
  Money CommissionAmount;
  Money Net;
  bool operator==(const TRevenue&) const = default;
};

struct TRevenues {
  QList<TRevenue> Listed;                 // operators with a positive sum, at most MaxListedRevenues
  Money Bookings, CommissionAmount, Net;  // grand totals over every operator
};

inline constexpr int MaxListedRevenues = 100;

// bookings x percent / 100, the product cut toward zero at the fourth decimal
// (15 % of 1,234.5678 is 185.1851).
Money CommissionOf(Money bookings, int percent);

// Adds one operator: its amounts always go into the grand totals, the line is listed only when
// the sum is positive and the list is not full.
void AddRevenue(TRevenues& revenues, const QString& name, Money bookings, int percent);

enum class TRevenueSort { Alpha = 0, Ascending = 1, Descending = 2 };
// Stable: equal keys keep the order the previous sort left. Names compare by their bytes
// (upper case before lower case), not by the locale.
void SortRevenues(QList<TRevenue>& list, TRevenueSort sort);

// Every operator (enabled or not) with the sum of its bookings arriving in year.
TRevenues ReadRevenues(DbConnection& db, int year);

// The grid: row 0 the titles, one row per listed operator in the list's order, an empty row,
// the grand totals.
TGridCells RevenueCells(const TRevenues& revenues);

// ---------------------------------------------------------------------------------------------

using TMonthTotals = std::array<Money, 12>;

// One booking's share of each month of year: net / nights per night, rounded to four decimals
// with halves to even, added to the month of every night inside year. Nights before or after
// the year (next year's January) add nothing; a booking without nights adds nothing.
void SpreadOverMonths(TMonthTotals& totals, int year, const QDate& arrival, const QDate& departure, Money net);

// The bookings (unallocated, allocated, checked in, checked out) arriving in year.
TMonthTotals ReadMonthRevenues(DbConnection& db, int year);

// One row per month whose total is positive, then "ΣΥΝΟΛΟ" with the sum of all twelve.
TGridCells MonthRevenueCells(const TMonthTotals& totals);
