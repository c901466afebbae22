/*
 * Carries out the changes to booking rows that the bookings list and the plan ask for, from status
 * and cancellation to deletion, room changes and payments. Short helpers such as MarkNoShow and
 * RemoveRoomMove only run their statement, so a caller who needs a lock or a transaction must
 * provide it; larger operations open their own. Where a booking gets a room, the room is claimed
 * before the booking is written, in the same transaction. Errors leave as DbError, or as a text to
 * show where a function returns QString, with empty text meaning success.
 */
#include "plan/BookingOperations.h"

#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/RoomRecord.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "common/UserSettings.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/OpenGuests.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

namespace {
const QString Bookings = QStringLiteral("bookings");

// The statement must have booking_id as its only placeholder. A booking that is gone raises no
// error here: no row matches, and the row count is not passed on.
void RunForBooking(DbConnection& db, const QString& sql, int bookingId) {
  DbQuery q(db, sql);
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.execute();
}
}  // namespace

TBookingLock::TBookingLock(DbConnection& db, int bookingId) : locks_(db, CurrentUserName), bookingId_(bookingId) {
  // The answer is kept so that the destructor releases only a lock that this guard took; after a
  // refusal the other holder's lock is left alone.
  held_ = locks_.LockRecord(Bookings, bookingId, QString());
}

TBookingLock::~TBookingLock() {
  if (!held_) return;
  // An exception leaving a destructor would end the program, above all while another error is
  // already unwinding, so nothing may get out of here.
  try {
    locks_.UnlockRecord(Bookings, bookingId_, QString());
  } catch (...) {
    // A release the link refused is done by the connection once the link is back.
  }
}

// Checked only looks at the lock and leaves guard empty. Held fills guard even when the lock is
// refused, so the return value, not the presence of a guard, tells whether to go on.
bool PassLockPattern(DbConnection& db, TLockPattern pattern, int bookingId, std::optional<TBookingLock>& guard) {
  switch (pattern) {
    case TLockPattern::None: return true;
    case TLockPattern::Checked:
      return !TRecordLocks(db, CurrentUserName).IsRecordLocked(Bookings, bookingId, QString());
    case TLockPattern::Held: guard.emplace(db, bookingId); return guard->ok();
  }
  return false;
}

bool ReadBookingById(DbConnection& db, int bookingId, TBooking& booking) {
  return ReadRecordByKey(db, BookingTable(), bookingId, booking);
}

void SetBookingStatus(DbConnection& db, int bookingId, int status) {
  DbQuery q(db, QStringLiteral("UPDATE bookings SET booking_status = :booking_status WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_status"), status);
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.execute();
}

void SetBookingLocked(DbConnection& db, int bookingId, bool locked) {
  RunForBooking(db,
                locked ? QStringLiteral("UPDATE bookings SET booking_locked = 1 WHERE booking_id = :booking_id")
                       : QStringLiteral("UPDATE bookings SET booking_locked = 0 WHERE booking_id = :booking_id"),
                bookingId);
}

// Unlike ResetToUnallocated, this leaves booking_locked, cancel_date and break_done as they are.
// The status is a text macro joined to the literal by the compiler, whereas SqlDayZero is joined
// at run time.
void MarkNoShow(DbConnection& db, int bookingId) {
  RunForBooking(db,
                QStringLiteral("UPDATE bookings SET room_number = '', booking_status = " SQL_BS_NO_SHOW ", "
                               "break_date = ") +
                    SqlDayZero + QStringLiteral(", break_room_number = '' WHERE booking_id = :booking_id"),
                bookingId);
}

void ResetToUnallocated(DbConnection& db, int bookingId) {
  WriteUnderLock(db, {TRecordLock::Booking(bookingId)}, [&] {
    RunForBooking(
        db,
        QStringLiteral("UPDATE bookings SET booking_locked = 0, cancel_date = 0, room_number = '', "
                       "booking_status = " SQL_BS_UNALLOCATED ", break_status = " SQL_BS_ALLOCATED ", break_date = ") +
            SqlDayZero +
            QStringLiteral(", "
                           "break_room_number = '', break_done = 0 WHERE booking_id = :booking_id"),
        bookingId);
  });
}

bool CheckOutAndUnallocate(DbConnection& db, const TBooking& booking) {
  TRoom room;
  if (!ReadRoomByNumber(db, PresentRoom(booking), room)) {
    Dialogs().message(QStringLiteral("Το δωμάτιο ") + PresentRoom(booking) + QStringLiteral(" δεν υπάρχει!"),
                      TMsgKind::Error);
    return false;
  }
  // The check-out goes first because the reset empties the booking's room: when the check-out
  // fails, the booking must keep its room and status.
  if (!CheckOutRoom(db, room)) return false;
  ResetToUnallocated(db, booking.booking_id);
  return true;
}

