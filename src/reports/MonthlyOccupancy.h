#pragma once
// How full the hotel was month by month in a window of months of one year: the room-nights of
// the bookings in the window against the capacity (rooms × days of each month), and the bar
// graph of the monthly percentages.
//
// Counting rules, chosen because the figures decide seasons and prices:
//   - a booking counts when it has a night in the window (arrival on or before the last day,
//     departure after the first), so a stay around the whole window counts too;
//   - each night goes to the month it falls in, however many months the stay spans; nights
//     before the first day or after the last day of the window are left out, so nights of next
//     year's January never land in this January;
//   - a month's capacity uses its real length in that year (February 28 or 29 days);
//   - without capacity (no rooms) a percentage is empty, not 0.

#include "platform/db/DbConnection.h"
#include "reports/ReportGraph.h"

#include <QDate>
#include <QList>
#include <array>
#include <optional>

// What the window asks for: the hotel (0 both, 1 or 2), whether unallocated bookings (status 1)
// count, and an optional window of booking dates. Cancelled (4) and unconfirmed (6) bookings
// never count.
struct TOccupancyRequest {
  int Year = 0;
  int FromMonth = 5, ToMonth = 10;  // 1..12, FromMonth <= ToMonth
  int Hotel = 0;
  bool Unallocated = true;
  bool ByBookingDate = false;
  QDate BookFrom, BookTo;
};

struct TOccupancyStay {
  QDate Arrival, Departure;
};

// The bookings of the request's window, by arrival.
QList<TOccupancyStay> ReadOccupancyStays(DbConnection& db, const TOccupancyRequest& request);
// The available rooms of a hotel (1 or 2).
int ReadAvailableRooms(DbConnection& db, int hotelId);

struct TMonthlyOccupancy {
  int Year = 0, FromMonth = 1, ToMonth = 1;
  std::array<int, 13> Nights{};                     // index 1..12
  std::array<std::optional<double>, 13> Occupancy;  // percent, one decimal; months of the window
  int TotalNights = 0;
  std::optional<double> TotalOccupancy;
  QDate FirstNight, LastNight;  // the first and the last counted night; invalid without any
};

// Percent of nights in capacity to one decimal, halves to even; empty without capacity.
std::optional<double> OccupancyPercent(qint64 nights, qint64 capacity);

TMonthlyOccupancy CountOccupancy(const QList<TOccupancyStay>& stays, int year, int fromMonth, int toMonth, int rooms);

// The bar graph on a panel of width w and height h: per month a bar of its percentage, its
// room-nights above, its percentage and name below; the totals in the left margin and the grid
// lines of 25, 50, 75 and 100 %.
TGraphDrawing OccupancyDrawing(const TMonthlyOccupancy& o, int w, int h);

// The same day and month in another year; 29 February becomes the 28th in a common year.
QDate SameDayInYear(const QDate& date, int year);
