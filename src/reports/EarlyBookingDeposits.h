#pragma once
// The deposit a classic tour operator owes for its early bookings: the net value (booking totals
// less the bookings' commissions) of its unallocated and allocated bookings made up to the end
// of the early-booking period for arrivals in that period's year, times the operator's
// early-booking payment percentage.

#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbLookup.h"

#include <QDate>
#include <QList>

// The enabled, classic (not online) operators, as the list shows them.
QList<TLookupEntry> ReadEarlyBookingOperators(DbConnection& db);
// The operator's early_book_payment (whole percent); 0 for an unknown operator.
int ReadEarlyBookingPercent(DbConnection& db, int touroperId);

struct TEarlyBookingSums {
  Money Bookings;    // sum of booking_total
  Money Commission;  // sum of the bookings' commission amounts
  Money Net() const { return Bookings - Commission; }
};
// The operator's bookings of status 0 or 2 booked on or before periodEnd and arriving in its year.
TEarlyBookingSums ReadEarlyBookingSums(DbConnection& db, int touroperId, const QDate& periodEnd);

// net x percent / 100 to four decimals, halves to even.
Money EarlyBookingDeposit(Money net, int percent);

// Over every listed operator: the net of all their bookings and the sum of each one's deposit.
struct TEarlyBookingTotal {
  Money Net;
  Money Deposits;
};
TEarlyBookingTotal ReadEarlyBookingTotal(DbConnection& db, const QDate& periodEnd);
