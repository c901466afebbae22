/*
 * Supplies the check-in functions with a payments step that opens the payments editor over owner.
 * The step keeps the bare pointer, so owner must outlive the call.
 */
#include "plan/WidgetCheckIn.h"

#include "bookings/OpenBookingsRemain.h"

namespace {
TPaymentsDialog PaymentsDialog(QWidget* owner) {
  return [owner](TBooking& booking, Money total) { return EditBookingPayments(owner, booking, total); };
}
}  // namespace

bool CheckInBooking(QWidget* owner, DbConnection& db, int bookingId) {
  return CheckInBooking(db, bookingId, PaymentsDialog(owner));
}

int CheckInBookings(QWidget* owner, DbConnection& db, int bookingId, TCheckInScope scope) {
  return CheckInBookings(db, bookingId, scope, PaymentsDialog(owner));
}
