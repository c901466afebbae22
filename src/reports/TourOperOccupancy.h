#pragma once
// Occupancy per tour operator: how many room-nights each operator filled, month by month, in a
// range of months of one year, and what share that is of all room-nights of the month
// (relative) and of the month's capacity, days × rooms (absolute). The stays come from the
// former guests and from the bookings that are not cancelled.
//
// Counting rules, chosen because the figures steer decisions:
//   - a stay counts when it has a night in the window or arrives in it: arrival on or before the
//     window's last day and departure after its first (a stay around the whole window included);
//   - each night falls in its own month, however many months the stay covers; nights before the
//     window or after its last day are cut off;
//   - a month's capacity takes its real length in the year (29 days in a leap February);
//   - a share whose base is zero (no room-night in the month, no rooms) is no figure at all;
//   - former-guest rows of the same room and arrival that follow each other (in the order
//     arrival, length of the room number, room number) are the guests of one stay: it counts once;
//   - a booking whose stay was archived among the former guests counted (the same booking_id)
//     is not counted again.

#include "common/OneBased.h"
#include "kit/TextGridModel.h"
#include "platform/db/DbConnection.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPalette>
#include <QString>
#include <QVector>

enum TOccupancyView { ovNumbers = 0, ovRelative = 1, ovAbsolute = 2 };

using TMonthInts = OneBased<int, 12>;
using TMonthFloats = OneBased<float, 12>;

struct TOccupancyTourOper {
  int PlanColor = 0;  // the operator's colour code in the room plan
  bool Active = false;
  int TourOperId = 0;
  QString DisplayName;
  int Total = 0;
  float TotalRelative = 0;
  float TotalAbsolute = 0;
  TMonthInts Nights{};
  TMonthFloats Relative{};
  TMonthFloats Absolute{};
};

// One stay as the count reads it (a former-guest row or a booking).
struct TTourOperStay {
  QString RoomNumber;  // former guests only
  QDate Arrival;
  QDate Departure;
  int TourOperId = 0;  // 0 for a former guest whose operator was deleted
  int BookingId = 0;   // 0 when not known
};

struct TTourOperRequest {
  int Year = 0;
  int FirstMonth = 5;
  int LastMonth = 10;
  int Hotel = 0;  // 0 both, 1 or 2
};

// The first and last day of the window (the last month's real last day).
QDate OccupancyFirstDay(const TTourOperRequest& r);
QDate OccupancyLastDay(const TTourOperRequest& r);

struct TTourOperOccupancy {
  int Year = 0, FirstMonth = 1, LastMonth = 12;
  QList<TOccupancyTourOper> TourOpers;  // every operator, in touroper_id order
  int Rooms = 0;                        // the rooms the capacity is computed with
  TMonthInts Occupied{};
  TMonthInts Capacity{};
  TMonthFloats MonthAbsolute{};
  int TotalOccupied = 0;
  int TotalCapacity = 0;
  float GrandAbsolute = 0;
  // The earliest and latest day that bounded a counted stay, cut to the window; invalid when no
  // stay was met.
  QDate MinArrival, MaxDeparture;
  int ActiveCount = 0;
  int UnknownOperatorNights = 0;  // nights of stays whose operator is not in the list
  bool isEmpty() const { return !MaxDeparture.isValid(); }
};

// Counts the stays (former guests in the query order, then the bookings not archived among them). The rooms of the capacity:
// for a year before currentYear the distinct room numbers of the former guests met, else
// roomCount (the rooms table of the chosen hotels). Nights of an operator missing from the list
// count in the month totals only.
TTourOperOccupancy CalcTourOperOccupancy(const QList<TOccupancyTourOper>& tourOpers,
                                         const QList<TTourOperStay>& oldGuests, const QList<TTourOperStay>& bookings,
                                         const TTourOperRequest& request, int roomCount, int currentYear);

// The grid: row 0 the titles (cell 0 the grand total of the view), row 1 the month totals, a row
// per active operator; column 0 the names, column 1 the operators' totals, then the months.
// An empty result gives the titles alone.
TGridCells OccupancyHeaderCells(int firstMonth, int lastMonth);
TGridCells OccupancyGridCells(const TTourOperOccupancy& o, TOccupancyView view);

// Statements: every operator in touroper_id order; the number of rooms of the hotel (0 both);
// the stays of the window (dates and hotel bound as parameters).
QList<TOccupancyTourOper> ReadOccupancyTourOpers(DbConnection& db);
int ReadOccupancyRoomCount(DbConnection& db, int hotel);
QList<TTourOperStay> ReadOccupancyOldGuests(DbConnection& db, const TTourOperRequest& request);
QList<TTourOperStay> ReadOccupancyBookings(DbConnection& db, const TTourOperRequest& request);
// The three statements and the count.
TTourOperOccupancy LoadTourOperOccupancy(DbConnection& db, const QList<TOccupancyTourOper>& tourOpers,
                                         const TTourOperRequest& request, int roomCount, int currentYear);

// The month names of the month lists ("Ιανουάριο" .. "Δεκέμβριο").
extern const std::array<QString, 12> OccupancyMonthItems;
