#pragma once
// The rows the booking windows list and look up: room types and tour operators read whole.

#include "common/Records.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <QString>

// Every row of a room-types statement, in its order.
QList<TRoomType> ReadRoomTypes(DbConnection& db, const QString& sql);
// The entry of the list with that room_type_id; null when there is none.
const TRoomType* FindRoomType(const QList<TRoomType>& types, int roomTypeId);
// The tour operator of that id; an empty record when there is none.
TTourOper ReadTourOperById(DbConnection& db, int tourOperId);
