#pragma once
// The deposit and pay-offs dialog for the other subsystems (check-in, pay-off of the list and
// the plan).

#include "common/BookingRecord.h"

class QWidget;

// Shows the dialog over the booking's payments with the amount due; OK writes the payments into
// the booking (the caller stores it) and returns true, anything else leaves it as it was.
bool EditBookingPayments(QWidget* owner, TBooking& booking, Money total);
