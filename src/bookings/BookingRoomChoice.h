#pragma once
// Choosing a room for one booking, or for one part of a booking with a room move. The choice is
// only computed here; the bookings list and the plan store it themselves.
//
// A booking with a room move (break_date after day zero) holds room_number from its arrival up
// to break_date and break_room_number from break_date up to its departure; each part is placed
// on its own nights.

#include "bookings/OpenBookingRooms.h"
#include "common/BookingRecord.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbLookup.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The room the part is in now: break_room_number for the second part, else room_number.
QString RoomChoiceFromRoom(const TBooking& booking, bool secondPart);

// The room types of the choice, ordered by rank then short name.
QList<TLookupEntry> RoomChoiceTypes(DbConnection& db);
// The rank of a room type (0 when there is no such type).
int RoomTypeRank(DbConnection& db, int roomTypeId);

// The type to preselect: the first of the list for a booking without a room, else the type of
// the "from" room (0, none, for a room that has no rooms row).
int RoomChoiceInitialType(DbConnection& db, const QList<TLookupEntry>& types, const QString& fromRoom);

// The result of "Αλλαγή": the room and its type; the booked type becomes the selected type
// only when storeNewType is ticked, else the booking keeps its own. An empty room gives an empty
// choice (the caller does nothing).
TRoomChoice MakeRoomChoice(const TBooking& booking, const QString& roomNumber, int roomTypeId, const QString& typeName,
                           int typeRank, bool storeNewType);
