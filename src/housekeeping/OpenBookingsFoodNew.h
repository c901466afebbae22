#pragma once
// Board periods sold during a stay, for the bookings list and the meals report.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>

class QWidget;

// What the board-period dialog shows of the booking.
struct TBoardPeriodBooking {
  int BookingId = 0;
  QString BookingNumber;  // ≤ 60
  QString RoomNumber;     // ≤ 16
  QDate Arrival;
  QDate Departure;
  int Pax = 0;
  int Inf = 0;
};

// The new-period dialog ("Εισαγωγή διατροφής"), shown modally; it stores the period itself. True
// when a period was saved.
bool OpenBookingsFoodNew(QWidget* owner, DbConnection& db, const TBoardPeriodBooking& booking);

// The same for a booking by its key, read fresh: only a booking in house gets board; for any
// other (or a key that no booking has) nothing opens and false is returned.
bool OpenBookingsFoodNewOfBooking(QWidget* owner, DbConnection& db, int bookingId);

// The board periods window ("Διατροφή"), shown modally. True when a period was saved or deleted
// while it was open (the meals report then calculates again).
bool OpenBoardView(QWidget* owner, DbConnection& db);
