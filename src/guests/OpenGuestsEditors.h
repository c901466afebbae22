#pragma once
// The editors of the persons of a room in house, for the guests window and the bookings list.
// The room is read again first (after the room lock, when lockRoom: "rooms", -1, the room's
// number, held around the showing); a room whose booking or first guest is no longer the one the
// caller showed is refused with a message. True when the persons were written.

class DbConnection;
class QWidget;
struct TRoom;

// "Αλλαγή στοιχείων πελατών".
bool OpenGuestsModify(DbConnection& db, const TRoom& room, bool lockRoom, QWidget* parent = nullptr);
// "Διαγραφή ατόμου".
bool OpenGuestsDeletePerson(DbConnection& db, const TRoom& room, bool lockRoom, QWidget* parent = nullptr);
