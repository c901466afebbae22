/*
 * Keeps a damage as text in the room's own row, so an empty note means nothing to repair. Both
 * writers go through UpdateRoomNote; WriteRoomDamage refuses empty text, which leaves
 * FixRoomDamage as the way to clear a note.
 */
#include "housekeeping/Maintenance.h"

#include "common/SqlConstants.h"
#include "common/Utf8.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

namespace {

void UpdateRoomNote(DbConnection& db, const QString& room, const QString& note) {
  DbQuery q(db, QStringLiteral("UPDATE rooms SET room_note = :room_note WHERE room_number = :room_number;"));
  q.setText(QStringLiteral("room_note"), note);
  // Cut like the column, so an overlong number is compared at the length the column can hold.
  q.setText(QStringLiteral("room_number"), RoomTable().cutToColumn(QStringLiteral("room_number"), room));
  q.execute();
}

}  // namespace

void SetupMaintenanceViewQuery(DbQuery& query) {
  // A NULL note fails this comparison as well, so such rooms stay out.
  query.setSql(QStringLiteral("SELECT rooms.room_number, rooms.room_note FROM rooms WHERE rooms.room_note <> '' "
                              "ORDER BY ") +
               QString::fromLatin1(SqlRoomOrderRooms.view()));
}

void SetupMaintenanceRoomsQuery(DbQuery& query) {
  query.setSql(QStringLiteral("SELECT rooms.room_number, rooms.room_note FROM rooms ORDER BY ") +
               QString::fromLatin1(SqlRoomOrderRooms.view()));
}

bool WriteRoomDamage(DbConnection& db, const QString& room, const QString& note) {
  // Trimmed before the cut, so leading blanks use up none of the column's length.
  const QString text = RoomTable().cutToColumn(QStringLiteral("room_note"), note.trimmed());
  if (text.isEmpty()) return false;
  UpdateRoomNote(db, room, text);
  return true;
}

void FixRoomDamage(DbConnection& db, const QString& room) { UpdateRoomNote(db, room, {}); }
