#pragma once
// How a season stands against an older one at the same point of the year: the bookings (all but
// the cancelled), their nights and their net value (total less commission) in one date window of
// each year. The windows are arrival windows, or booking-date windows limited to the stays that
// arrive in the season's year.

#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>

// The four dates of the two windows: year A is the newer season, year B the older one.
struct TCompareWindows {
  QDate FromA, ToA, FromB, ToB;
};

// The default windows on today: 1 January of each year (of the year before with byBookingDate)
// to today's day and month of that year. 29 February becomes 28 February in a year that has no
// such day, in either season.
TCompareWindows DefaultCompareWindows(int seasonA, int seasonB, bool byBookingDate, const QDate& today);

// The bookings of one window: their count, the sum of their nights and of their net values.
struct TSeasonBookings {
  int Count = 0;
  qint64 Days = 0;
  Money Net;
};

// Reads one window; with byBookingDate the window bounds the booking date and only stays arriving
// in arrivalYear count, otherwise it bounds the arrival. A "to" day before the "from" day is an
// empty window.
TSeasonBookings ReadSeasonBookings(DbConnection& db, bool byBookingDate, int arrivalYear, const QDate& from,
                                   const QDate& to);

// The twelve texts of the result grid. A season without bookings leaves its column empty; the
// difference and the percentages need both. A percentage of a zero (or negative) base is empty.
struct TCompareTexts {
  QString BookingsA, DaysA, MoneyA;
  QString BookingsB, DaysB, MoneyB;
  QString BookingsChange, DaysChange, MoneyChange;
  QString BookingsPerCent, DaysPerCent, MoneyPerCent;
};
TCompareTexts CompareTexts(const TSeasonBookings& a, const TSeasonBookings& b);
