#pragma once
// New rows of table bookings, written through the record writer in one transaction (joining the
// caller's when one is open): all rows are written or none.
//
// Every row that gets a room claims it for its nights inside that transaction (ClaimRooms): a
// room another workstation took since the free rooms were listed refuses the whole insert with
// a message naming the room and the nights.

#include "common/Records.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

struct TInsertedBookings {
  QList<int> Ids;
  QString BookingNumber;  // the number all rows were stored with
};

// Inserts every booking with the number it carries; returns the booking_id the server gave each,
// in order. On a failure, made (when given) holds what the insert had written by then: with a
// commit in doubt, the rows to look for once it is settled.
QList<int> InsertBookings(DbConnection& db, const QList<TBooking>& bookings, TInsertedBookings* made = nullptr);

// A group: one row per room, each the booking with that room; all share its booking number.
QList<int> InsertGroup(DbConnection& db, const TBooking& booking, const QStringList& rooms);

// Inserts the bookings as one new group under a booking number that no stored booking has at
// the moment of the insert: the clock's number (NewBookingNumber of now) stepped a second at a
// time past the numbers already stored. The number is chosen inside the insert's transaction
// while the server's named lock of booking numbers is held, so two workstations inserting in
// the same second never share a number (they would become one group at departure). made: as
// above.
TInsertedBookings InsertNewBookings(DbConnection& db, const QList<TBooking>& bookings, const QDateTime& now = Now(),
                                    TInsertedBookings* made = nullptr);

// The booking an insert told in doubt stored after all (row bookingId, sent as it went), brought
// to what the entry holds now: the columns changed since, its room claimed for its nights (itself
// left out), in one transaction. False when the row is no longer there (deleted meanwhile):
// nothing was written.
bool UpdateInsertedBooking(DbConnection& db, int bookingId, TBooking sent, TBooking now);
