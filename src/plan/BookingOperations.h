#pragma once
// The writing operations on one booking (or a group, or the list's rows) that the bookings list
// and the plan share. Each runs fixed statements with bound values; what asks the user, what is
// refused and which lock is held is decided by the callers from the rules table (BookingRules.h).
// Those that change several tables run in one transaction.

#include "common/BookingRecord.h"
#include "data/Locks.h"
#include "plan/BookingRules.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The booking's lock row, taken at construction (a refusal shows the holder: ok() is false) and
// released when the guard ends, also when an error ends the operation.
class TBookingLock {
public:
  TBookingLock(DbConnection& db, int bookingId);
  ~TBookingLock();
  TBookingLock(const TBookingLock&) = delete;
  TBookingLock& operator=(const TBookingLock&) = delete;
  bool ok() const { return held_; }

private:
  TRecordLocks locks_;
  int bookingId_;
  bool held_ = false;
};

// The lock pattern of a rule for the booking: true when the operation may go on. Held takes the
// lock into guard (which the caller keeps for the operation's run).
bool PassLockPattern(DbConnection& db, TLockPattern pattern, int bookingId, std::optional<TBookingLock>& guard);

// The booking read fresh by its id; false when it is gone.
bool ReadBookingById(DbConnection& db, int bookingId, TBooking& booking);

void SetBookingStatus(DbConnection& db, int bookingId, int status);
void SetBookingLocked(DbConnection& db, int bookingId, bool locked);
// No show: status 5, no room, no room move.
void MarkNoShow(DbConnection& db, int bookingId);
// Unallocated, unlocked, without room, cancellation date or room move.
void ResetToUnallocated(DbConnection& db, int bookingId);
// Checks the booking's room out (the guests become former guests) and, only when that
// succeeded, resets the booking to unallocated. A failure was shown by the check-out; false.
bool CheckOutAndUnallocate(DbConnection& db, const TBooking& booking);
// Removes the room move: the booking is in its first room for the whole stay again.
void RemoveRoomMove(DbConnection& db, int bookingId);
// The plain undo of a room move: the booking, read again, is in its first room for the whole stay
// again when that room (of roomTypeId) is free for the nights from the move on, or the move was
// into the same room. Checked and written in one transaction, the first room claimed for those
// nights (ClaimRooms), so that a booking another workstation stores in it meanwhile refuses the
// undo. Returns MsgUndoRoomMoveRefused, or the error, or empty text when the move is undone.
QString UndoRoomMove(DbConnection& db, int bookingId, int roomTypeId);
inline const QString MsgUndoRoomMoveRefused = QStringLiteral("Η αναίρεση είναι αδύνατη!");

// Cancels the booking at when: no room, no room move date or room, status 4. The list keeps
// break_done as it is, the plan clears it.
void CancelBooking(DbConnection& db, int bookingId, const QDateTime& when, TOpCaller caller);
// The list's cancellation of one booking under its lock; false when the lock was refused.
bool CancelBookingLocked(DbConnection& db, int bookingId, const QDateTime& when);
// The bookings of the number arriving in the year that a cancellation accepts (not in house,
// not departed, not archived by an early departure), in id order.
QList<int> CancellableGroupMembers(DbConnection& db, const QString& bookingNumber, int year);

// Deletes the booking. A booking in house also empties its room (when the room still holds it)
// and deletes that room's housekeeping and charges rows; from the plan, a departed one (status 3,
// or unallocated with former guests) takes its former-guests row along. All in one transaction:
// an error rolls the whole deletion back and is returned as the message to show (empty text when
// it was done): MsgDeleteFailed and the error, or only the error when the commit is in doubt.
QString DeleteBooking(DbConnection& db, const TBooking& booking, TOpCaller caller);
inline const QString MsgDeleteFailed = QStringLiteral("Η διαγραφή της κράτησης ΔΕΝ έγινε!\n");
// A departed booking for the plan's deletion: its former-guests row goes with it.
bool IsDepartedBooking(const TBooking& booking);
// Deletes the cancelled bookings arriving in the year; rows deleted.
int DeleteCancelledOfYear(DbConnection& db, int year);

// Every booking of the number arriving in the booking's year goes to the other hotel: 2 when
// the booking is of hotel 1, else 1.
void MoveGroupToOtherHotel(DbConnection& db, const TBooking& booking);

// The bulk pay-off of the rows shown: kind 0 clears every payment, 1 (card) or 2 (bank
// transfer) pays each booking's booking_total off today. One transaction.
void BulkPayOff(DbConnection& db, const QList<int>& bookingIds, int kind, const QDate& today = Today());

// The amount the pay-off dialog starts from: the list's larger sum, the plan's booking_total.
Money PayOffTotal(const TBooking& booking, TOpCaller caller);
// Stores the nine payment values of edited (read as asRead).
void StorePayments(DbConnection& db, const TBooking& asRead, const TBooking& edited);

// Stores a room chosen for the booking (the room choice dialog writes nothing). allocate: the
// booking becomes allocated and unlocked; secondPart: only the room after its room move changes
// (the booked type stays); otherwise room_number and the booked type. In one transaction the
// room is claimed for the part's nights (ClaimRooms, the booking left out), so a room taken by
// another workstation since the dialog listed it is refused. Returns the refusal
// (RoomTakenMessage) or error (empty when stored).
QString StoreRoomChoice(DbConnection& db, const TBooking& asRead, const QString& room, const QString& bookedTypeName,
                        int bookedTypeRank, bool secondPart, bool allocate);
