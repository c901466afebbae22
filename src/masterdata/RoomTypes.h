#pragma once
// Room types (table room_types): what the room-type editors check, store and delete. The
// windows (frmRoomTypeNew, frmRoomTypeModify, dlgRoomTypesColors) only read their controls and
// call these.

#include "common/ParamsColors.h"
#include "common/RoomTypeRecord.h"
#include "platform/db/DbConnection.h"

#include <QString>

// The editors' datasets: every room type in the server's order.
extern const QString RoomTypesEditSql;

inline constexpr TColor RoomTypeDefaultFont = 0x00000000u;        // black room number
inline constexpr TColor RoomTypeDefaultBackground = 0x00FFFFFFu;  // on white

// The values a new room type starts with (and the new window returns to after an insert):
// rank 1, no rooms, 2 adults, no children, no double AC, black number on white.
TRoomType DefaultRoomType();

// True when the description, trimmed, is empty: the editors then say so and keep the focus on it.
bool RoomTypeNameMissing(const QString& name);

// The sample the editors and the legend draw for a room type: " <code>  0000 ".
QString RoomTypeSampleText(const QString& shortName);

// Deletes the room type and every rates row of it in one transaction. False when anything
// failed: the transaction is then rolled back and nothing is deleted. Inside a caller's
// transaction it joins it, and a failure goes on to the caller as DbError. Rooms, bookings and
// offers that name the type keep its id.
bool DeleteRoomType(DbConnection& db, int roomTypeId);

// Reloads the RoomTypes cache (app/Caches.h) from the connection.
void ReloadRoomTypes(DbConnection& db);
