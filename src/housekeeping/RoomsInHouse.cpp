#include "housekeeping/RoomsInHouse.h"

#include "platform/db/DbQuery.h"

#include <algorithm>

QList<TRoomInHouse> RoomsInHouse(DbConnection& db, bool roomAfterMove) {
  DbQuery q(db,
            QStringLiteral("SELECT booking_id, room_number, break_room_number, break_done FROM bookings "
                           "WHERE booking_status = 2 ORDER BY LENGTH( bookings.room_number ), bookings.room_number"));
  q.open();
  QList<TRoomInHouse> rooms;
  for (q.first(); !q.eof(); q.next()) {
    const bool moved = roomAfterMove && q.asBool(QStringLiteral("break_done"));
    rooms.append({int(q.asInt(QStringLiteral("booking_id"))),
                  q.asText(moved ? QStringLiteral("break_room_number") : QStringLiteral("room_number"))});
  }
  // A moved room can be longer or shorter than the booked one: sort again by what is shown.
  std::stable_sort(rooms.begin(), rooms.end(), [](const TRoomInHouse& a, const TRoomInHouse& b) {
    if (a.Room.size() != b.Room.size()) return a.Room.size() < b.Room.size();
    return a.Room < b.Room;
  });
  return rooms;
}
