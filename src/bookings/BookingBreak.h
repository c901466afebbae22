#pragma once
// A room move at a date ("Σπάσιμο"): from the chosen date on the booking has a second part,
// which starts in the booking's present room; the user then places it in another room with the
// room choice on the second part of the plan bar.

#include "common/BookingRecord.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QList>
#include <QStringList>

// What the checks before the dialog found.
struct TBreakCheck {
  QStringList messages;   // to show, in this order; the dialog is not opened when there is one
  bool oneNight = false;  // a one-night stay: the dialog shows nothing to choose
  bool refused() const { return !messages.isEmpty(); }
};

// The checks, in order: checked out or no show, a one-night stay (which ends the checks),
// unallocated, already broken, locked. A booking can fail more than one.
TBreakCheck CheckBreak(const TBooking& booking);

// The dates offered, first to last: from the day after the arrival (a checked-in booking: from
// today, or tomorrow on its arrival day) up to the day before the departure.
QList<QDate> BreakDates(const TBooking& booking, const QDate& today);

enum class TBreakOutcome {
  Written,
  Refused,  // the booking as read now fails a check, or it is gone
  BadDate,  // the date is not among the dates offered for the booking as read now
};

// Sets break_date := date and break_room_number := the booking's present room_number, in one
// transaction that first reads the row again (locked) and checks it as the dialog did, so a
// booking changed at another workstation meanwhile is not broken on stale values.
TBreakOutcome WriteBreak(DbConnection& db, int bookingId, const QDate& date, const QDate& today);
