#pragma once
// The check-in of plan/CheckIn.h with the deposit and pay-offs dialog as its payments step:
// what the bookings list (F3, F4) and the day view's "Άφιξη" call.

#include "plan/CheckIn.h"

class QWidget;

bool CheckInBooking(QWidget* owner, DbConnection& db, int bookingId);
int CheckInBookings(QWidget* owner, DbConnection& db, int bookingId, TCheckInScope scope);
