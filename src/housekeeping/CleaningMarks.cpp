#include "housekeeping/CleaningMarks.h"

#include "common/CodeSets.h"
#include "common/SqlConstants.h"
#include "data/FreeRooms.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <algorithm>

TStayDay StayDayOf(const TRoomStay& stay, const QDate& day) {
  if (day < stay.Arrival) return TStayDay::Before;
  if (day == stay.Arrival) return TStayDay::Arrival;
  if (day < stay.Departure) return TStayDay::Inside;
  if (day == stay.Departure) return TStayDay::Departure;
  return TStayDay::After;
}

namespace {
// The code a command stores; -1 for the refusal, whose code depends on the cell.
int CommandCode(int command) {
  switch (command) {
    case ccClean:
    case ccGroupClean: return caClean;
    case ccTowels:
    case ccGroupTowels: return caTowels;
    case ccSheets:
    case ccGroupSheets: return caSheets;
    case ccTowelsAndSheets:
    case ccGroupTowelsAndSheets: return caTowelsAndSheets;
    case ccClearDay:
    case ccGroupClearDay: return caClearDay;
    case ccArrival: return caArrival;
    case ccDeparture: return caDeparture;
    case ccRoomMove: return caRoomMove;
    default: return -1;
  }
}
}  // namespace

TMarkDecision DecideMark(int command, const TCleaningCell& cell, TStayDay position, const QDate& day,
                         const QDate& today) {
  if (position != TStayDay::Inside) return {};
  if (command == ccRefuse) {
    if (day > today || cell.note) return {};
    const int refused = CleaningRefusalOf(cell.mark);
    if (refused == NoCleaningMark) return {};
    return {true, refused};
  }
  const int code = CommandCode(command);
  if (code < 0) return {};
  return {true, code};
}

std::optional<TCleaningRow> ReadCleaningDay(DbConnection& db, const QString& room, const QDate& day) {
  DbQuery q(db, QStringLiteral("SELECT * FROM cleaning WHERE ( room_number = :room_number ) AND "
                               "( cleaning_date = :cleaning_date )"));
  q.setText(QStringLiteral("room_number"), room);
  q.setDate(QStringLiteral("cleaning_date"), day);
  q.open();
  if (q.isEmpty()) return std::nullopt;
  TCleaningRow r;
  r.cleaning_id = q.asInt(QStringLiteral("cleaning_id"));
  r.room_number = q.asText(QStringLiteral("room_number"));
  r.cleaning_date = q.asDate(QStringLiteral("cleaning_date"));
  r.cleaning_action = int(q.asInt(QStringLiteral("cleaning_action")));
  r.cleaning_note = q.asText(QStringLiteral("cleaning_note"));
  return r;
}

namespace {
// Two desks writing the same rooms' days can meet in the server's locks, which then gives up on
// one of them (deadlock, lock wait) and rolls its work back whole. A write that owns its
// transaction runs again (RunInTransaction); after that, or inside a caller's transaction (which
// only the caller can run again), the desk is asked to try again.
const QString MsgCleaningBusy = QStringLiteral(
    "Το πρόγραμμα καθαριότητας αλλάζει αυτή τη στιγμή από άλλο σταθμό. Δεν αποθηκεύτηκε τίποτα: δοκιμάστε ξανά.");

void RunCleaningWrite(DbConnection& db, const std::function<void()>& work) {
  RunInTransaction(db, work, MsgCleaningBusy);
}

// What an upsert changes in a day's row that is there already.
const QString SetMark = QStringLiteral("cleaning_action = VALUES( cleaning_action )");
const QString SetMarkDropNote = QStringLiteral("cleaning_action = VALUES( cleaning_action ), cleaning_note = ''");
const QString SetNote = QStringLiteral("cleaning_note = VALUES( cleaning_note )");

// One statement inserts the day's row or changes the one there (a room has one row a day, the
// table's unique key): two desks never leave two rows, and the row holds what was written last.
void UpsertDay(DbConnection& db, const QString& room, const QDate& day, int code, const QString& note,
               const QString& onDuplicate) {
  DbQuery q(db, QStringLiteral("INSERT INTO cleaning ( room_number, cleaning_date, cleaning_action, cleaning_note ) "
                               "VALUES ( :room_number, :cleaning_date, :cleaning_action, :cleaning_note ) "
                               "ON DUPLICATE KEY UPDATE ") +
                    onDuplicate);
  q.setText(QStringLiteral("room_number"), room);
  q.setDate(QStringLiteral("cleaning_date"), day);
  q.setInt(QStringLiteral("cleaning_action"), code);
  q.setText(QStringLiteral("cleaning_note"), note);
  q.execute();
}

void DeleteDay(DbConnection& db, const QString& room, const QDate& day) {
  DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE ( room_number = :room_number ) AND "
                               "( cleaning_date = :cleaning_date )"));
  q.setText(QStringLiteral("room_number"), room);
  q.setDate(QStringLiteral("cleaning_date"), day);
  q.execute();
}
}  // namespace

