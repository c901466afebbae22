/*
 * Decides whether and on which days a booking can be split by a room move, and stores the split.
 * CheckBreak and BreakDates work on a booking in memory; WriteBreak runs both again on the row it
 * has locked, so a change made since the date was picked is caught before writing.
 */
#include "bookings/BookingBreak.h"

#include "data/RecordIO.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

TBreakCheck CheckBreak(const TBooking& b) {
  TBreakCheck c;
  if (b.booking_status == bsCheckedOut || b.booking_status == bsNoShow)
    c.messages << QStringLiteral("Έχει γίνει ίδη η άφιξη!");
  // A single night leaves no day between arrival and departure to break on, so the remaining
  // checks are skipped.
  if (b.arrival.daysTo(b.departure) == 1) {
    c.oneNight = true;
    return c;
  }
  if (b.booking_status == bsUnallocated) c.messages << QStringLiteral("Η κράτηση είναι Unallocated!");
  if (HasRoomMove(b)) c.messages << QStringLiteral("Η κράτηση είναι ίδη σπασμένη!");
  if (b.booking_locked) c.messages << QStringLiteral("Η κράτηση είναι κλειδωμένη!");
  return c;
}

// With arrival on the 10th and departure on the 13th the dates are the 11th and 12th. Once checked
// in, past days drop out: on the 12th only the 12th is left, from the 13th on none.
QList<QDate> BreakDates(const TBooking& b, const QDate& today) {
  QDate first = b.arrival.addDays(1);
  if (b.booking_status == bsCheckedIn) first = today == b.arrival ? today.addDays(1) : today;
  QList<QDate> dates;
  for (QDate d = first; d < b.departure; d = d.addDays(1)) dates << d;
  return dates;
}

TBreakOutcome WriteBreak(DbConnection& db, int bookingId, const QDate& date, const QDate& today) {
  TBreakOutcome outcome = TBreakOutcome::Written;
  RunInTransaction(db, [&] {
    DbQuery read(db, QStringLiteral("SELECT * FROM bookings WHERE booking_id = :booking_id FOR UPDATE"));
    read.setInt(QStringLiteral("booking_id"), bookingId);
    read.open();
    if (read.isEmpty()) {
      outcome = TBreakOutcome::Refused;
      return;
    }
    TBooking b;
    ReadBooking(read, b);
    const TBreakCheck check = CheckBreak(b);
    if (check.refused()) {
      outcome = TBreakOutcome::Refused;
      return;
    }
    if (!BreakDates(b, today).contains(date)) {
      outcome = TBreakOutcome::BadDate;
      return;
    }
    DbQuery write(db, QStringLiteral("UPDATE bookings SET break_date = :break_date, "
                                     "break_room_number = :break_room_number WHERE booking_id = :booking_id;"));
    write.setDate(QStringLiteral("break_date"), date);
    // The break room starts as the booking's present room, so the stored move names no other room
    // yet.
    write.setText(QStringLiteral("break_room_number"), b.room_number);
    write.setInt(QStringLiteral("booking_id"), bookingId);
    write.execute();
  });
  return outcome;
}
