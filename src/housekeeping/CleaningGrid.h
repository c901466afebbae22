#pragma once
// The cleaning schedule as data: every occupied room against every day from the earliest
// arrival to the latest departure of those rooms, each cell holding the stay's arrival or
// departure day and the mark and note stored in `cleaning` for that room and day.
//
// Room line k (1 .. RoomCount()) is RoomStays[k - 1]; day line d (1 .. DayCount()) is the day
// FirstDay + d - 1. The grid on screen shows the same cells with the rooms as rows (horizontal)
// or as columns (vertical); Shown() gives that string grid, headers included.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// One in-house room of the grid.
struct TRoomStay {
  QString Room;
  QDate Arrival;
  QDate Departure;
};

// One checked-in booking: its room (the new one once a room move is done) and its persons.
struct TInHouseRoom {
  QString Room;
  bool Departing = false;  // set by the laundry's proposal
  int Persons = 0;         // pax + inf
};

// The code of a cell that shows no stored mark.
inline constexpr int NoCleaningMark = -1;

// One cell of the grid: what the room's stay and the day's stored row put there. Every reader
// decides on these fields; the text is rendered from them (CleaningCellText) only for the screen
// and the workbook.
struct TCleaningCell {
  bool arrival = false;       // the stay's arrival day
  bool departure = false;     // the stay's departure day
  int mark = NoCleaningMark;  // the stored code whose mark the cell shows
  bool note = false;          // the day's row carries a note
  bool operator==(const TCleaningCell&) const = default;

  // Nothing shows: no stay's day, no mark, no note.
  bool IsEmpty() const { return !arrival && !departure && mark == NoCleaningMark && !note; }
  // The stay's text shows (a note marker perhaps in front): a mark takes its place, and a stay
  // that leaves on its arrival day shows its departure.
  bool ShowsArrivalText() const { return mark == NoCleaningMark && arrival && !departure; }
  bool ShowsDepartureText() const { return mark == NoCleaningMark && departure; }
  // The stay's departure text or the departure mark set by hand.
  bool ShowsDeparture() const;
};

// The text a cell shows: its mark, else "Αναχώρ" on the departure day or "Αφιξη" on the
// arrival, with "*" in front when the day has a note. The one rendering of a cell.
QString CleaningCellText(const TCleaningCell& cell);

// How the grid and the workbook paint a cell: in the stay's arrival or departure colours while
// the stay's text stands alone (a note marker in front takes them away), else as a day's entry.
enum class TCleaningCellLook { Entry, Arrival, Departure };
TCleaningCellLook CleaningCellLook(const TCleaningCell& cell);

// The grid's view of a stay and of one stored row, for the cell rule below.
using TGridStay = TRoomStay;
struct TGridMarkRow {
  QString room;
  QDate date;
  int action = 0;
  QString note;
};
// The grid cell of a stay on day, where the grid runs from firstDay to lastDay (the earliest
// arrival and the latest departure of the occupied rooms): empty outside that span; else the
// stay's arrival or departure day, then every stored row of the room and day in the order
// given: a code with a mark becomes the cell's mark, a note sets the note; a row that only
// carries an empty note adds nothing.
TCleaningCell GridCell(const TGridStay& stay, const QDate& firstDay, const QDate& lastDay, const QDate& day,
                       const std::vector<TGridMarkRow>& rows);

// The mark a stored code shows ("Κ", "Π/Σ", "#Κ", "ΜΤΦ", ...); empty for the codes without one.
QString CleaningActionMark(int code);
// The refusal code of a plain service (Κ, Π, Σ, Π/Σ), and the service a refusal code refuses;
// NoCleaningMark for any other code.
int CleaningRefusalOf(int serviceCode);
int CleaningRefusedService(int refusalCode);
// A day's header: "Δευ  05/07".
QString CleaningDayHeader(const QDate& day);

// CleaningsSortBy: 0 by room, 1 by arrival (latest first), 2 by departure.
enum TCleaningSort : int { csByRoom = 0, csByArrival = 1, csByDeparture = 2 };
// The ORDER BY of the occupied rooms for a sort; empty for a value that names none.
QString CleaningRoomsOrder(int sortBy);

struct TCleaningGrid {
  std::vector<TRoomStay> RoomStays;
  std::vector<TInHouseRoom> InHouse;
  QDate FirstDay;
  QDate LastDay;
  // Occupied rooms that have no readable booking (its row is gone, or its dates are empty): they
  // are left out of the grid, and their `cleaning` rows are kept.
  QStringList SkippedRooms;
  // Stored rows of occupied rooms whose day lies outside the grid, left out of it.
  int RowsOutsideGrid = 0;
  // Keys of the stored rows of rooms that are not occupied (skipped rooms keep theirs).
  QVector<qint64> StrayRows;

  int RoomCount() const { return int(RoomStays.size()); }
  int DayCount() const { return RoomStays.empty() ? 0 : int(FirstDay.daysTo(LastDay)) + 1; }
  // The day line of a date (may lie outside 1 .. DayCount()).
  int DayLine(const QDate& day) const { return int(FirstDay.daysTo(day)) + 1; }
  QDate DayOf(int dayLine) const { return FirstDay.addDays(dayLine - 1); }
  // The room line of a room number, 0 when it is not in the grid.
  int RoomLine(const QString& room) const;

  // A cell; an empty one outside the grid.
  const TCleaningCell& At(int roomLine, int dayLine) const;
  void SetCell(int roomLine, int dayLine, const TCleaningCell& cell);
  // The cell at row and column (from 1) of the string grid on screen.
  const TCleaningCell& ShownAt(int row, int column, bool vertical) const {
    return vertical ? At(column, row) : At(row, column);
  }

  // The string grid on screen: [row][column], row 0 and column 0 the headers, cell (0, 0) empty.
  // An empty grid is the one empty cell.
  QVector<QStringList> Shown(bool vertical) const;

  std::vector<std::vector<TCleaningCell>> cells;  // [room line - 1][day line - 1]
};

// Reads the occupied rooms in the given order, the checked-in bookings and every `cleaning`
// row, and lays the grid out; changes nothing. Everything that shows the grid's cells (the
// cleaning window, the day report, the laundry's proposal) reads them here.
TCleaningGrid ReadCleaningGrid(DbConnection& db, int sortBy);
// The cleaning window's load: ReadCleaningGrid, then the rows of rooms that are no longer
// occupied deleted (the check-out copied them to the history before it emptied the room).
TCleaningGrid LoadCleaningGrid(DbConnection& db, int sortBy);

// The message for rooms left out of the grid because their booking cannot be read.
QString SkippedRoomsMessage(const QStringList& rooms);