void WriteCleaningMark(DbConnection& db, const QString& room, const QDate& day, int code) {
  RunCleaningWrite(db, [&] {
    if (code == caClearDay) DeleteDay(db, room, day);
    else UpsertDay(db, room, day, code, QString(), SetMark);
  });
}

QStringList GroupRooms(const std::vector<TRoomStay>& stays, int roomLine, const QDate& day) {
  QStringList rooms;
  if (roomLine < 1 || roomLine > int(stays.size())) return rooms;
  const QDate arrival = stays[size_t(roomLine - 1)].Arrival;
  for (const TRoomStay& s : stays)
    if (s.Arrival == arrival && s.Departure > day) rooms << s.Room;
  return rooms;
}

void WriteGroupMark(DbConnection& db, const QStringList& rooms, const QDate& day, int code) {
  // One order for every desk (the server compares room numbers without regard to case), so two
  // desks marking the same rooms never wait on each other crosswise.
  QStringList ordered = rooms;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  RunCleaningWrite(db, [&] {
    for (const QString& room : ordered) {
      if (code == caClearDay) DeleteDay(db, room, day);
      else UpsertDay(db, room, day, code, QString(), SetMarkDropNote);
    }
  });
}

void DeleteRoomMarks(DbConnection& db, const QString& room) {
  RunCleaningWrite(db, [&] {
    DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE room_number = :room_number"));
    q.setText(QStringLiteral("room_number"), room);
    q.execute();
  });
}

void DeleteRoomMarksFromTomorrow(DbConnection& db, const QString& room) {
  RunCleaningWrite(db, [&] {
    DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE ( room_number = :room_number ) AND "
                                 "( cleaning_date >= CURDATE() + INTERVAL 1 DAY )"));
    q.setText(QStringLiteral("room_number"), room);
    q.execute();
  });
}

QString DeleteRoomMarksQuestion(const QString& room) {
  return QStringLiteral("Να διαγραφούν όλα τα καθαρίσματα και οι σημειώσεις του δωματίου %1;").arg(room);
}

QString CutCleaningNote(const QString& note) {
  QString cut = note.left(CleaningNoteMaxChars);
  if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
  return cut;
}

bool WriteCleaningNote(DbConnection& db, const QString& room, const QDate& day, const QString& note) {
  const QString text = CutCleaningNote(note.trimmed());
  if (text.isEmpty()) return false;
  RunCleaningWrite(db, [&] { UpsertDay(db, room, day, caNoteOnly, text, SetNote); });
  return true;
}

void DeleteCleaningNote(DbConnection& db, qint64 cleaningId) {
  // Decided by the row as stored, not as the list showed it: a mark another desk put on a day
  // that had only a note meanwhile stays.
  RunCleaningWrite(db, [&] {
    DbQuery del(db, QStringLiteral("DELETE FROM cleaning WHERE ( cleaning_id = :cleaning_id ) AND "
                                   "( cleaning_action = :cleaning_action )"));
    del.setInt(QStringLiteral("cleaning_id"), cleaningId);
    del.setInt(QStringLiteral("cleaning_action"), caNoteOnly);
    del.execute();
    DbQuery clear(db, QStringLiteral("UPDATE cleaning SET cleaning_note = '' WHERE cleaning_id = :cleaning_id"));
    clear.setInt(QStringLiteral("cleaning_id"), cleaningId);
    clear.execute();
  });
}

void ChangeCleaningNote(DbConnection& db, qint64 cleaningId, const QString& note) {
  RunCleaningWrite(db, [&] {
    DbQuery q(db,
              QStringLiteral("UPDATE cleaning SET cleaning_note = :cleaning_note WHERE cleaning_id = :cleaning_id"));
    q.setText(QStringLiteral("cleaning_note"), CutCleaningNote(note));
    q.setInt(QStringLiteral("cleaning_id"), cleaningId);
    q.execute();
  });
}

QString CleaningNotesSql(bool byRoom) {
  const QString rooms = QString::fromLatin1(SqlRoomOrder);
  return QStringLiteral("SELECT * FROM cleaning WHERE cleaning_note <> '' ORDER BY ") +
         (byRoom ? rooms + QStringLiteral(", cleaning_date") : QStringLiteral("cleaning_date, ") + rooms);
}

QString CleaningNoteCaption(const QString& room, const QDate& day) {
  return QStringLiteral("Δωμ : ") + room + QStringLiteral("  Ημερ : ") + DateToStr(day);
}
