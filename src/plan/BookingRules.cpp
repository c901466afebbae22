/*
 * Decides whether an operation on a booking may go ahead and, if not, with which message it is
 * turned down. A constant table pairs operation and caller with a bit mask of accepted statuses, a
 * refusal text and a lock pattern. CheckBookingRule finds the row, runs the conditions that come
 * before the status test, tests the mask, then runs the remaining conditions. The first refusal
 * ends the check, so the order of the steps decides which message is shown. The lock pattern is
 * only stored here: CheckBookingRule does not act on it, so whoever runs the operation reads it
 * from the row.
 */
#include "plan/BookingRules.h"

#include "common/CodeSets.h"
#include "platform/core/Dates.h"

#include <array>
#include <limits>

namespace {
// Builds a status mask with one bit per code: codes 0, 1 and 6 give 1 + 2 + 64 = 67. A code has to
// lie between 0 and 31 to fit the shift.
constexpr unsigned S(std::initializer_list<int> statuses) {
  unsigned bits = 0;
  for (int s : statuses) bits |= 1u << s;
  return bits;
}
// With all 32 bits set, even codes without a status name pass the mask; a negative code is still
// refused by the range test in CheckBookingRule.
constexpr unsigned AnyStatus = 0xFFFFFFFFu;

using enum TBookingOp;
using enum TLockPattern;
constexpr TOpCaller L = TOpCaller::List;
constexpr TOpCaller P = TOpCaller::Plan;

constexpr const char* NotUnconfirmed = "Η κράτηση δεν είναι Aνεπιβεβαίωτη!";  // a Latin A, as the desk knows it
constexpr const char* NotAllocated = "Η κράτηση δεν είναι Allocated!";
constexpr const char* NoSplit = "Διαίρεση/Διπλασιασμός αδύνατος!";

// 19 operations times 2 callers make the 38 rows, so a new operation needs two rows and a larger
// size. A mask of 0 accepts no status, which is how an action that a caller lacks is refused.
const std::array<TBookingRule, 38> Rules = {{
    {Confirm, L, S({bsUnconfirmed}), NotUnconfirmed, Checked},
    {Confirm, P, S({bsUnconfirmed}), NotUnconfirmed, None},
    {Unconfirm, L, S({bsAllocated}), NotAllocated, Checked},
    {Unconfirm, P, S({bsAllocated}), NotAllocated, None},
    {Lock, L, S({bsAllocated}), "Κλείδωμα αδύνατο!", Checked},
    {Lock, P, S({bsAllocated, bsUnallocated, bsCancelled, bsUnconfirmed}),
     "Έχει γίνει ίδη η άφιξη ή κράτηση είναι σπασμένη!", None},
    {Unlock, L, AnyStatus, "", Checked},
    {Unlock, P, AnyStatus, "", None},
    {NoShow, L, S({bsAllocated, bsUnallocated}), "Δέν είναι δυνατή η αλλαγή!", Checked},
    {NoShow, P, 0, "", None},  // the plan has no such action
    {Allocate, L, S({bsUnallocated, bsNoShow}), "Η κράτηση δεν είναι Unallocated ή NoShow!", Held},
    {Allocate, P, S({bsUnallocated}), "Η κράτηση δεν είναι Unallocated!", Held},
    {Unallocate, L, S({bsAllocated, bsCheckedIn, bsCancelled, bsNoShow, bsUnconfirmed}),
     "Μόνο NoShow, Allocated και ακυρωμένες κρατήσεις μπορούν να γίνουν Unallocated!", Held},
    {Unallocate, P, S({bsAllocated, bsCheckedIn, bsCancelled, bsNoShow, bsUnconfirmed}),
     "Μόνο Allocated, No Show και Ακυρωμένες κρατήσεις μπορούν να γίνουν Unallocated!", None},
    {EarlyDeparture, L, S({bsCheckedIn}), "", None},
    {EarlyDeparture, P, S({bsCheckedIn}), "", None},
    {RoomChange, L, S({bsAllocated, bsCheckedIn, bsUnconfirmed}),
     "Μόνο σε Allocated κρατήσεις επιτρέπεται να γίνει αλλαγή δωματίου!", Held},
    {RoomChange, P, S({bsAllocated, bsCheckedIn, bsUnconfirmed}), "", None},
    {Swap, L, 0, "", None},  // the list has no exchange of rooms
    {Swap, P, S({bsAllocated, bsCheckedIn, bsUnconfirmed}), "", None},
    {Split, L, S({bsAllocated, bsUnallocated, bsCheckedIn, bsUnconfirmed}), NoSplit, Held},
    {Split, P, S({bsAllocated, bsUnallocated, bsCheckedIn, bsUnconfirmed}), NoSplit, None},
    {Duplicate, L, S({bsAllocated, bsUnallocated, bsCheckedIn, bsUnconfirmed}), NoSplit, Held},
    {Duplicate, P, S({bsAllocated, bsUnallocated, bsCheckedIn, bsUnconfirmed}), NoSplit, None},
    {Break, L, 0, "", None},  // the list has no room move at a date
    {Break, P, AnyStatus, "", None},
    {Unbreak, L, 0, "", None},
    {Unbreak, P, AnyStatus, "", None},
    {ForceUnbreak, L, 0, "", None},
    {ForceUnbreak, P, S({bsCheckedIn}), "", None},
    {Cancel, L, S({bsAllocated, bsUnallocated, bsCancelled, bsNoShow, bsUnconfirmed}),
     "Αλλαγή αδύνατη!\r\nΜονο Allocated, Unallocated, Unconfirmed και No Show κρατήσεις.", Held},
    {Cancel, P, S({bsAllocated, bsUnallocated, bsCancelled, bsNoShow, bsUnconfirmed}), "", None},
    {Delete, L, AnyStatus, "", None},
    {Delete, P, AnyStatus, "", None},
    {PayOff, L, AnyStatus, "", None},
    {PayOff, P, AnyStatus, "", None},
    {RequestNote, L, AnyStatus, "", Held},
    {RequestNote, P, 0, "", None},  // the plan has no such action
}};

TRuleVerdict Refuse(const QString& message) { return {false, message}; }
}  // namespace

