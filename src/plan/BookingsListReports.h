#pragma once
// The quick figures of the bookings list, each the text of one message box, and the data of the
// balance printout of a group. The list's reports read the rows of the list as shown (view,
// filter, hotel) in the list's order and leave it on its first row.

#include "common/BookingRecord.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <functional>

// Reads every row of an open list as a booking (the columns of the booking that the list
// carries; the others stay empty), in the list's order, handing each to visit while the list
// stands on its row; the list is left on its first row.
void ForEachBooking(DbQuery& list, const std::function<void(TBooking&)>& visit);
// Every row of an open list read as a booking, as ForEachBooking reads it; the list is left on
// its first row.
QList<TBooking> ListBookings(DbQuery& list);

// "Κοστολόγιο κρατήσεων": gross, commission and net of the checked-in, -out and no-show
// bookings, of the allocated and unallocated ones, and of both.
QString BookingsCostingText(const QList<TBooking>& rows);
// "Υπόλοιπα πληρωμών": what the bookings bring after commission, what was paid of it (never more
// than that per booking) and the remain, in the same groups.
QString PaymentRemainsText(const QList<TBooking>& rows);
// "Άθροισμα κρατήσεων": totals of every row whatever its state.
QString ListTotalsText(const QList<TBooking>& rows);
// "Κρατήσεων ανα αριθμό πελατών": rooms of 1 to 5 persons (adults and children).
QString RoomsByPersonsText(const QList<TBooking>& rows);
// "Αριθμός μοναδικών κρατήσεων": rows whose booking number differs from the row before.
QString DistinctBookingsText(const QList<TBooking>& rows);

// "Άθροισμα ομάδας": the group of a tour operator's booking number (every state but cancelled).
QString GroupTotalsText(DbConnection& db, int tourOperId, const QString& bookingNumber);
// "Αριθμός διαμενόντων πελατών": persons of every checked-in booking of the table.
QString GuestsInHouseText(DbConnection& db);

// The balance page of a group: the allocated and checked-in rooms of the booking number, the
// last of them (by room) with its tour operator's name, the sum of their charges and of their
// balances. Found is false when the group has no such room.
struct TGroupBalance {
  bool Found = false;
  TBooking Last;
  Money Charge;
  Money Remain;
};
TGroupBalance GroupBalance(DbConnection& db, const QString& bookingNumber);
