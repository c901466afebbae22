#pragma once
// The day's work list of housekeeping: which rooms to clean, which get towels, sheets or both
// (with the persons of the room), which rooms were left, who arrives (babies, persons, double
// bed) and the notices for the staff; and the printed lines of the report.
//
// The builder works in two steps so that the decisions can be tried without a server: the
// reader takes from the database what the housekeeping grid shows on the day and on the next
// day, the bookings arriving or leaving, the late check-outs, the rooms in house and the day's
// notes; BuildCleaningReport turns that into the lists.

#include "housekeeping/CleaningGrid.h"
#include "housekeeping/CleaningMarks.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// One room of the grid on the report day: its cells on the day and the next day, as the
// housekeeping grid holds them.
struct TReportRoomDay {
  QString room;
  TCleaningCell cell;
  TCleaningCell nextCell;
};

// A checked-in booking: its room now (the room moved to once the move is done), persons, and
// the move it has planned.
struct TReportCheckin {
  QString room_number;
  QString break_room_number;
  QDate break_date;  // day zero: no move
  bool break_done = false;
  int persons = 0;  // pax + inf
};

// A booking that arrives or leaves on the report day.
struct TReportBooking {
  QString room_number;
  QString break_room_number;
  bool break_done = false;
  QDate arrival;
  QDate departure;
  int pax = 0;
  int inf = 0;
  int baby = 0;
  int bit_requests = 0;
  QString request;
  QString note;
};

struct TReportDayNote {
  QString room;
  QString note;
};

struct TCleaningReportInput {
  QDate reportDay;
  std::vector<TReportRoomDay> rooms;       // the grid's room lines
  std::vector<TReportCheckin> checkins;    // in room order
  QStringList lateCheckoutRooms;           // rooms used for a late check-out on the day
  QStringList lateCheckoutRoomsDayBefore;  // and on the day before
  std::vector<TReportBooking> bookings;    // in room order
  std::vector<TReportDayNote> dayNotes;    // notes of the day's marks, in room order
};

// The lists as the report window shows them, one entry a line.
struct TCleaningReport {
  QDate reportDay;
  QStringList cleanings;
  QStringList towels;
  QStringList sheets;
  QStringList changes;  // towels and sheets
  QStringList departures;
  QStringList arrivals;
  QStringList notices;
};

// The staff instruction hidden in a booking's note or request: the text between its first and
// second "*", empty when there are fewer than two.
QString StaffInstruction(const QString& text);

// Sorts a list of rooms, each perhaps marked "* " in front, by room number (shorter numbers
// first, then by text), each entry keeping its mark.
void SortRoomList(QStringList& rooms);

TCleaningReport BuildCleaningReport(const TCleaningReportInput& input);

// What the grid and the database hold for the report of day (bound as a date, never as text).
TCleaningReportInput ReadCleaningReportInput(DbConnection& db, const QDate& day);

inline TCleaningReport ReadCleaningReport(DbConnection& db, const QDate& day) {
  return BuildCleaningReport(ReadCleaningReportInput(db, day));
}

// The lines of a list box: its text split at line ends; an empty box has none and a last line
// end opens no further line.
QStringList BoxLines(const QString& text);

// The lines the report prints, from the lists as the window's boxes hold them (the departures
// and notices may have been edited there) and the remarks typed.
QStringList CleaningReportPrintLines(const TCleaningReport& shown, const QString& remarks);

inline const QString CleaningReportPrintTitle = QStringLiteral("Cleanings");
