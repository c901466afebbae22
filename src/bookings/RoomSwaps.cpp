#include "bookings/RoomSwaps.h"

#include "data/FreeRooms.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "data/RoomMoves.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

namespace {
// The booking read again, its row held for the transaction; false when it is gone.
bool ReadBookingForUpdate(DbConnection& db, int bookingId, TBooking& booking) {
  DbQuery q(db, QStringLiteral("SELECT * FROM bookings WHERE booking_id = :booking_id FOR UPDATE"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  if (q.isEmpty()) return false;
  ReadBooking(q, booking);
  return true;
}

void SetStatus(DbConnection& db, int bookingId, int status) {
  DbQuery q(db, QStringLiteral("UPDATE bookings SET booking_status = :booking_status WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_status"), status);
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.execute();
}

// The booking takes room in place of the room its side gave up, with its status back.
void GiveRoom(DbConnection& db, int bookingId, int status, bool breakPart, const QString& room) {
  DbQuery q(db, breakPart ? QStringLiteral("UPDATE bookings SET booking_status = :booking_status, "
                                           "break_room_number = :room_number WHERE booking_id = :booking_id")
                          : QStringLiteral("UPDATE bookings SET booking_status = :booking_status, "
                                           "room_number = :room_number WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_status"), status);
  q.setText(QStringLiteral("room_number"), room);
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.execute();
}

// Each room is claimed for the other side's nights, both bookings left out: false when a booking
// holds one of them on such a night, also one that another workstation stored a moment ago.
bool ClaimEachOthersRoom(DbConnection& db, const TSwapSide& a, const TSwapSide& b, int firstId, int secondId) {
  try {
    ClaimRooms(db, {TRoomNights{a.room, b.from, b.to}, TRoomNights{b.room, a.from, a.to}}, {firstId, secondId});
  } catch (const RoomTakenError&) {
    return false;  // the caller's guard rolls back
  }
  return true;
}

// Both set aside, each room must be free for the other side's nights.
bool BothFree(DbConnection& db, int roomTypeId, const TSwapSide& a, const TSwapSide& b) {
  return IsRoomAvailable(db, roomTypeId, a.room, b.from, b.to) && IsRoomAvailable(db, roomTypeId, b.room, a.from, a.to);
}

// The rows of two rooms change places: those of a go to b and those of b to a.
void ExchangeRows(DbConnection& db, const QString& table, const QString& a, const QString& b) {
  // In three steps through a name no room has (an arrows sign before a's number, cut to the
  // column; a control character would not do: the collation ignores it): the server checks a
  // unique key row by row, and a cleaning row of a for a day on which b has one would meet it
  // half way through a single swapping update.
  const QString parked = (QChar(0x21C4) + a).left(16);
  const auto move = [&](const QString& from, const QString& to) {
    DbQuery q(db, QStringLiteral("UPDATE %1 SET room_number = :to_room WHERE room_number = :from_room").arg(table));
    q.setText(QStringLiteral("from_room"), from);
    q.setText(QStringLiteral("to_room"), to);
    q.execute();
  };
  move(a, parked);
  move(b, a);
  move(parked, b);
}
}  // namespace

bool SwapShown(const std::function<TSwapOutcome()>& swap) {
  TSwapOutcome outcome;
  try {
    outcome = swap();
  } catch (const std::exception& e) {
    ShowMessage(QString::fromUtf8(e.what()));
    return false;
  }
  if (outcome == TSwapOutcome::SameRoom) ShowMessage(MsgSameRoom);
  if (outcome == TSwapOutcome::Refused) ShowMessage(MsgSwapRefused);
  if (outcome == TSwapOutcome::Changed) ShowMessage(MsgSwapChanged);
  return outcome == TSwapOutcome::Swapped;
}

TSwapSide FirstSwapSide(const TBooking& b, bool secondPart) {
  if (secondPart) return {b.break_room_number, b.break_date, b.departure, true};
  return {b.room_number, b.arrival, b.departure, false};
}

TSwapSide ChosenSwapSide(const TBooking& b, bool secondHalf) {
  if (!HasRoomMove(b)) return {b.room_number, b.arrival, b.departure, false};
  if (secondHalf) return {b.break_room_number, b.break_date, b.departure, true};
  return {b.room_number, b.arrival, b.break_date, false};
}

TSwapSide CheckedInSwapSide(const TBooking& b, const QString& presentRoom) {
  if (HasRoomMove(b) && b.break_done) return {b.break_room_number, b.break_date, b.departure, true};
  if (HasRoomMove(b)) return {presentRoom, b.arrival, b.break_date, false};
  return {presentRoom, b.arrival, b.departure, false};
}

TSwapOutcome SwapAllocatedRooms(DbConnection& db, int roomTypeId, int firstId, bool firstSecondPart, int secondId,
                                bool secondHalf, const QString& firstRoomSeen, const QString& secondRoomSeen) {
  TDbTransaction tx(db);
  TBooking first, second;
  if (!ReadBookingForUpdate(db, firstId, first) || !ReadBookingForUpdate(db, secondId, second))
    return TSwapOutcome::Refused;
  for (const TBooking* b : {&first, &second})
    if ((b->booking_status != bsAllocated && b->booking_status != bsUnconfirmed) || b->booking_locked)
      return TSwapOutcome::Refused;
  const TSwapSide a = FirstSwapSide(first, firstSecondPart);
  const TSwapSide b = ChosenSwapSide(second, secondHalf);
  if ((!firstRoomSeen.isEmpty() && a.room != firstRoomSeen) || (!secondRoomSeen.isEmpty() && b.room != secondRoomSeen))
    return TSwapOutcome::Changed;
  if (a.room == b.room) return TSwapOutcome::SameRoom;
  if (a.room.isEmpty() || b.room.isEmpty()) return TSwapOutcome::Refused;
  if (!ClaimEachOthersRoom(db, a, b, firstId, secondId)) return TSwapOutcome::Refused;
  SetStatus(db, firstId, bsUnallocated);
  SetStatus(db, secondId, bsUnallocated);
  if (!BothFree(db, roomTypeId, a, b)) return TSwapOutcome::Refused;  // the guard rolls back
  GiveRoom(db, firstId, first.booking_status, a.breakPart, b.room);
  // The same booking on both sides (its two halves) keeps the status read once.
  GiveRoom(db, secondId, second.booking_status, b.breakPart, a.room);
  tx.commit();
  return TSwapOutcome::Swapped;
}

TSwapOutcome SwapCheckedInRooms(DbConnection& db, int roomTypeId, const QString& roomA, const QString& roomB,
                                int bookingSeenInA) {
  if (roomA == roomB) return TSwapOutcome::SameRoom;
  TDbTransaction tx(db);
  TRoom ra, rb;
  // The rooms' rows are locked in room order, the order of ClaimRooms, so that this exchange and
  // another workstation's claim of the same two rooms never wait on each other crosswise.
  const bool aFirst = roomA.compare(roomB, Qt::CaseInsensitive) < 0;
  if (!ReadRoomForUpdate(db, aFirst ? roomA : roomB, aFirst ? ra : rb) ||
      !ReadRoomForUpdate(db, aFirst ? roomB : roomA, aFirst ? rb : ra))
    return TSwapOutcome::Refused;
  if (bookingSeenInA > 0 && ra.booking_id != bookingSeenInA) return TSwapOutcome::Changed;
  if (ra.booking_id < 0 || rb.booking_id < 0 || ra.booking_id == rb.booking_id) return TSwapOutcome::Refused;
  TBooking ba, bb;
  if (!ReadBookingForUpdate(db, ra.booking_id, ba) || !ReadBookingForUpdate(db, rb.booking_id, bb))
    return TSwapOutcome::Refused;
  if (ba.booking_status != bsCheckedIn || bb.booking_status != bsCheckedIn) return TSwapOutcome::Refused;
  const TSwapSide a = CheckedInSwapSide(ba, ra.room_number);
  const TSwapSide b = CheckedInSwapSide(bb, rb.room_number);
  // The side's room is the room its guests are in; a booking whose rooms say otherwise is not
  // exchanged (its room record and its booking disagree).
  if (a.room != ra.room_number || b.room != rb.room_number) return TSwapOutcome::Refused;
  if (!ClaimEachOthersRoom(db, a, b, ba.booking_id, bb.booking_id)) return TSwapOutcome::Refused;
  SetStatus(db, ba.booking_id, bsUnallocated);
  SetStatus(db, bb.booking_id, bsUnallocated);
  if (!BothFree(db, roomTypeId, a, b)) return TSwapOutcome::Refused;
  GiveRoom(db, ba.booking_id, bsCheckedIn, a.breakPart, b.room);
  GiveRoom(db, bb.booking_id, bsCheckedIn, b.breakPart, a.room);
  WriteRoomChanges(db, ra, WithGuestsOf(ra, rb));
  WriteRoomChanges(db, rb, WithGuestsOf(rb, ra));
  // The guests' cleaning plan and charges go with them, as in a move to an empty room.
  ExchangeRows(db, QStringLiteral("cleaning"), ra.room_number, rb.room_number);
  ExchangeRows(db, QStringLiteral("charges"), ra.room_number, rb.room_number);
  tx.commit();
  return TSwapOutcome::Swapped;
}

TNights MoveNights(const TBooking& b, bool secondPart) {
  if (secondPart) return {b.break_date, b.departure};
  if (HasRoomMove(b)) return {b.arrival, b.break_date};
  return {b.arrival, b.departure};
}

TMoveResult MoveGuestsInHouse(DbConnection& db, const TGuestsMove& m, const QDate& today) {
  TMoveResult result;
  if (m.toRoom.isEmpty()) return result;
  TDbTransaction tx(db);
  bool moved = false;
  // The bookings list moves the guests under the booking's lock: it must still be this desk's.
  WriteUnderLock(db, {TRecordLock::Booking(m.bookingId)}, [&] {
    TRoom to;
    if (!ReadRoomForUpdate(db, m.toRoom, to)) {
      result.outcome = TMoveOutcome::TargetMissing;
      result.message = QStringLiteral("Το δωμάτιο %1 δεν υπάρχει!").arg(m.toRoom);
      return;
    }
    if (RoomIsTaken(to)) {
      result.outcome = TMoveOutcome::TargetOccupied;
      result.message = MsgTargetNotEmpty;
      return;
    }
    TRoom from;
    TBooking booking;
    if (!ReadRoomForUpdate(db, m.fromRoom, from) || from.booking_id != m.bookingId ||
        !ReadBookingForUpdate(db, m.bookingId, booking) || booking.booking_status != bsCheckedIn) {
      result.outcome = TMoveOutcome::NotInHouse;
      result.message = QStringLiteral("Οι πελάτες της κράτησης δεν είναι πια στο δωμάτιο %1!").arg(m.fromRoom);
      return;
    }
    const TNights nights = MoveNights(booking, m.secondPart);
    // The new room is claimed for the nights first (the room of type and in service is checked
    // after): a booking another workstation stored in it a moment ago refuses the move.
    bool claimed = true;
    try {
      ClaimRooms(db, {TRoomNights{m.toRoom, nights.from, nights.to}}, {m.bookingId});
    } catch (const RoomTakenError&) {
      claimed = false;
    }
    if (!claimed || !IsRoomAvailable(db, m.roomTypeId, m.toRoom, nights.from, nights.to)) {
      result.outcome = TMoveOutcome::NotFree;
      result.message = MsgSwapRefused;
      return;
    }
    result.typeName = booking.booked_room_type_name;
    result.typeRank = booking.booked_room_type_rank;
    if (m.storeNewType) {
      DbQuery q(db, QStringLiteral("SELECT room_type_name, rank FROM room_types WHERE room_type_id = :room_type_id"));
      q.setInt(QStringLiteral("room_type_id"), m.roomTypeId);
      q.open();
      result.typeName = q.asText(QStringLiteral("room_type_name"));
      result.typeRank = int(q.asInt(QStringLiteral("rank")));
    }
    WriteRoomChanges(db, from, EmptiedRoom(from));
    if (m.secondPart) {
      DbQuery q(db,
                QStringLiteral("UPDATE bookings SET break_room_number = :room_number WHERE booking_id = :booking_id"));
      q.setText(QStringLiteral("room_number"), m.toRoom);
      q.setInt(QStringLiteral("booking_id"), m.bookingId);
      q.execute();
    } else {
      DbQuery q(db, QStringLiteral("UPDATE bookings SET room_number = :room_number, booked_room_type_name = "
                                   ":booked_room_type_name, booked_room_type_rank = :booked_room_type_rank "
                                   "WHERE booking_id = :booking_id"));
      q.setText(QStringLiteral("room_number"), m.toRoom);
      q.setText(QStringLiteral("booked_room_type_name"), result.typeName);
      q.setInt(QStringLiteral("booked_room_type_rank"), result.typeRank);
      q.setInt(QStringLiteral("booking_id"), m.bookingId);
      q.execute();
    }
    WriteRoomChanges(db, to, WithGuestsOf(to, from));
    MoveRoomRows(db, m.fromRoom, m.toRoom, today, today > booking.arrival);
    moved = true;
  });
  if (!moved) return result;
  tx.commit();
  result.outcome = TMoveOutcome::Moved;
  return result;
}