void RemoveRoomMove(DbConnection& db, int bookingId) {
  RunForBooking(db,
                QStringLiteral("UPDATE bookings SET break_date = ") + SqlDayZero +
                    QStringLiteral(", break_room_number = '', "
                                   "break_done = 0 WHERE booking_id = :booking_id"),
                bookingId);
}

// room_number is the room before the move and break_room_number the one after it. For a stay in
// 101 that moves to 205 on 5 June and departs on 10 June, the undo claims 101 from 5 to 10 June,
// then clears the move, which leaves 101 for the whole stay.
QString UndoRoomMove(DbConnection& db, int bookingId, int roomTypeId) {
  const QString changed = QStringLiteral("Η κράτηση άλλαξε ή διαγράφηκε στο μεταξύ.");
  // Set when the room is the reason for the failure. TryInTransaction hands back every failure as
  // a DbError, so this flag is what selects the fixed refusal text at the end.
  bool refused = false;
  const std::optional<DbError> failed = TryInTransaction(db, [&] {
    // The room is claimed before the booking's row is held: every writer locks rooms first, so
    // the other order would deadlock with a new booking of the room. The row read again under
    // its lock must still have the move that was claimed for.
    TBooking b;
    if (!ReadBookingById(db, bookingId, b)) throw DbError(changed);
    // A move into the same room needs no claim or search, since the booking already has that room
    // for those nights.
    const bool otherRoom = HasRoomMove(b) && b.room_number != b.break_room_number;
    if (otherRoom) {
      try {
        ClaimRooms(db, {TRoomNights{b.room_number, b.break_date, b.departure}}, {b.booking_id});
      } catch (const RoomTakenError&) {
        refused = true;
        throw;
      }
    }
    // FOR UPDATE keeps the row from being changed by others until the transaction ends, so the
    // comparison below still holds when the move is removed.
    DbQuery q(db, QStringLiteral("SELECT * FROM bookings WHERE booking_id = :booking_id FOR UPDATE"));
    q.setInt(QStringLiteral("booking_id"), bookingId);
    q.open();
    if (q.isEmpty()) throw DbError(changed);
    TBooking held;
    ReadRecord(q, BookingTable(), held);
    // These four values decided which room and nights were claimed. If one of them changed between
    // the two reads, the claim fits another stay, and the throw rolls everything back.
    if (held.room_number != b.room_number || held.break_room_number != b.break_room_number ||
        held.break_date != b.break_date || held.departure != b.departure)
      throw DbError(changed);
    // The claim saw every booking; the search adds the room's type and its being in service.
    if (otherRoom && !IsRoomAvailable(db, roomTypeId, b.room_number, b.break_date, b.departure)) {
      refused = true;
      throw DbError(MsgUndoRoomMoveRefused);
    }
    RemoveRoomMove(db, bookingId);
  });
  if (refused) return MsgUndoRoomMoveRefused;
  return failed ? failed->text() : QString();
}

// The two statements differ only in break_done, which the plan's version also clears. Both empty
// the room and the move, so the nights are free for other bookings.
void CancelBooking(DbConnection& db, int bookingId, const QDateTime& when, TOpCaller caller) {
  DbQuery q(db, caller == TOpCaller::List
                    ? QStringLiteral("UPDATE bookings SET cancel_date = :cancel_date, room_number = '', "
                                     "booking_status = " SQL_BS_CANCELLED ", break_date = ") +
                          SqlDayZero +
                          QStringLiteral(", break_room_number = '' "
                                         "WHERE booking_id = :booking_id")
                    : QStringLiteral("UPDATE bookings SET cancel_date = :cancel_date, room_number = '', "
                                     "booking_status = " SQL_BS_CANCELLED ", break_date = ") +
                          SqlDayZero +
                          QStringLiteral(", break_room_number = '', "
                                         "break_done = 0 WHERE booking_id = :booking_id"));
  q.setDateTime(QStringLiteral("cancel_date"), when);
  q.setInt(QStringLiteral("booking_id"), bookingId);
  WriteUnderLock(db, {TRecordLock::Booking(bookingId)}, [&] { q.execute(); });
}

bool CancelBookingLocked(DbConnection& db, int bookingId, const QDateTime& when) {
  // The guard has to live until the cancellation is written. It is released on return, and also
  // when CancelBooking throws, in which case the error goes on to the caller.
  TBookingLock lock(db, bookingId);
  if (!lock.ok()) return false;
  CancelBooking(db, bookingId, when, TOpCaller::List);
  return true;
}

