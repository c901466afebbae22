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

// Deletes the room type and every rates row of it in one transaction, and returns an empty
// text; else what the user is told. A type that rooms still name is not deleted: the type's
// row is locked first and the rooms are read with locks inside the transaction, so a room given
// the type meanwhile is seen (and a room save that reads the type now waits, then finds it
// gone), and the refusal names them. Any other failure rolls everything back
// (its message says "not done", or that the outcome is unknown). Inside a caller's transaction
// it joins it, and a failure goes on to the caller as DbError. Bookings and offers that name the
// type keep its id: the lists show them without the type.
QString DeleteRoomType(DbConnection& db, int roomTypeId);
// The refusal of a type that these rooms still name.
QString RoomTypeInUseMessage(const QStringList& rooms);

// Reloads the RoomTypes cache (app/Caches.h) from the connection.
void ReloadRoomTypes(DbConnection& db);
