/*
 * Re-reads a room by its number and compares it with the copy an editor started from, to decide
 * whether the edited persons may still be shown or written. The write does this under the room's
 * lock.
 */
#include "guests/GuestsEdit.h"

#include "data/Locks.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace {
bool ReadStored(DbConnection& db, const QString& roomNumber, TRoom& room, bool forUpdate) {
  DbQuery q(db, QStringLiteral("SELECT * FROM rooms WHERE room_number = :room_number") +
                    (forUpdate ? QStringLiteral(" FOR UPDATE") : QString()));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.open();
  // Cleared before the row is tested, so a missing room leaves no old values behind.
  room = TRoom();
  if (q.isEmpty()) return false;
  DbQuery qryBookings(db);
  ReadRoom(q, room, qryBookings);
  return true;
}

// Changes to the other four persons do not count as another stay.
bool SameStay(const TRoom& a, const TRoom& b) { return a.booking_id == b.booking_id && a.name_1 == b.name_1; }
}  // namespace

QString StaleRoomMessage(const QString& roomNumber) {
  return QStringLiteral("Το δωμάτιο ") + roomNumber +
         QStringLiteral(" άλλαξε στο μεταξύ από άλλο σταθμό. Η αλλαγή ΔΕΝ έγινε!");
}

bool RoomStillHolds(DbConnection& db, const TRoom& room, TRoom& fresh) {
  return ReadStored(db, room.room_number, fresh, false) && SameStay(room, fresh);
}

TGuestsWrite WriteRoomGuests(DbConnection& db, const TRoom& asRead, const TGuestEntries& edited) {
  TGuestsWrite result = TGuestsWrite::Stale;
  WriteUnderLock(db, {TRecordLock{QStringLiteral("rooms"), -1, asRead.room_number}}, [&] {
    // Opened under the room's lock: it must still be this desk's.
    TRoom stored;
    // FOR UPDATE keeps the row from changing between this check and the write.
    if (!ReadStored(db, asRead.room_number, stored, true) || !SameStay(asRead, stored)) return;
    TRoom changed = asRead;
    SetGuestEntries(changed, edited);
    // Compares two copies of the room as read, so columns changed elsewhere are not overwritten.
    WriteChangedColumns(db, RoomTable(), asRead, changed);
    result = TGuestsWrite::Written;
  });
  return result;
}
