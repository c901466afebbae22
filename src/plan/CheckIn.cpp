/*
 * Moves allocated bookings into their rooms. CheckInBookings decides which bookings to try, and
 * CheckInBooking carries each one through: read, lock the booking and then the room, read again,
 * ask for payments if due, and store both records together. A group is tested for occupied rooms
 * before its first check-in, but each booking is then stored on its own, so those already done
 * stay checked in when a later one is refused.
 */
#include "plan/CheckIn.h"

#include "common/CodeSets.h"
#include "common/RoomRecord.h"
#include "common/UserSettings.h"
#include "common/SqlConstants.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

namespace {
// The two lock rows of one check-in, released whatever happens after they were taken.
class TCheckInLocks {
public:
  explicit TCheckInLocks(DbConnection& db) : locks_(db, CurrentUserName) {}
  // Releases in the reverse order of taking, and only the locks noted as taken. An exception must
  // not leave a destructor, as it would end the program.
  ~TCheckInLocks() {
    try {
      if (!room_.isNull()) locks_.UnlockRecord(QStringLiteral("guests"), -1, room_);
      if (booking_ >= 0) locks_.UnlockRecord(QStringLiteral("bookings"), booking_, QString());
    } catch (...) {
      // A release the link refused is done by the connection once the link is back.
    }
  }
  // The id is noted only once the lock is granted, so a refused lock, which another desk holds, is
  // not released from here.
  bool booking(int id) {
    if (!locks_.LockRecord(QStringLiteral("bookings"), id, QString())) return false;
    booking_ = id;
    return true;
  }
  bool room(const QString& number) {
    if (!locks_.LockRecord(QStringLiteral("guests"), -1, number)) return false;
    // A null room_ means that no room lock is held, so a null number is stored as a non-null
    // string; otherwise its lock would not be released.
    room_ = number.isNull() ? QStringLiteral("") : number;
    return true;
  }

private:
  TRecordLocks locks_;
  int booking_ = -1;
  QString room_;
};
}  // namespace

bool CheckInBooking(DbConnection& db, int bookingId, const TPaymentsDialog& payments) {
  TBooking booking;
  if (!ReadRecordByKey(db, BookingTable(), bookingId, booking)) return false;
  // Tested before any lock is taken, so a booking that cannot be checked in does not hold up other
  // desks; the test is repeated under the locks.
  if (booking.booking_status != bsAllocated) return false;
  TCheckInLocks locks(db);
  if (!locks.booking(bookingId)) return false;
  if (!locks.room(booking.room_number)) return false;
  // Both read again under the locks: what another desk changed before them counts.
  if (!ReadRecordByKey(db, BookingTable(), bookingId, booking) || booking.booking_status != bsAllocated) return false;
  ComputeBookingTotals(booking);
  TRoom room;
  if (!ReadRecordByKey(db, RoomTable(), booking.room_number, room)) {
    Dialogs().message(QStringLiteral("Το δωμάτιο ") + booking.room_number + QStringLiteral(" δεν υπάρχει!"));
    return false;
  }
  // A booking_id of -1 marks an empty room.
  if (room.booking_id != -1) {
    Dialogs().message(QStringLiteral("Το δωμάτίο δεν είναι άδειο!"));
    return false;
  }
  // The copy is taken before the dialog, so the payments it enters in the booking count as changes
  // and are stored together with the new status.
  const TBooking bookingAsRead = booking;
  if (booking.BalanceDue > Money() && booking.voucher_type == vtReceipt) {
    // The amount handed over includes the stay tax: a total of 300 and a tax of 12 give 312. On a
    // cancel nothing has been written, and the locks go with the return.
    if (!payments(booking, booking.booking_total + booking.overnight_tax)) return false;
  }
  booking.booking_status = bsCheckedIn;
  booking.booking_locked = false;
  const TRoom roomAsRead = room;
  room.wake_up = DayZeroTime();
  room.name_1 = booking.name_1;
  room.name_2 = booking.name_2;
  room.name_3 = booking.name_3;
  room.name_4 = booking.name_4;
  // From here on the room counts as occupied, and the test against -1 refuses the next check-in
  // into it.
  room.booking_id = booking.booking_id;
  // The payments dialog may have stood open for long: both locks must still be this desk's.
  WriteUnderLock(db, {TRecordLock::Booking(bookingId), TRecordLock{QStringLiteral("guests"), -1, booking.room_number}},
                 [&] {
                   WriteChangedColumns(db, BookingTable(), bookingAsRead, booking);
                   WriteChangedColumns(db, RoomTable(), roomAsRead, room);
                 });
  return true;
}

int CheckInBookings(DbConnection& db, int bookingId, TCheckInScope scope, const TPaymentsDialog& payments,
                    const QDate& today) {
  TBooking selected;
  if (!ReadRecordByKey(db, BookingTable(), bookingId, selected)) return 0;
  // A later arrival ends both scopes without a message.
  if (selected.arrival > today) return 0;
  if (scope == TCheckInScope::Booking) {
    if (selected.booking_status != bsAllocated) {
      Dialogs().message(QStringLiteral("Η κράτηση δεν είναι Allocated!"));
      return 0;
    }
    return CheckInBooking(db, bookingId, payments) ? 1 : 0;
  }
  DbQuery group(
      db, QStringLiteral(
              "SELECT bookings.booking_id, bookings.room_number, rooms.name_1 AS room_guest "
              "FROM bookings LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
              "WHERE bookings.booking_number = :booking_number AND bookings.booking_status = " SQL_BS_ALLOCATED " "
              "AND bookings.arrival <= :arrival_date ORDER BY bookings.room_number"));
  group.setText(QStringLiteral("booking_number"), selected.booking_number);
  group.setDate(QStringLiteral("arrival_date"), today);
  group.open();
  int occupied = 0;
  // A room counts as occupied when it has a first guest name. A booking without a room number, or
  // whose room has no record, is not counted here and is left to CheckInBooking.
  for (group.first(); !group.eof(); group.next())
    if (!group.asText(QStringLiteral("room_number")).isEmpty() && !group.asText(QStringLiteral("room_guest")).isEmpty())
      ++occupied;
  if (occupied > 0) {
    Dialogs().message(QString::number(occupied) + QStringLiteral(" δωμάτια έχουν πελάτες μέσα!"));
    return 0;
  }
  int done = 0;
  // The rows were read before any lock, so CheckInBooking tests each booking again. A refusal or a
  // cancelled payment skips that booking only, and the loop goes on.
  for (group.first(); !group.eof(); group.next())
    if (CheckInBooking(db, int(group.asInt(QStringLiteral("booking_id"))), payments)) ++done;
  return done;
}
