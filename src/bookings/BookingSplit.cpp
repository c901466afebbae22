#include "bookings/BookingSplit.h"

#include "bookings/BookingInsert.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace {
// The money of a split: the user prices the new room with the booking change window.
// clang-format off
constexpr Money TBooking::*SplitEmptiedMoney[] = {
    &TBooking::rate_1, &TBooking::rate_2, &TBooking::rate_3, &TBooking::pax_reduct, &TBooking::early_booking,
    &TBooking::non_refundable, &TBooking::opaque, &TBooking::discount_1_ammount, &TBooking::discount_2_ammount,
    &TBooking::discount_3_ammount, &TBooking::food_rate, &TBooking::food_early_booking,
    &TBooking::food_non_refundable, &TBooking::food_opaque, &TBooking::food_disc_1_ammount,
    &TBooking::food_disc_2_ammount, &TBooking::food_disc_3_ammount, &TBooking::error_correction,
    &TBooking::booking_total, &TBooking::overnight_tax, &TBooking::commission, &TBooking::commission_to_pay,
    &TBooking::deposit, &TBooking::payoff_1, &TBooking::payoff_2,
};
// clang-format on
}  // namespace

QString SplitRefusal(const TBooking& b) {
  if (b.booking_status == bsCheckedOut || b.booking_status == bsNoShow)
    return QStringLiteral("Έχει γίνει ίδη η άφιξη!");
  if (b.booking_status == bsCancelled) return QStringLiteral("Είναι ακυρωμένη κράτηση!");
  return {};
}

TSplitParts SplitParts(const TBooking& booking, bool secondPart) {
  TSplitParts p{booking, booking};
  if (HasRoomMove(booking)) {
    if (booking.break_done || secondPart) {
      p.source.arrival = booking.break_date;
      p.copy.arrival = booking.break_date;
    } else {
      p.source.departure = booking.break_date;
      p.copy.departure = booking.break_date;
    }
    if (!booking.break_done) {
      p.source.break_date = DayZero();
      p.source.break_room_number.clear();
    }
  }
  // The copy is one stay in one room: no room move, so nothing of a move is left either (a
  // move "done" or a kept status of a move that the copy does not have would make the guests
  // window carry out a move that is not there).
  p.copy.break_date = DayZero();
  p.copy.break_room_number.clear();
  p.copy.break_done = false;
  p.copy.break_status = bsAllocated;
  return p;
}

TBooking SplitCopy(const TSplitParts& parts, int mode, const QString& roomNumber) {
  TBooking c = parts.copy;
  if (mode == smSplit) {
    c.pax = c.inf = c.baby = 0;
    c.days_1 = int(parts.source.arrival.daysTo(parts.source.departure));
    c.days_2 = c.days_3 = 0;
    for (Money TBooking::*m : SplitEmptiedMoney) c.*m = Money();
    c.discount_1_name.clear();
    c.discount_2_name.clear();
    c.discount_3_name.clear();
    c.discount_1_days = c.discount_2_days = c.discount_3_days = 0;
    c.food_days = 0;
    c.error_note.clear();
    c.deposit_type = c.payoff_1_type = c.payoff_2_type = 0;
    c.deposit_date = c.payoff_1_date = c.payoff_2_date = DayZero();
    c.voucher_type = 0;
  }
  if (roomNumber.isEmpty()) {
    c.booking_status = bsUnallocated;
    c.room_number.clear();
    c.booked_room_type_name.clear();
    c.booked_room_type_rank = 0;
  } else {
    c.room_number = roomNumber;
    c.booking_status = bsAllocated;
  }
  ComputeBookingTotals(c);
  return c;
}

namespace {
// What settles a copy told in doubt: the row its insert made and the copy as it went.
struct TSplitInDoubt {
  int Id = 0;
  TBooking Sent;
};
}  // namespace

TSplitResult InsertSplit(DbConnection& db, const TBooking& copy, int roomTypeId, TStoreInDoubt* doubt,
                         const std::function<void(const QString&)>& told) {
  TSplitResult r;
  const auto insert = [&](QVariant* made) {
    RunInTransaction(db, [&] {
      if (!copy.room_number.isEmpty()) {
        ClaimRooms(db, {TRoomNights{copy.room_number, copy.arrival, copy.departure}}, {});
        // Claimed; it must also still be an available room of the type chosen.
        if (!SearchFreeRooms(db, roomTypeId, copy.arrival, copy.departure).contains(copy.room_number)) {
          r.outcome = TSplitOutcome::RoomTaken;
          return;
        }
      }
      DbQuery q(db);
      StoreStatements(q, BookingTable());
      WriteBooking(q, 0, copy);
      r.bookingId = int(q.lastInsertId());
      if (made) *made = QVariant::fromValue(TSplitInDoubt{r.bookingId, copy});
    });
  };
  try {
    if (!doubt) insert(nullptr);
    else
      r.found = doubt->StoreOnce(
          db,
          RowLook(QStringLiteral("bookings"), QStringLiteral("booking_id"),
                  [](const QVariant& key) { return key.value<TSplitInDoubt>().Id; }),
          [&](const QVariant& key) {
            const TSplitInDoubt first = key.value<TSplitInDoubt>();
            r.bookingId = first.Id;
            return UpdateInsertedBooking(db, first.Id, first.Sent, copy);
          },
          [&](QVariant& made) { insert(&made); }, told);
  } catch (const RoomTakenError&) {
    r.outcome = TSplitOutcome::RoomTaken;
  }
  return r;
}
