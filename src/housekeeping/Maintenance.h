#pragma once
// Damage found in a room, kept as the room's note (rooms.room_note) until it is repaired.

#include "platform/db/DbConnection.h"

#include <QString>

class DbQuery;

// The rooms that have a note, in room order: room_number, room_note.
void SetupMaintenanceViewQuery(DbQuery& query);
// Every room with its note, in room order, for the damage dialog's room chooser.
void SetupMaintenanceRoomsQuery(DbQuery& query);

// Writes the damage note of a room: the note without surrounding blanks, kept to the column's
// length; a note left empty writes nothing (false), so blanks never pass for a repair.
bool WriteRoomDamage(DbConnection& db, const QString& room, const QString& note);
// The damage is repaired: the room's note is emptied.
void FixRoomDamage(DbConnection& db, const QString& room);
