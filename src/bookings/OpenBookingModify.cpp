/*
 * Changes one booking in a modal window, optionally under its record lock. The lock comes first,
 * then a fresh read of the booking with its room type and operator values, then the window is
 * filled and shown. A local guard gives the lock back on every way out, including an exception.
 */
#include "bookings/OpenBookingModify.h"

#include "bookings/FrmBookingModify.h"
#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

bool OpenBookingModify(QWidget* parent, DbConnection& db, int bookingId, bool underLock) {
  TRecordLocks locks(db, CurrentUserName);
  const QString table = QStringLiteral("bookings");
  // A refused lock leaves before the guard exists, so nothing is released that was not taken.
  if (underLock && !locks.LockRecord(table, bookingId, QString())) return false;
  // Declared after locks and table, because it refers to both and must be destroyed before them.
  // The query and the window come later still, so both are gone by the time the lock is released.
  struct TRelease {
    TRecordLocks& locks;
    const QString& table;
    int id;
    bool held;
    ~TRelease() {
      if (!held) return;
      try {
        locks.UnlockRecord(table, id, QString());
      } catch (...) {
        // The error that ended the change is the one shown; a release the link refused is done
        // by the connection once the link is back.
      }
    }
  } release{locks, table, bookingId, underLock};

  // Read after the lock, so the change starts from what is stored now.
  DbQuery q(db, QStringLiteral(
                    "SELECT bookings.*, rooms.room_type_id AS modify_room_type_id, room_types.room_type_name AS "
                    "modify_room_type_name, touroper.food_set_prices AS touroper_food_set_prices, "
                    "touroper.commission AS touroper_commission, touroper.online_touroper AS modify_online_touroper "
                    "FROM bookings "
                    "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
                    "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
                    "LEFT JOIN touroper ON touroper.touroper_id = bookings.touroper_id "
                    "WHERE bookings.booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  // The left joins keep the row of a booking without a matching room or operator, so an empty
  // result means the booking itself is missing.
  if (q.isEmpty()) {
    ShowMessage(QStringLiteral("Η κράτηση δεν βρέθηκε!"));
    return false;
  }
  TBooking booking;
  ReadBooking(q, booking);
  TFrmBookingModify w(db, parent);
  // The joined columns are not part of TBooking, so they are handed over separately.
  w.SetData(booking, q.asText(QStringLiteral("modify_room_type_name")),
            int(q.asInt(QStringLiteral("modify_room_type_id"))),
            int(q.asInt(QStringLiteral("touroper_food_set_prices"))),
            int(q.asInt(QStringLiteral("touroper_commission"))), q.asBool(QStringLiteral("modify_online_touroper")));
  return ShowModal(w) == QDialog::Accepted;
}
