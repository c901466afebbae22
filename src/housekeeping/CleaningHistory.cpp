/*
 * Lays a room's archived rows out as one code per day and turns those codes into text and grid
 * cells. ReadCleaningHistory fetches the rows by date and CleaningHistoryOf fills the gaps between
 * them, so a line's position alone gives its day, counted from first. HistoryCell lets the grid's
 * look rule serve these lines too.
 */
#include "housekeeping/CleaningHistory.h"

#include "common/CodeSets.h"
#include "common/Helpers.h"
#include "common/SqlConstants.h"
#include "housekeeping/CleaningMarks.h"
#include "platform/db/DbQuery.h"

TCleaningHistory CleaningHistoryOf(const std::vector<TCleaningArchiveRow>& rows) {
  TCleaningHistory h;
  if (rows.empty()) return h;
  // Takes the ends of the span from the last and first rows, so the rows must already be in date
  // order.
  const QDate last = rows.back().date;
  QDate first = rows.front().date;
  const qint64 span = first.daysTo(last) + 1;
  if (span <= 1) return h;
  if (span > HistoryMaxDays) {
    h.cut = true;
    // Keeps the latest days: a span of 800 starts again 739 days before last, which makes 740
    // lines with both ends counted.
    first = last.addDays(-(HistoryMaxDays - 1));
  }
  h.first = first;
  h.actions.assign(std::size_t(first.daysTo(last) + 1), HistoryNoRow);
  for (const TCleaningArchiveRow& r : rows) {
    const qint64 line = first.daysTo(r.date);
    if (line < 0 || line >= qint64(h.actions.size())) continue;  // before the days listed
    // Days that no row reaches keep HistoryNoRow from the assign above.
    h.actions[std::size_t(line)] = r.action;
  }
  return h;
}

TCleaningHistory ReadCleaningHistory(DbConnection& db, const QString& room) {
  DbQuery q(db, QStringLiteral("SELECT * FROM cleaning_archive WHERE room_number = :room_number "
                               "ORDER BY cleaning_date"));
  q.setText(QStringLiteral("room_number"), room);
  q.open();
  std::vector<TCleaningArchiveRow> rows;
  for (q.first(); !q.eof(); q.next()) rows.push_back({q.asDate("cleaning_date"), int(q.asInt("cleaning_action"))});
  return CleaningHistoryOf(rows);
}

QString HistoryActionText(int action) {
  // The history names a move and the stay's ends in words; the other codes show the grid's mark.
  switch (action) {
    case caRoomMove: return QStringLiteral("Μεταφορά");
    case caArchiveArrival: return QStringLiteral("Αφιξη");
    case caArchiveDeparture: return QStringLiteral("Αναχώρηση");
    default: return CleaningActionMark(action);
  }
}

TCleaningCell HistoryCell(int action) {
  TCleaningCell cell;
  // The archive's arrival and departure codes become stay flags, which earn the stay's colours.
  // Any other code, HistoryNoRow included, goes into mark and gets the look of an entry.
  if (action == caArchiveArrival) cell.arrival = true;
  else if (action == caArchiveDeparture) cell.departure = true;
  else cell.mark = action;
  return cell;
}

QString HistoryDayText(const QDate& day) {
  return DayNames[std::size_t(day.dayOfWeek() - 1)] + QStringLiteral("  ") + day.toString(QStringLiteral("dd/MM"));
}

QStringList ReadRoomNumbers(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT room_number FROM rooms ORDER BY ") + QString::fromLatin1(SqlRoomOrder));
  q.open();
  QStringList rooms;
  for (q.first(); !q.eof(); q.next()) rooms << q.asText("room_number");
  return rooms;
}

void DeleteCleaningHistory(DbConnection& db) {
  DbQuery q(db, QStringLiteral("DELETE FROM cleaning_archive"));
  q.execute();
}
