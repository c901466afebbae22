#pragma once
// The guests window's "Δωμάτιο" operations on the room of its current row, each under the
// general lock. The caller refreshes its list afterwards, whatever the result.

#include <QString>

class DbConnection;

// "Άδειασμα Δωματίου": asks twice (empty the room; delete the booking too or set it back to
// allocated), then empties it. True when the room was emptied; an error is shown after the
// rollback and the release of the lock.
bool EmptyRoomAsked(DbConnection& db, const QString& roomNumber);
// "Μεταφορά σπασμένης κράτησης": the room move of the room's broken booking. Refusals show their
// message; after the move, the reminder to redo the room's cleaning plan. True when moved.
bool FixBrokenBooking(DbConnection& db, const QString& roomNumber);
