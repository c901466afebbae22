#include "bookings/OpenBookingRooms.h"

#include "bookings/frmBookingsChangeRoom.h"
#include "platform/ui/WidgetModal.h"

bool ChooseBookingRoom(QWidget* parent, DbConnection& db, const TBooking& booking, bool secondPart, TRoomChoice& out) {
  TfrmBookingsChangeRoom dialog(db, parent);
  dialog.SetData(booking, secondPart);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  const TRoomChoice choice = dialog.GetData();
  if (choice.roomNumber.isEmpty()) return false;
  out = choice;
  return true;
}
