#pragma once
// The bookings in house as the guest-service windows offer them: one entry per booking, under a
// room number, shorter numbers first and then in text order ("9" before "10", "10" before "1A0").

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

struct TRoomInHouse {
  int BookingId = 0;
  QString Room;
  bool operator==(const TRoomInHouse&) const = default;
};

// roomAfterMove: a booking whose room move is done is offered under the room it moved to (where
// the guest is now); otherwise under its booked room_number.
QList<TRoomInHouse> RoomsInHouse(DbConnection& db, bool roomAfterMove);
// The same in two steps, for the rooms read elsewhere: the query set up and not read, and the
// entries of its rows once read.
void SetUpRoomsInHouse(DbQuery& q);
QList<TRoomInHouse> RoomsInHouseOf(DbQuery& read, bool roomAfterMove);
