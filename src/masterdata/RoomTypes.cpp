#include "masterdata/RoomTypes.h"

#include "data/Caches.h"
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

bool DeleteRoomType(DbConnection& db, int roomTypeId) {
  return !TryInTransaction(db, [&] {
    DbQuery UniSQL1(db);
    UniSQL1.setSql(QStringLiteral("DELETE  FROM room_types WHERE room_type_id = :room_type_id"));
    UniSQL1.setInt(QStringLiteral("room_type_id"), roomTypeId);
    UniSQL1.execute();
    UniSQL1.setSql(QStringLiteral("DELETE  FROM rates WHERE room_type_id = :room_type_id"));
    UniSQL1.execute();
  });
}

void ReloadRoomTypes(DbConnection& db) {
  DbQuery qryRoomsTypes(db, RoomTypesSql);
  LoadRoomTypes(qryRoomsTypes);
}