QList<int> CancellableGroupMembers(DbConnection& db, const QString& bookingNumber, int year) {
  // The second argument of SqlInYear names the placeholder that is bound below, so the two names
  // must stay the same.
  DbQuery q(db, QStringLiteral("SELECT * FROM bookings WHERE (( booking_number = :booking_number ) AND ") +
                    SqlInYear(QStringLiteral("arrival"), QStringLiteral("curr_year")) +
                    QStringLiteral(") ORDER BY booking_id"));
  q.setText(QStringLiteral("booking_number"), bookingNumber);
  q.setInt(QStringLiteral("curr_year"), year);
  q.open();
  QList<int> ids;
  for (q.first(); !q.eof(); q.next()) {
    TBooking b;
    ReadRecord(q, BookingTable(), b);
    // Each row is put to the same rules table as a single cancellation, so a group can be
    // cancelled in part: of three bookings with one refused, two ids come back.
    if (CheckBookingRule(TBookingOp::Cancel, TOpCaller::List, b).allowed) ids << b.booking_id;
  }
  return ids;
}

// The second case is what CheckOutAndUnallocate leaves behind: the status is unallocated again,
// but old_guests_id, which the reset does not touch, still points to the former guests.
bool IsDepartedBooking(const TBooking& b) {
  return b.booking_status == bsCheckedOut || (b.booking_status == bsUnallocated && b.old_guests_id > 0);
}

QString DeleteBooking(DbConnection& db, const TBooking& booking, TOpCaller caller) {
  const std::optional<DbError> failed = TryWriteUnderLock(db, {TRecordLock::Booking(booking.booking_id)}, [&] {
    // Status, room and old_guests_id are taken from the record passed in, not read again, so the
    // caller should pass a freshly read booking.
    if (booking.booking_status == bsCheckedIn) {
      // The room is emptied only while it still holds this booking: another stay in it keeps its
      // guests, housekeeping and charges. Its rows are never looked up by an empty number.
      DbQuery room(db, QStringLiteral("SELECT * FROM rooms WHERE room_number = :room_number FOR UPDATE"));
      // The room row is held by FOR UPDATE, so the check that it still has this booking stays true
      // while it is cleared.
      room.setText(QStringLiteral("room_number"), PresentRoom(booking));
      room.open();
      if (!room.isEmpty() && room.asInt(QStringLiteral("booking_id")) == booking.booking_id &&
          !PresentRoom(booking).isEmpty()) {
        TRoom r;
        ReadRecord(room, RoomTable(), r);
        DbQuery save(db);
        ClearRoom(save, r);
        for (const char* table : SqlDeleteTableValues) {
          DbQuery rows(db, QStringLiteral("DELETE FROM &") + SqlDeleteTableMacro +
                               QStringLiteral(" WHERE room_number = :room_number"));
          // A table name cannot be a bound value, so it is put in as a macro, taken from the fixed
          // list SqlDeleteTableValues; the room number is bound as usual.
          rows.setMacro(QString::fromLatin1(SqlDeleteTableMacro), QString::fromLatin1(table));
          rows.setText(QStringLiteral("room_number"), r.room_number);
          rows.execute();
        }
      }
    }
    RunForBooking(db, QStringLiteral("DELETE FROM bookings WHERE booking_id = :booking_id"), booking.booking_id);
    if (caller == TOpCaller::Plan && IsDepartedBooking(booking)) {
      DbQuery old(db, QStringLiteral("DELETE FROM old_guests WHERE old_guest_id = :old_guest_id"));
      old.setInt(QStringLiteral("old_guest_id"), booking.old_guests_id);
      old.execute();
    }
  });
  return failed ? DbFailureText(MsgDeleteFailed, *failed) : QString();
}

int DeleteCancelledOfYear(DbConnection& db, int year) {
  DbQuery q(db, QStringLiteral("DELETE FROM bookings WHERE ( booking_status = " SQL_BS_CANCELLED " ) AND ") +
                    SqlInYear(QStringLiteral("arrival"), QStringLiteral("saizon")));
  q.setInt(QStringLiteral("saizon"), year);
  return q.execute();
}

// Booking numbers are matched together with the year of arrival, so the same number in another
// season is not touched. All matching rows get one value worked out from b: if b is in hotel 1,
// the whole group ends in hotel 2, including a booking that was there already.
void MoveGroupToOtherHotel(DbConnection& db, const TBooking& b) {
  DbQuery q(db, QStringLiteral("UPDATE bookings SET hotel_id = :hotel_id WHERE ( booking_number = :booking_number ) "
                               "AND ") +
                    SqlInYear(QStringLiteral("arrival"), QStringLiteral("saizon")));
  q.setInt(QStringLiteral("hotel_id"), b.hotel_id == 1 ? 2 : 1);
  q.setText(QStringLiteral("booking_number"), b.booking_number);
  q.setInt(QStringLiteral("saizon"), b.arrival.year());
  WriteUnderLock(db, {TRecordLock::Booking(b.booking_id)}, [&] { q.execute(); });
}

