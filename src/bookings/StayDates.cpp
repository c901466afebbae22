/*
 * All three setters end in set, which clamps the nights to 1..999 before deriving the departure.
 */
#include "bookings/StayDates.h"

#include <algorithm>

void TStayDates::setArrival(const QDate& arrival) { set(arrival, nights_); }

void TStayDates::setNights(int nights) { set(arrival_, nights); }

void TStayDates::setDeparture(const QDate& departure) {
  // Held in 64 bits until capped, so a far departure cannot overflow int.
  const qint64 n = arrival_.daysTo(departure);
  set(arrival_, n < MinNights ? MinNights : int(std::min<qint64>(n, MaxNights)));
}

void TStayDates::set(const QDate& arrival, int nights) {
  arrival_ = arrival;
  nights_ = std::clamp(nights, MinNights, MaxNights);
  departure_ = arrival_.addDays(nights_);
}