std::span<const TBookingRule> BookingRules() { return Rules; }

// Finds the row by a linear search over both keys, so the order of the rows has no meaning. The
// reference points into the constant table and stays valid while the program runs.
const TBookingRule& BookingRule(TBookingOp op, TOpCaller caller) {
  for (const TBookingRule& r : Rules)
    if (r.op == op && r.caller == caller) return r;
  return Rules.front();  // unreachable: the table has every pair (a test walks them)
}

// Id 0 counts as an archived guest record; only a negative id means there is none.
bool HasFormerGuests(const TBooking& b) { return b.old_guests_id >= 0; }

QString BookingStatusName(int status) {
  static const char* const names[] = {"Allocated", "Unallocated", "Checked In", "Checked Out",
                                      "Cancelled", "No Show",     "Unconfirmed"};
  // The stored-status test has to come before the indexing, because the code may be one that the
  // seven names do not cover.
  return IsStoredStatus(status) ? QString::fromLatin1(names[status]) : QString();
}

TRuleVerdict CheckBookingRule(TBookingOp op, TOpCaller caller, const TBooking& b, const QDate& today) {
  const TBookingRule& rule = BookingRule(op, caller);
  const bool list = caller == TOpCaller::List;
  const bool moved = HasRoomMove(b);
  // Conditions that come before the status test.
  switch (op) {
    case NoShow:
      // A guest can fail to show up only once the arrival day has come.
      if (b.arrival > today) return Refuse(QStringLiteral("Η ημερομηνία αφιξης δεν είναι μελλοντική!"));
      break;
    case Cancel:
      // An unallocated booking with former guests was checked in and out early: it was a stay.
      if (list && b.booking_status == bsUnallocated && HasFormerGuests(b))
        return Refuse(QStringLiteral("Αλλαγή αδύνατη!\r\nΈχει γίνει άφιξη πελατών."));
      // The plan is stricter than the list: former guests block the cancellation under any status,
      // and without a message.
      if (!list && HasFormerGuests(b)) return Refuse({});
      break;
    case Swap:
      if (b.booking_locked) return Refuse(QStringLiteral("Η κράτηση είναι κλειδωμένη!"));
      break;
    case Lock:
      // Reuses the row's own text, so in the plan a moved booking is refused with the same words
      // as a wrong status. The list lets a moved booking through to the status test.
      if (!list && moved) return Refuse(QString::fromUtf8(rule.refusal));
      break;
    case Unbreak:
    case ForceUnbreak:
      if (!moved) return Refuse(QStringLiteral("Δεν είναι σπασμένη κράτηση!"));
      break;
    case Break:
      // The departure day itself is already too late: with a departure on 10 June, 9 June is the
      // last day on which a move can be entered.
      if (today >= b.departure) return Refuse({});
      break;
    default: break;
  }
  // A code past the set's bits is in none of the rule's statuses.
  const unsigned code = static_cast<unsigned>(b.booking_status);
  // A negative code turns into a huge unsigned number (-1 becomes 4294967295) and is refused here.
  // The range test must stay to the left of the shift, since shifting by the width of the type or
  // more is undefined.
  if (code >= unsigned(std::numeric_limits<unsigned>::digits) || !(rule.statuses & (1u << code)))
    return Refuse(QString::fromUtf8(rule.refusal));
  // Conditions after it.
  switch (op) {
    case Allocate:
      if (!list && HasFormerGuests(b)) return Refuse(QStringLiteral("Η κράτηση είναι Early Checkout!"));
      break;
    case Unallocate:
      // Only the combination is refused: a checked-in booking without a room move, or a moved one
      // not yet checked in, may still be unallocated from the plan.
      if (!list && b.booking_status == bsCheckedIn && moved)
        return Refuse(QStringLiteral("Οι σπασμένες κρατήσεις που έχουν αφιχθεί δέν μπορούν να γίνουν Unallocated!"));
      break;
    case RoomChange:
      // The lock flag is tested before the room move, so a booking with both gets the message
      // about the locked room.
      if (b.booking_locked) return Refuse(QStringLiteral("Το δωμάτιο %1 είναι κλειδωμένο!").arg(b.room_number));
      if (list && moved) return Refuse(QStringLiteral("Η κρατηση είναι σπασμένη!\r\nΚάνετε την αλλαγή από το πλάνο."));
      break;
    case Duplicate:
      if (!list && moved) return Refuse(QStringLiteral("Διπλασιασμός αδύνατος!"));
      break;
    case Unbreak:
      // A completed move stops only the plain undo; ForceUnbreak has no such condition and relies
      // on its mask, which admits checked-in bookings alone.
      if (b.break_done) return Refuse(QStringLiteral("Η αναίρεση είναι αδύνατη!"));
      break;
    default: break;
  }
  // A default verdict has allowed set to true and no message, so reaching the end means
  // acceptance.
  return {};
}
