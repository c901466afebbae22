/*
 * Empties a room in house, and moves its guests to the second room of a broken booking. EmptyRoom
 * and MoveBrokenBooking do the database work inside WriteUnderLock and count on the caller to hold
 * the general lock. EmptyRoomAsked and FixBrokenBooking check for guests, take that lock through
 * UnderGeneralLock, call the database half and show its result. A refusal comes back as a value,
 * while an error travels as an exception until UnderGeneralLock turns it into a message.
 */
#include "guests/RoomOperations.h"

#include "common/UserSettings.h"
#include "data/Locks.h"
#include "guests/OpenRoomOperations.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialogs.h"

#include "common/RoomRecord.h"
#include "common/SqlConstants.h"
#include "data/RecordIO.h"
#include "data/RoomMoves.h"
#include "guests/PassportPictures.h"
#include "platform/core/Dates.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace {
// The first guest name alone decides: a room with an empty name_1 counts as empty, whatever its
// other fields hold.
bool IsRoomEmpty(const TRoom& room) { return room.name_1.isEmpty(); }

int Run(DbConnection& db, const QString& sql, const QList<std::pair<QString, QVariant>>& params) {
  DbQuery q(db, sql);
  for (const auto& [name, value] : params) q.setParam(name, value);
  return q.execute();
}

}  // namespace

bool EmptyRoom(DbConnection& db, const QString& roomNumber, bool deleteBooking) {
  bool emptied = false;
  WriteUnderLock(db, {TRecordLock::General()}, [&] {
    TRoom room;
    // Leaving the lambda here writes nothing and leaves emptied false, so a missing room and an
    // empty one look the same to the caller.
    if (!ReadRoomForUpdate(db, roomNumber, room) || IsRoomEmpty(room)) return;
    const int bookingId = room.CurrentBooking.booking_id;
    WriteRoomChanges(db, room, EmptiedRoom(room));
    const QList<std::pair<QString, QVariant>> byRoom{{QStringLiteral("room_number"), roomNumber}};
    // Cleaning rows and charges are found by room number alone, so rows left behind would be taken
    // for those of the next guests.
    Run(db, QStringLiteral("DELETE FROM cleaning WHERE room_number = :room_number;"), byRoom);
    Run(db, QStringLiteral("DELETE FROM charges WHERE room_number = :room_number;"), byRoom);
    const QList<std::pair<QString, QVariant>> byBooking{{QStringLiteral("booking_id"), bookingId}};
    if (deleteBooking) Run(db, QStringLiteral("DELETE FROM bookings WHERE booking_id = :booking_id;"), byBooking);
    else
      Run(db,
          QStringLiteral("UPDATE bookings SET booking_status = " SQL_BS_ALLOCATED " WHERE booking_id = :booking_id;"),
          byBooking);
    emptied = true;
  });
  return emptied;
}

TRoomMove MoveBrokenBooking(DbConnection& db, const QString& roomNumber, const QDateTime& now,
                            const QString& passportsFolder) {
  TRoomMove move;
  move.from = roomNumber;
  QDate arrival;
  WriteUnderLock(db, {TRecordLock::General()}, [&] {
    TRoom a;
    // A room without a rooms row is reported as RoomEmpty too.
    if (!ReadRoomForUpdate(db, roomNumber, a) || IsRoomEmpty(a)) {
      move.outcome = TRoomMoveOutcome::RoomEmpty;
      return;
    }
    const TBooking& booking = a.CurrentBooking;
    if (!HasRoomMove(booking)) {
      move.outcome = TRoomMoveOutcome::NotBroken;
      return;
    }
    // The break date itself is allowed: with a break date of 10 June, 9 June is refused and 10
    // June or any later day goes on.
    if (now.date() < booking.break_date) {
      move.outcome = TRoomMoveOutcome::TooEarly;
      move.message = QStringLiteral("Η αλλαγή δωματίου πρέπει να γίνει στις ") + DateToStr(booking.break_date);
      return;
    }
    // Set before the target is checked, so TargetMissing and TargetOccupied also tell the caller
    // which room was meant; the earlier refusals leave it empty.
    move.to = booking.break_room_number;
    TRoom b;
    if (!ReadRoomForUpdate(db, move.to, b)) {
      move.outcome = TRoomMoveOutcome::TargetMissing;
      move.message = QStringLiteral("Το δωμάτιο %1 δεν υπάρχει!").arg(move.to);
      return;
    }
    if (RoomIsTaken(b)) {
      move.outcome = TRoomMoveOutcome::TargetOccupied;
      move.message = QStringLiteral("To δωμάτιο %1 δεν είναι άδειο!").arg(move.to);
      return;
    }
    WriteRoomChanges(db, a, EmptiedRoom(a));
    // The guests come from a, the record as it was read, and not from the emptied copy written
    // just above.
    WriteRoomChanges(db, b, WithGuestsOf(b, a));
    // Zero rows is an error only if break_done was not yet set, since an update that changes no
    // value can also count 0. The throw leaves the lambda, so both room writes above are undone
    // with it.
    if (Run(db, QStringLiteral("UPDATE bookings SET break_done = 1 WHERE booking_id = :booking_id"),
            {{QStringLiteral("booking_id"), a.booking_id}}) == 0 &&
        !booking.break_done)
      throw DbError(QStringLiteral("Η κράτηση του δωματίου ") + roomNumber + QStringLiteral(" δεν υπάρχει!"));
    MoveRoomRows(db, roomNumber, move.to, now.date(), true);
    // Copied out because the room record ends with the lambda, while the picture renaming below
    // still needs the arrival date.
    arrival = booking.arrival;
    move.outcome = TRoomMoveOutcome::Moved;
  });
  // Renamed files do not roll back with a transaction, so the pictures wait until the move is
  // committed and are left alone after a refusal.
  if (move.outcome == TRoomMoveOutcome::Moved) {
    const TPictureRenames renames = RenamePassportPictures(passportsFolder, arrival, move.from, move.to);
    move.renamedPictures = renames.renamed;
    move.keptPictures = renames.kept;
  }
  return move;
}

