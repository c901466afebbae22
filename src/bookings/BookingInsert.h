#pragma once
// New rows of table bookings, written through the record writer in one transaction (joining the
// caller's when one is open): all rows are written or none.

#include "common/Records.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <QStringList>

// Inserts every booking; returns the booking_id the server gave each, in order.
QList<int> InsertBookings(DbConnection& db, const QList<TBooking>& bookings);

// A group: one row per room, each the booking with that room; all share its booking number.
QList<int> InsertGroup(DbConnection& db, const TBooking& booking, const QStringList& rooms);
