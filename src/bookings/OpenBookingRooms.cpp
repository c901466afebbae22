/*
 * Opens the room and guest name dialogs of a booking and reduces each to a true or false answer.
 * Break and split check the booking first and open no dialog on a refusal. The two choosers fill
 * their output parameter only on success, so the caller's value survives a cancel.
 */
#include "bookings/OpenBookingRooms.h"

#include "bookings/BookingBreak.h"
#include "bookings/BookingSplit.h"
#include "bookings/GuestNameChoice.h"
#include "bookings/dlgBookingsGetName.h"
#include "bookings/frmBookingBreak.h"
#include "bookings/frmBookingSplit.h"
#include "bookings/frmBookingsChangeRoom.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

bool ChooseBookingRoom(QWidget* parent, DbConnection& db, const TBooking& booking, bool secondPart, TRoomChoice& out) {
  TfrmBookingsChangeRoom dialog(db, parent);
  dialog.SetData(booking, secondPart);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  const TRoomChoice choice = dialog.GetData();
  // An accepted dialog may still carry no room; that counts as nothing chosen and out stays
  // untouched.
  if (choice.roomNumber.isEmpty()) return false;
  out = choice;
  return true;
}

bool OpenBookingBreak(QWidget* parent, DbConnection& db, const TBooking& booking) {
  // Every message first, in order; a dialog that would only flash and close is not opened.
  const TBreakCheck check = CheckBreak(booking);
  // Shown whether or not the break is refused, so a booking that can be broken may also bring
  // messages before its dialog.
  for (const QString& m : check.messages) ShowMessage(m);
  if (check.refused()) return false;
  TfrmBookingBreak dialog(db, parent);
  dialog.SetData(booking);
  ShowModal(dialog);
  // Asks the dialog whether the move was written instead of relying on how it was closed.
  return dialog.Written();
}

bool OpenBookingSplit(QWidget* parent, DbConnection& db, const TBooking& booking, bool secondPart, int mode) {
  const QString refusal = SplitRefusal(booking);
  if (!refusal.isEmpty()) {
    ShowMessage(refusal);
    return false;
  }
  TfrmBookingSplit dialog(db, parent);
  dialog.SetData(booking, secondPart, mode);
  ShowModal(dialog);
  // An id of 0 means no booking was inserted.
  return dialog.InsertedId() != 0;
}

bool ChooseGuestName(QWidget* parent, const QStringList& names, QString& chosen) {
  TdlgBookingsGetName dialog(parent);
  dialog.GuestNames = GuestNameChoices(names);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  chosen = dialog.SelectedName;
  return true;
}
