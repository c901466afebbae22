#include "masterdata/RoomTypes.h"

#include "common/SqlConstants.h"
#include "data/Caches.h"
#include "data/Locks.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

const QString RoomTypesEditSql = QStringLiteral("SELECT * FROM room_types;");

TRoomType DefaultRoomType() {
  TRoomType t;
  t.rank = 1;
  t.pax = 2;
  t.color_font = int(RoomTypeDefaultFont);
  t.color_background = int(RoomTypeDefaultBackground);
  return t;
}

bool RoomTypeNameMissing(const QString& name) { return name.trimmed().isEmpty(); }

QString RoomTypeSampleText(const QString& shortName) {
  return QStringLiteral(" ") + shortName + QStringLiteral("  0000 ");
}

QString RoomTypeInUseMessage(const QStringList& rooms) {
  return QStringLiteral(
             "Η διαγραφή εγγραφής ΔΕΝ έγινε!\n"
             "Τον τύπο έχουν τα δωμάτια: %1.\n"
             "Δώστε πρώτα σε αυτά τα δωμάτια άλλον τύπο.")
      .arg(rooms.join(QStringLiteral(", ")));
}

QString DeleteRoomType(DbConnection& db, int roomTypeId) {
  QStringList rooms;
  const std::optional<DbError> failed = TryWriteUnderLock(db, {TRecordLock::General()}, [&] {
    // The type's row first, for this transaction alone: a room save reads it with a shared
    // lock before it writes the room (Rooms.h), so a save that has it is waited for, and one
    // that comes now waits and then finds the type gone.
    DbQuery held(db, QStringLiteral("SELECT room_type_id FROM room_types WHERE room_type_id = :room_type_id "
                                    "FOR UPDATE"));
    held.setInt(QStringLiteral("room_type_id"), roomTypeId);
    held.open();
    // Then a locking read of the rooms: it sees a room given the type by a desk that committed
    // meanwhile.
    DbQuery named(db, QStringLiteral("SELECT room_number FROM rooms WHERE room_type_id = :room_type_id ORDER BY ") +
                          SqlRoomOrder + QStringLiteral(" LOCK IN SHARE MODE"));
    named.setInt(QStringLiteral("room_type_id"), roomTypeId);
    named.open();
    rooms.clear();
    for (named.first(); !named.eof(); named.next()) rooms << named.asText(QStringLiteral("room_number"));
    if (!rooms.isEmpty()) return;  // nothing written: the transaction ends only to release the rows
    DbQuery UniSQL1(db);
    UniSQL1.setSql(QStringLiteral("DELETE  FROM room_types WHERE room_type_id = :room_type_id"));
    UniSQL1.setInt(QStringLiteral("room_type_id"), roomTypeId);
    UniSQL1.execute();
    UniSQL1.setSql(QStringLiteral("DELETE  FROM rates WHERE room_type_id = :room_type_id"));
    UniSQL1.execute();
  });
  if (failed) return DbFailureText(QStringLiteral("Η διαγραφή εγγραφής ΔΕΝ έγινε!\n"), *failed);
  return rooms.isEmpty() ? QString() : RoomTypeInUseMessage(rooms);
}

void ReloadRoomTypes(DbConnection& db) {
  DbQuery qryRoomsTypes(db, RoomTypesSql);
  LoadRoomTypes(qryRoomsTypes);
}
