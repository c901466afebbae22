#pragma once
// The way other subsystems write new bookings (a guest offer turned into a booking): the
// bookings' own insert, so that every new booking row is written alike.

#include "bookings/BookingInsert.h"
