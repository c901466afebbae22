#pragma once
// The commands that write the cleaning schedule: a mark for one room and day, the same mark for
// the rooms that arrived together, the refusal of a service, the removal of a room's marks and
// the notes of a day. What a command does with a cell is decided by the pure functions below,
// which the window calls and the tests drive. A room has at most one row a day (the table's
// unique key): marks and notes are written with one insert-or-update each, so two desks never
// leave two rows and a desk's write is what the row holds until the next one. Every writer runs
// in a transaction of its own (or the caller's); when two desks meet in the server's locks it
// runs again a few times and then asks to try again, in Greek.

#include "housekeeping/CleaningGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The commands of the room menu and the grid's pop-up, told apart by their Tag.
enum TCleaningCommand : int {
  ccClean = 1,
  ccTowels = 2,
  ccSheets = 3,
  ccTowelsAndSheets = 4,
  ccClearDay = 5,
  ccArrival = 6,
  ccDeparture = 7,
  ccRoomMove = 8,
  ccGroupClean = 11,
  ccGroupTowels = 12,
  ccGroupSheets = 13,
  ccGroupTowelsAndSheets = 14,
  ccGroupClearDay = 15,
  ccRefuse = 20,
};

// Where a day lies in a room's stay.
enum class TStayDay { Before, Arrival, Inside, Departure, After };
TStayDay StayDayOf(const TRoomStay& stay, const QDate& day);

// What a mark command does with one cell: act or not, and the code stored.
struct TMarkDecision {
  bool act = false;
  int code = -1;
  bool operator==(const TMarkDecision&) const = default;
};
// Marks of one room (Tag 1 to 8 and 20) and of a group (11 to 15): only on the days strictly
// inside the stay; a refusal only on a day not after today and on a cell that shows a plain
// service mark alone ("Κ", "Π", "Σ", "Π/Σ", no note), which becomes its refusal ("#" + the mark).
TMarkDecision DecideMark(int command, const TCleaningCell& cell, TStayDay position, const QDate& day,
                         const QDate& today);

// The day's row of a room.
struct TCleaningRow {
  qint64 cleaning_id = 0;
  QString room_number;
  QDate cleaning_date;
  int cleaning_action = 0;
  QString cleaning_note;
};
std::optional<TCleaningRow> ReadCleaningDay(DbConnection& db, const QString& room, const QDate& day);

// Stores a mark of one room and day: code 5 (clear the day) deletes the day's row, its note
// with it; any other code becomes the row's code, keeping its note, or a new row without one.
void WriteCleaningMark(DbConnection& db, const QString& room, const QDate& day, int code);

// The rooms of a group mark: every room line that arrived on the day room line k arrived and is
// still in after day (room k included), in line order.
QStringList GroupRooms(const std::vector<TRoomStay>& stays, int roomLine, const QDate& day);
// A group mark: for each room the day's row becomes one of the code without a note, or is
// removed for code 5. One transaction: the group is marked whole or not at all.
void WriteGroupMark(DbConnection& db, const QStringList& rooms, const QDate& day, int code);

// Every row of a room, notes included; and its rows from the server's tomorrow on.
void DeleteRoomMarks(DbConnection& db, const QString& room);
void DeleteRoomMarksFromTomorrow(DbConnection& db, const QString& room);
// The question asked before every mark and note of a room goes.
QString DeleteRoomMarksQuestion(const QString& room);

// Notes: at most 40 characters.
inline constexpr int CleaningNoteMaxChars = 40;
QString CutCleaningNote(const QString& note);
// Writes a note of a room's day: into the day's row, or a row of code 15 when there is none.
// The note is trimmed and cut; an empty note writes nothing (false).
bool WriteCleaningNote(DbConnection& db, const QString& room, const QDate& day, const QString& note);
// Removes the note of a row: a row that holds code 15 goes, any other keeps its mark.
void DeleteCleaningNote(DbConnection& db, qint64 cleaningId);
// Changes the note of a row as the notes list shows it (an empty note is stored empty).
void ChangeCleaningNote(DbConnection& db, qint64 cleaningId, const QString& note);

// The notes list in its two orders.
QString CleaningNotesSql(bool byRoom);
// The caption of the note's input box: "Δωμ : 105  Ημερ : 05/07/26".
QString CleaningNoteCaption(const QString& room, const QDate& day);
