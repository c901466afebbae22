#pragma once
// Check-in ("Άφιξη") from the bookings list: an allocated booking becomes checked in and its
// guests move into its room. The list calls CheckInBookings for the selected booking (F3) or
// for the allocated bookings of its group arriving by today (F4); the day view calls
// CheckInBooking for an arrival.

#include "common/BookingRecord.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <functional>

// Shows the deposit and pay-offs dialog over the booking with the amount due; false when the
// user cancelled (the booking then stays as it was).
using TPaymentsDialog = std::function<bool(TBooking& booking, Money total)>;

// Checks one booking in under its two locks ("bookings" and "guests" on its room), which are
// released on every way out. False, with nothing written, when the booking is not allocated
// (silently), a lock is refused (the lock says who holds it), the room is not empty
// ("Το δωμάτίο δεν είναι άδειο!") or the payments dialog was cancelled. A receipt booking that
// still owes money is asked its payments first. The booking and the room are stored together
// in one transaction, so a failure never leaves a checked-in booking outside its room.
bool CheckInBooking(DbConnection& db, int bookingId, const TPaymentsDialog& payments);

enum class TCheckInScope { Booking, Group };

// The list's two arrival entries on the selected booking. Booking: nothing for an arrival after
// today, "Η κράτηση δεν είναι Allocated!" for another status, else CheckInBooking. Group: every
// allocated booking of the number that arrives by today, none when any of their rooms still
// has guests ("%d δωμάτια έχουν πελάτες μέσα!"); they are checked in room after room (the front
// desk hands the keys out in that order), and a booking refused by its lock is skipped.
// Returns the number of bookings checked in (the list refreshes when it is above 0).
int CheckInBookings(DbConnection& db, int bookingId, TCheckInScope scope, const TPaymentsDialog& payments,
                    const QDate& today = Today());