namespace {
// A first look without the lock, so that no question or lock is spent on an empty room. The answer
// can be out of date by the time the lock is held, which is why the database half checks again.
bool RoomHasGuests(DbConnection& db, const QString& roomNumber) {
  DbQuery q(db, QStringLiteral("SELECT name_1 FROM rooms WHERE room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.open();
  return !q.isEmpty() && !q.asText(QStringLiteral("name_1")).isEmpty();
}

// Runs work under the general lock (false when the lock is refused: it says why). An error of
// work is shown once its transaction has rolled back and the lock is released.
template <class Work>
bool UnderGeneralLock(DbConnection& db, Work work) {
  TRecordLocks locks(db, CurrentUserName);
  if (!locks.LockAll()) return false;
  QString error;
  bool done = false;
  try {
    done = work();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  // The unlock is tried after a failed work too, and its own error is shown only when work left
  // none. If only the unlock fails, the message appears but done stays true, because the work
  // itself went through.
  try {
    locks.UnlockAll();
  } catch (const std::exception& e) {
    if (error.isEmpty()) error = QString::fromUtf8(e.what());
  }
  if (!error.isEmpty()) ShowMessage(error);
  return done;
}
}  // namespace

bool EmptyRoomAsked(DbConnection& db, const QString& roomNumber) {
  if (!RoomHasGuests(db, roomNumber)) return false;
  const QString caption = QStringLiteral("Διαγραφή");
  if (Dialogs().question(QStringLiteral("θέλετε να αδειάσετε το δωμάτιο;"), {TMsgButton::Yes, TMsgButton::No},
                         caption) != TMsgButton::Yes)
    return false;
  const TMsgButton alsoBooking = Dialogs().question(QStringLiteral("θέλετε να διαγραφεί και απο τις κρατήσεις;"),
                                                    {TMsgButton::Yes, TMsgButton::No}, caption);
  // Closed without an answer, the question goes back: the room is not emptied either.
  if (alsoBooking == TMsgButton::Cancel) return false;
  // A "No" to the second question still empties the room; the booking then goes back to allocated.
  return UnderGeneralLock(db, [&] { return EmptyRoom(db, roomNumber, alsoBooking == TMsgButton::Yes); });
}

bool FixBrokenBooking(DbConnection& db, const QString& roomNumber) {
  if (!RoomHasGuests(db, roomNumber)) return false;
  // Declared outside the lambda so that its message is shown after the lock is released. If the
  // lock is refused or the work throws, it keeps its empty message and nothing more is shown.
  TRoomMove move;
  const bool moved = UnderGeneralLock(db, [&] {
    move = MoveBrokenBooking(db, roomNumber, Now(), PassportsFolder);
    return move.outcome == TRoomMoveOutcome::Moved;
  });
  if (!move.message.isEmpty()) ShowMessage(move.message);
  if (moved) ShowMessage(QStringLiteral("Ξαναφτιάξιμο των καθαρισμάτων του δωματίου!"));
  return moved;
}
