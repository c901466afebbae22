/*
 * Supports the choice of a room: lists the room types, finds the type to preselect from the room
 * being left, and packs the picked room and type into a TRoomChoice. MakeRoomChoice reads no
 * database, so its caller passes in the type's name and rank.
 */
#include "bookings/BookingRoomChoice.h"

#include "data/RecordIO.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

QString RoomChoiceFromRoom(const TBooking& booking, bool secondPart) {
  return secondPart ? booking.break_room_number : booking.room_number;
}

QList<TLookupEntry> RoomChoiceTypes(DbConnection& db) {
  return ReadLookup(db, QStringLiteral("SELECT * FROM room_types ORDER BY `rank`, short_name"),
                    QStringLiteral("room_type_id"), QStringLiteral("room_type_name"));
}

int RoomTypeRank(DbConnection& db, int roomTypeId) {
  DbQuery q(db, QStringLiteral("SELECT `rank` FROM room_types WHERE room_type_id = :room_type_id"));
  q.setInt(QStringLiteral("room_type_id"), roomTypeId);
  q.open();
  return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("rank")));
}

int RoomChoiceInitialType(DbConnection& db, const QList<TLookupEntry>& types, const QString& fromRoom) {
  // With no room and no types the answer is 0, since first() needs a list that is not empty.
  if (fromRoom.isEmpty()) return types.isEmpty() ? 0 : types.first().key;
  // RoomTypeOfRoom binds the room as text: '12A' must never find room 12.
  return RoomTypeOfRoom(db, fromRoom);
}

TRoomChoice MakeRoomChoice(const TBooking& booking, const QString& roomNumber, int roomTypeId, const QString& typeName,
                           int typeRank, bool storeNewType) {
  TRoomChoice c;
  c.bookedTypeName = booking.booked_room_type_name;
  c.bookedTypeRank = booking.booked_room_type_rank;
  // Only the booked type is filled by now; the empty roomNumber tells the caller that nothing was
  // chosen.
  if (roomNumber.isEmpty()) return c;
  c.roomNumber = roomNumber;
  c.roomTypeId = roomTypeId;
  // The room's own type is set either way; this decides only whether the booked type follows it.
  if (storeNewType) {
    c.bookedTypeName = typeName;
    c.bookedTypeRank = typeRank;
  }
  return c;
}
