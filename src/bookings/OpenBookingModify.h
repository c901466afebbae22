#pragma once
// The booking change window for other subsystems.

class DbConnection;
class QWidget;

// Reads the booking fresh (with its room type and its operator's board price set and
// commission) and shows the change window. underLock: the booking's lock row ("bookings") is
// taken first and released whatever happens; a refused lock shows who holds it and opens
// nothing. True when the change was stored.
bool OpenBookingModify(QWidget* parent, DbConnection& db, int bookingId, bool underLock);
