/*
 * Opens the read-only views of a booking, its group and a day. Views opened by booking id read the
 * booking first and stop with a message when it is gone; the others pass their arguments straight
 * to the window. All are modal stack objects except the day view, which outlives its call.
 */
#include "bookings/OpenBookingView.h"

#include "bookings/BookingSheet.h"
#include "bookings/frmBookingView.h"
#include "bookings/frmBookingViewGroup.h"
#include "bookings/frmBookingsViewDay.h"
#include "bookings/frmBookingsViewGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

void OpenBookingView(QWidget* owner, DbConnection& db, int bookingId) {
  const TSheetBooking s = ReadSheetBooking(db, bookingId);
  if (!s.found) {
    // Another workstation may have deleted it since the list was read.
    ShowMessage(QStringLiteral("Η κράτηση δεν βρέθηκε!"));
    return;
  }
  TfrmBookingView w(db, owner);
  w.SetData(s.booking, s.tourOperName, s.booking.booked_room_type_name, s.roomTypeName);
  ShowModal(w);
}

void OpenBookingsGroup(QWidget* owner, DbConnection& db, int bookingId) {
  // The booking is read only to learn its operator name and booking number, which select the
  // group.
  const TSheetBooking s = ReadSheetBooking(db, bookingId);
  if (!s.found) {
    ShowMessage(QStringLiteral("Η κράτηση δεν βρέθηκε!"));
    return;
  }
  TfrmBookingsViewGroup w(db, owner);
  w.SetData(s.tourOperName, s.booking.booking_number, false);
  ShowModal(w);
}

void OpenBookingsDay(QWidget* owner, DbConnection& db, const QDate& day) {
  // Created on the heap because show() returns at once; a local window would be destroyed at the
  // end of this function. WA_DeleteOnClose frees it when the user closes it.
  auto* w = new TfrmBookingsViewDay(db, owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  // Set before show(), so the window has its day when it first appears.
  w->ViewDate = day;
  w->show();
}

void OpenBookingGroupSheet(QWidget* owner, DbConnection& db, const QString& tourOperName,
                           const QString& bookingNumber) {
  TfrmBookingViewGroup w(db, owner);
  w.SetData(tourOperName, bookingNumber, false);
  ShowModal(w);
}