void BulkPayOff(DbConnection& db, const QList<int>& bookingIds, int kind, const QDate& today) {
  // One transaction for the whole list: if the statement for one booking fails, the bookings
  // before it are not changed either.
  RunInTransaction(db, [&] {
    for (int id : bookingIds) {
      if (kind == 0) {
        RunForBooking(db,
                      QStringLiteral("UPDATE bookings SET payoff_1 = 0, payoff_2 = 0, deposit = 0, "
                                     "payoff_1_date = ") +
                          SqlDayZero +
                          QStringLiteral(", payoff_1_type = 0, "
                                         "payoff_2_date = ") +
                          SqlDayZero +
                          QStringLiteral(", payoff_2_type = 0, "
                                         "deposit_date  = ") +
                          SqlDayZero + QStringLiteral(", deposit_type = 0 WHERE booking_id = :booking_id"),
                      id);
        continue;
      }
      // The total is the row's own, read by the statement itself.
      DbQuery q(db, QStringLiteral("UPDATE bookings SET payoff_1 = booking_total, payoff_2 = 0, deposit = 0, "
                                   "payoff_1_date = :payoff_1_date, payoff_1_type = :payoff_1_type "
                                   "WHERE booking_id = :booking_id"));
      q.setDate(QStringLiteral("payoff_1_date"), today);
      // Any kind other than 0 and 1 is stored as a bank transfer. With a booking_total of 500 and
      // a deposit of 100, the row ends with payoff_1 500 and deposit 0, so the full total stands
      // as one payment.
      q.setInt(QStringLiteral("payoff_1_type"), kind == 1 ? ptCard : ptBankTransfer);
      q.setInt(QStringLiteral("booking_id"), id);
      q.execute();
    }
  });
}

// With a total of 1000, commission 150, commission_to_pay 30 and overnight_tax 20, the plan gets
// 1000 and the list 1000 - 150 + 30 + 20 = 900.
Money PayOffTotal(const TBooking& b, TOpCaller caller) {
  if (caller == TOpCaller::Plan) return b.booking_total;
  return b.booking_total - b.commission + b.commission_to_pay + b.overnight_tax;
}

void StorePayments(DbConnection& db, const TBooking& asRead, const TBooking& edited) {
  // Starting from asRead and copying only the payment values means that other differences in
  // edited are not stored. WriteChangedColumns then compares with asRead: if only the deposit went
  // from 0 to 100, only that column is written, and what others changed elsewhere in the row
  // stays.
  TBooking payments = asRead;
  payments.deposit = edited.deposit;
  payments.deposit_date = edited.deposit_date;
  payments.deposit_type = edited.deposit_type;
  payments.payoff_1 = edited.payoff_1;
  payments.payoff_1_date = edited.payoff_1_date;
  payments.payoff_1_type = edited.payoff_1_type;
  payments.payoff_2 = edited.payoff_2;
  payments.payoff_2_date = edited.payoff_2_date;
  payments.payoff_2_type = edited.payoff_2_type;
  WriteUnderLock(db, {TRecordLock::Booking(asRead.booking_id)},
                 [&] { WriteChangedColumns(db, BookingTable(), asRead, payments); });
}

QString StoreRoomChoice(DbConnection& db, const TBooking& asRead, const QString& room, const QString& bookedTypeName,
                        int bookedTypeRank, bool secondPart, bool allocate) {
  const TStayPart part = RoomChoicePeriod(asRead, secondPart && HasRoomMove(asRead));
  // The edits are made on a copy, because asRead is needed unchanged below to tell which columns
  // differ.
  TBooking edited = asRead;
  if (secondPart) {
    edited.break_room_number = room;
  } else {
    edited.room_number = room;
    edited.booked_room_type_name = bookedTypeName;
    edited.booked_room_type_rank = bookedTypeRank;
  }
  if (allocate) {
    edited.booking_locked = false;
    edited.booking_status = bsAllocated;
  }
  const std::optional<DbError> failed = TryWriteUnderLock(db, {TRecordLock::Booking(asRead.booking_id)}, [&] {
    // The booking's own id is left out of the claim, or the nights it already holds in this room
    // would refuse it. The claim comes before the write, in the order of locking that UndoRoomMove
    // also keeps.
    ClaimRooms(db, {TRoomNights{room, part.from, part.to}}, {asRead.booking_id});
    bool found = true;
    WriteChangedColumns(db, BookingTable(), asRead, edited, &found);
    // Throwing inside the transaction undoes the claim too, so no room stays claimed for a booking
    // that could not be written.
    if (!found) throw DbError(QStringLiteral("Η κράτηση άλλαξε ή διαγράφηκε στο μεταξύ."));
  });
  return failed ? failed->text() : QString();
}
