#pragma once
// The history of a room's housekeeping over its past stays (cleaning_archive), day by day: the
// rows the check-out moved there, from the first recorded day to the last.

#include "housekeeping/CleaningGrid.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// At most this many days are listed; a longer history is cut to the days up to its last one.
inline constexpr int HistoryMaxDays = 740;
inline constexpr int HistoryNoRow = 8;  // the code of a day without a row
inline const QString HistoryTooLongMessage = QStringLiteral("Το ιστορικό δεν μπορεί να είναι πάνω απο 2 χρόνια!");

struct TCleaningArchiveRow {
  QDate date;
  int action = 0;
};

struct TCleaningHistory {
  QDate first;               // the day of the first line
  std::vector<int> actions;  // the code of each day from first on, HistoryNoRow without a row
  bool cut = false;          // the history spans more than HistoryMaxDays days
};

// The day lines of rows read in date order; of several rows on one day the last one wins. A
// single day (or none) gives no lines, as a history of one day tells nothing.
TCleaningHistory CleaningHistoryOf(const std::vector<TCleaningArchiveRow>& rows);

// The rows of room (bound as text) in date order, laid out as above.
TCleaningHistory ReadCleaningHistory(DbConnection& db, const QString& room);

// The text of a day line: the past stay's arrival and departure, its marks and refusals;
// nothing for a day without a row.
QString HistoryActionText(int action);
// A day's code as the grid's cell: a past stay's arrival or departure day, else the code's mark.
// The history paints its lines by the cell's look (CleaningCellLook), as the grid does.
TCleaningCell HistoryCell(int action);

// The day header of a line, as the housekeeping grid writes it: "Δευ  05/07".
QString HistoryDayText(const QDate& day);

// Every room number, in room order, for the room chooser.
QStringList ReadRoomNumbers(DbConnection& db);

// Empties the whole history. A DELETE rather than TRUNCATE: it needs no DROP right and does not
// commit a transaction the caller may have open.
void DeleteCleaningHistory(DbConnection& db);
inline const QString DeleteHistoryQuestion = QStringLiteral("Θέλετε να διαγραφή το ιστορικό των καθαρισμάτων;");
inline const QString DeleteHistoryCaption = QStringLiteral("Μή αναστρέψιμη λειτουργία");
