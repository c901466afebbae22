#include "housekeeping/CleaningMarks.h"

#include "common/CodeSets.h"
#include "common/SqlConstants.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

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
    case ccClean: case ccGroupClean: return caClean;
    case ccTowels: case ccGroupTowels: return caTowels;
    case ccSheets: case ccGroupSheets: return caSheets;
    case ccTowelsAndSheets: case ccGroupTowelsAndSheets: return caTowelsAndSheets;
    case ccClearDay: case ccGroupClearDay: return caClearDay;
    case ccArrival: return caArrival;
    case ccDeparture: return caDeparture;
    case ccRoomMove: return caRoomMove;
    default: return -1;
  }
}
}  // namespace

TMarkDecision DecideMark(int command, const QString& cellText, TStayDay position, const QDate& day,
                         const QDate& today) {
  if (position != TStayDay::Inside) return {};
  if (command == ccRefuse) {
    if (day > today) return {};
    for (int code : {caClean, caTowels, caSheets, caTowelsAndSheets})
      if (cellText == CleaningActionMark(code)) {
        const int refused = code + (caCleanRefused - caClean);
        return {true, refused, CleaningActionMark(refused)};
      }
    return {};
  }
  const int code = CommandCode(command);
  if (code < 0) return {};
  return {true, code, CleaningActionMark(code)};
}

TRowWrite MarkRowWrite(int code, bool rowExists) {
  if (code == caClearDay) return rowExists ? TRowWrite::Delete : TRowWrite::None;
  return rowExists ? TRowWrite::Update : TRowWrite::Insert;
}

std::optional<TCleaningRow> ReadCleaningDay(DbConnection& db, const QString& room, const QDate& day) {
  DbQuery q(db, QStringLiteral("SELECT * FROM cleaning WHERE ( room_number = :room_number ) AND "
                               "( cleaning_date = :cleaning_date ) ORDER BY cleaning_id;"));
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
void InsertRow(DbConnection& db, const QString& room, const QDate& day, int code, const QString& note) {
  DbQuery q(db, QStringLiteral("INSERT INTO cleaning ( room_number, cleaning_date, cleaning_action, cleaning_note ) "
                               "VALUES ( :room_number, :cleaning_date, :cleaning_action, :cleaning_note )"));
  q.setText(QStringLiteral("room_number"), room);
  q.setDate(QStringLiteral("cleaning_date"), day);
  q.setInt(QStringLiteral("cleaning_action"), code);
  q.setText(QStringLiteral("cleaning_note"), note);
  q.execute();
}

void DeleteRow(DbConnection& db, qint64 id) {
  DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE cleaning_id = :cleaning_id;"));
  q.setInt(QStringLiteral("cleaning_id"), id);
  q.execute();
}
}  // namespace

void WriteCleaningMark(DbConnection& db, const QString& room, const QDate& day, int code) {
  const std::optional<TCleaningRow> row = ReadCleaningDay(db, room, day);
  switch (MarkRowWrite(code, row.has_value())) {
    case TRowWrite::None: return;
    case TRowWrite::Insert: InsertRow(db, room, day, code, QString()); return;
    case TRowWrite::Delete: DeleteRow(db, row->cleaning_id); return;
    case TRowWrite::Update: {
      DbQuery q(db, QStringLiteral("UPDATE cleaning SET cleaning_action = :cleaning_action "
                                   "WHERE cleaning_id = :cleaning_id;"));
      q.setInt(QStringLiteral("cleaning_action"), code);
      q.setInt(QStringLiteral("cleaning_id"), row->cleaning_id);
      q.execute();
      return;
    }
  }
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
  RunInTransaction(db, [&] {
    DbQuery del(db, QStringLiteral("DELETE FROM cleaning WHERE ( room_number = :room_number ) AND "
                                   "( cleaning_date = :cleaning_date );"));
    for (const QString& room : rooms) {
      del.setText(QStringLiteral("room_number"), room);
      del.setDate(QStringLiteral("cleaning_date"), day);
      del.execute();
      if (code != caClearDay) InsertRow(db, room, day, code, QString());
    }
  });
}

void DeleteRoomMarks(DbConnection& db, const QString& room) {
  DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), room);
  q.execute();
}

void DeleteRoomMarksFromTomorrow(DbConnection& db, const QString& room) {
  DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE ( room_number = :room_number ) AND "
                               "( cleaning_date >= CURDATE() + INTERVAL 1 DAY )"));
  q.setText(QStringLiteral("room_number"), room);
  q.execute();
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
  if (const std::optional<TCleaningRow> row = ReadCleaningDay(db, room, day)) {
    ChangeCleaningNote(db, row->cleaning_id, text);
  } else {
    InsertRow(db, room, day, caNoteOnly, text);
  }
  return true;
}

void DeleteCleaningNote(DbConnection& db, qint64 cleaningId, int code) {
  if (code == caNoteOnly) {
    DeleteRow(db, cleaningId);
    return;
  }
  ChangeCleaningNote(db, cleaningId, QString());
}

void ChangeCleaningNote(DbConnection& db, qint64 cleaningId, const QString& note) {
  DbQuery q(db, QStringLiteral("UPDATE cleaning SET cleaning_note = :cleaning_note WHERE cleaning_id = :cleaning_id"));
  q.setText(QStringLiteral("cleaning_note"), CutCleaningNote(note));
  q.setInt(QStringLiteral("cleaning_id"), cleaningId);
  q.execute();
}

QString CleaningNotesSql(bool byRoom) {
  const QString rooms = QString::fromLatin1(SqlRoomOrder);
  return QStringLiteral("SELECT * FROM cleaning WHERE cleaning_note <> '' ORDER BY ") +
         (byRoom ? rooms + QStringLiteral(", cleaning_date") : QStringLiteral("cleaning_date, ") + rooms);
}

QString CleaningNoteCaption(const QString& room, const QDate& day) {
  return QStringLiteral("Δωμ : ") + room + QStringLiteral("  Ημερ : ") + DateToStr(day);
}
