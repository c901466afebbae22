#pragma once
// The kitchen's meal counts: per day and month of a year, how many breakfasts, dinners and
// lunches the bookings with board and the board periods sold during stays need; and for one day
// the list of rooms with the adults and children to serve at each meal.
//
// A stay or board period runs from its first day A to its last day D (the departure day, or the
// period's to_date). Breakfast is served on the mornings after each night (d > A, the last
// morning included); dinner, and on full board lunch, from the first day to the day before the
// last (d < D). "BB" is breakfast only, "HB", "HB1", "HB2" add dinner, "FB", "FB1", "FB2" add
// lunch; every other code (HI, AI, room only) counts nowhere.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct TMealCounts {
  int Breakfast = 0;
  int Dinner = 0;
  int Lunch = 0;
  bool operator==(const TMealCounts&) const = default;
};

// One stay (a booking) or one board period, as the counts see it.
struct TMealStay {
  QString RoomNumber;
  QString Food;  // board code, the first four bytes count
  QDate First;
  QDate Last;
  int Pax = 0;  // adults
  int Inf = 0;  // children; babies eat nothing counted here
};

// The meals a stay needs on day d for persons people (all zero outside First..Last).
TMealCounts MealsOfDay(const TMealStay& stay, const QDate& d, int persons);

// The yearly count. Only the days of the year count: a stay into the next year, or a board
// period that started in an earlier one, gives its days of this year and no others, so next
// year's January is never added to this January.
struct TMealYear {
  bool NoData = true;  // no booking with board arrives in the year
  QDate FirstDay;      // earliest arrival
  QDate LastDay;       // latest departure, at most 31 December
  std::array<std::array<TMealCounts, 31>, 12> DayMeals{};
  std::array<TMealCounts, 12> MonthMeals{};
  TMealCounts Totals;
  TMealCounts day(const QDate& d) const { return DayMeals[size_t(d.month() - 1)][size_t(d.day() - 1)]; }
};
// bookings: those arriving in the year; periods: any (those outside the year add nothing).
// The earliest arrival and latest departure come from the bookings only.
TMealYear CountMealYear(int year, const QList<TMealStay>& bookings, const QList<TMealStay>& periods);
// Reads the bookings (status 0, 2, 3 with board arriving in year) and the board periods that
// touch the year, and counts them.
TMealYear ReadMealYear(DbConnection& db, int year);

// One line of the daily list.
struct TBoardRoom {
  QString RoomNumber;
  int BreakfastAdults = 0;
  int BreakfastChildren = 0;
  int DinnerAdults = 0;
  int DinnerChildren = 0;
  int LunchAdults = 0;
  int LunchChildren = 0;
  bool operator==(const TBoardRoom&) const = default;
};
// The lines of report day r: one per booking (a "BB" room arriving on r has none), then one per
// board period, ordered by the length of the room number and then the number itself (so "12"
// comes before "101", and a number that is not a whole number still gets its place). A code
// that serves nothing keeps a line of blanks.
QList<TBoardRoom> BoardRoomsOfDay(const QDate& r, const QList<TMealStay>& bookings, const QList<TMealStay>& periods);
// The bookings (status 0, 2, 3 with board) and board periods running on r.
QList<TBoardRoom> ReadBoardRoomsOfDay(DbConnection& db, const QDate& r);
// The fixed-pitch lines of the daily list for the text window.
QStringList BoardListLines(const QDate& r, const QList<TBoardRoom>& rooms);

inline const QString NoBoardPersonsMessage = QStringLiteral("Δεν υπάρχουν άτομα με διατροφή!");
