#pragma once
// Writing the edited persons of a room in house. The editors start from the room as their
// opener read it; the write reads the room again inside its transaction and refuses when its
// booking or first guest changed meanwhile (the guests left, or others came), so a stale room
// is never written back. Only the persons' columns that the edit changed are written.

#include "common/RoomRecord.h"
#include "guests/GuestEntries.h"
#include "platform/db/DbConnection.h"

#include <QString>

enum class TGuestsWrite { Written, Stale };

// The message of a refused write or showing.
QString StaleRoomMessage(const QString& roomNumber);
// True when the stored room still holds the stay that room shows (same booking, same first
// guest); fresh receives the stored room (empty when the row is gone).
bool RoomStillHolds(DbConnection& db, const TRoom& room, TRoom& fresh);
TGuestsWrite WriteRoomGuests(DbConnection& db, const TRoom& asRead, const TGuestEntries& edited);
