/*
 * Lists the checked-in bookings under the room number a window wants to show. RoomsInHouse sets
 * the query up, opens it and lets RoomsInHouseOf read it; a caller using the two steps must open
 * the query in between.
 */
#include "housekeeping/RoomsInHouse.h"

#include "common/BookingRecord.h"
#include "common/SqlConstants.h"
#include "platform/db/DbQuery.h"

#include <algorithm>

QList<TRoomInHouse> RoomsInHouse(DbConnection& db, bool roomAfterMove) {
  DbQuery q(db);
  SetUpRoomsInHouse(q);
  q.open();
  return RoomsInHouseOf(q, roomAfterMove);
}

void SetUpRoomsInHouse(DbQuery& q) {
  // Length before text puts 9 ahead of 10, which plain text order would not.
  q.setSql(QStringLiteral(
      "SELECT booking_id, room_number, break_room_number, break_done FROM bookings "
      "WHERE booking_status = " SQL_BS_CHECKED_IN " ORDER BY LENGTH( bookings.room_number ), bookings.room_number"));
}

QList<TRoomInHouse> RoomsInHouseOf(DbQuery& q, bool roomAfterMove) {
  QList<TRoomInHouse> rooms;
  for (q.first(); !q.eof(); q.next()) {
    const QString room = q.asText(QStringLiteral("room_number"));
    rooms.append({int(q.asInt(QStringLiteral("booking_id"))),
                  roomAfterMove ? PresentRoom(room, q.asText(QStringLiteral("break_room_number")),
                                              q.asBool(QStringLiteral("break_done")))
                                : room});
  }
  // A moved room can be longer or shorter than the booked one: sort again by what is shown.
  std::stable_sort(rooms.begin(), rooms.end(), [](const TRoomInHouse& a, const TRoomInHouse& b) {
    // A booking moved from 9 to 101 now comes after 12. Bookings under the same number keep the
    // query's order, because the sort is stable.
    if (a.Room.size() != b.Room.size()) return a.Room.size() < b.Room.size();
    return a.Room < b.Room;
  });
  return rooms;
}
