/*
 * Opens the three dialogs that move or exchange rooms, each built on the stack, filled through
 * SetData and shown modally. An accepted dialog is reported as true. Only the move of guests reads
 * the database here first, because its caller gives a room number and the dialog wants the whole
 * room record.
 */
#include "bookings/OpenBookingSwaps.h"

#include "bookings/frmBookingsSwapCheckedInRooms.h"
#include "bookings/frmBookingsSwapRooms.h"
#include "bookings/frmGuestsRoomModify.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

bool OpenGuestsRoomModify(QWidget* owner, DbConnection& db, const QString& room, int bookingId, bool secondPart) {
  DbQuery q(db, QStringLiteral("SELECT * FROM rooms WHERE room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), room);
  q.open();
  // The room number comes from the caller and may match no row; the dialog is then never built.
  if (q.isEmpty()) {
    ShowMessage(QStringLiteral("Το δωμάτιο %1 δεν υπάρχει!").arg(room));
    return false;
  }
  TRoom r;
  // Has no SQL at this point; ReadRoom receives it beside q, which holds the room's row.
  DbQuery qryBookings(db);
  ReadRoom(q, r, qryBookings);
  TfrmGuestsRoomModify w(db, owner);
  w.SetData(r, bookingId, secondPart);
  return ShowModal(w) == QDialog::Accepted;
}

bool OpenBookingsSwapRooms(QWidget* owner, DbConnection& db, int roomTypeId, int breakRoomTypeId,
                           const TBooking& booking, bool secondPart) {
  // Takes two room types, one of them for the part after a room move, unlike the checked-in
  // exchange below.
  TfrmBookingsSwapRooms w(db, owner);
  w.SetData(roomTypeId, breakRoomTypeId, booking, secondPart);
  return ShowModal(w) == QDialog::Accepted;
}

bool OpenBookingsSwapCheckedInRooms(QWidget* owner, DbConnection& db, int roomTypeId, const TBooking& booking,
                                    bool secondPart) {
  TfrmBookingsSwapCheckedInRooms w(db, owner);
  w.SetData(roomTypeId, booking, secondPart);
  return ShowModal(w) == QDialog::Accepted;
}
