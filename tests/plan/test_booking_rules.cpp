// The table of which bookings each operation of the list and of the plan accepts, with the
// refusal it shows and the further conditions (room move, lock flag, former guests, dates).
#include "plan/BookingRules.h"

#include "platform/core/Dates.h"

#include <gtest/gtest.h>

namespace {
using enum TBookingOp;
constexpr TOpCaller L = TOpCaller::List;
constexpr TOpCaller P = TOpCaller::Plan;
// Passed to the rules as the current day, so the results don't depend on when the tests run.
const QDate TheDay(2026, 7, 10);

// One row of the table: an operation, who asks, the booking's state and the expected answer. The
// trailing fields have defaults that describe a plain booking arriving on TheDay, so a row names
// them only up to the last one it needs. They are positional, so a new field belongs at the end.
// For oldGuests -1 means none, and 0 already counts as some.
struct Case {
  TBookingOp op;
  TOpCaller caller;
  int status;
  bool allowed;
  const char* message;  // the refusal's text ("" silent)
  bool moved = false;   // a room move on a date
  bool moveDone = false;
  bool locked = false;
  int oldGuests = -1;
  QDate arrival = TheDay;
  QDate departure = TheDay.addDays(4);
};

// Turns a row into a booking. moveDone has an effect only together with moved, since the move
// fields are left at their defaults otherwise. The room is fixed at 101, which is why that number
// appears in the refusal for a locked room.
TBooking Make(const Case& c) {
  TBooking b;
  b.booking_status = c.status;
  b.room_number = QStringLiteral("101");
  b.arrival = c.arrival;
  b.departure = c.departure;
  b.booking_locked = c.locked;
  b.old_guests_id = c.oldGuests;
  if (c.moved) {
    b.break_date = c.arrival.addDays(1);
    b.break_room_number = QStringLiteral("102");
    b.break_done = c.moveDone;
  }
  return b;
}
}  // namespace

TEST(BookingRules, EveryOperationHasARowForEachCaller) {
  // Walks the enumerators by number, so it covers the operations from Confirm to RequestNote. An
  // operation added outside that range would not be checked until the bounds are moved.
  for (int op = int(Confirm); op <= int(RequestNote); ++op)
    for (TOpCaller caller : {L, P}) {
      int rows = 0;
      for (const TBookingRule& r : BookingRules())
        if (r.op == TBookingOp(op) && r.caller == caller) ++rows;
      // Exactly one: with no row an operation would have no rule for that caller, and with two the
      // answer would depend on which is found first.
      EXPECT_EQ(rows, 1) << op;
    }
}

TEST(BookingRules, LockPatternsOfTheListAndThePlan) {
  // The list tests for a lock before status changes and holds one while it changes the booking;
  // the plan works without, except for the allocation.
  EXPECT_EQ(BookingRule(Confirm, L).lock, TLockPattern::Checked);
  EXPECT_EQ(BookingRule(NoShow, L).lock, TLockPattern::Checked);
  EXPECT_EQ(BookingRule(Unallocate, L).lock, TLockPattern::Held);
  EXPECT_EQ(BookingRule(RoomChange, L).lock, TLockPattern::Held);
  EXPECT_EQ(BookingRule(Cancel, L).lock, TLockPattern::Held);
  EXPECT_EQ(BookingRule(EarlyDeparture, L).lock, TLockPattern::None);
  EXPECT_EQ(BookingRule(Delete, L).lock, TLockPattern::None);
  EXPECT_EQ(BookingRule(Allocate, P).lock, TLockPattern::Held);
  // The allocation is absent from this list because on the plan, too, it holds a lock.
  for (TBookingOp op : {Confirm, Lock, Unlock, Unallocate, RoomChange, Split, Cancel, Delete, PayOff})
    EXPECT_EQ(BookingRule(op, P).lock, TLockPattern::None) << int(op);
}

// The texts are compared character by character, line breaks and spelling included, so a change to
// a message in the rules has to be made here as well.
TEST(BookingRules, StatusesAcceptedAndRefusalsShown) {
  const char* notUnconfirmed = "Η κράτηση δεν είναι Aνεπιβεβαίωτη!";
  const char* onlyAllocated = "Μόνο σε Allocated κρατήσεις επιτρέπεται να γίνει αλλαγή δωματίου!";
  const char* cannotCancel = "Αλλαγή αδύνατη!\r\nΜονο Allocated, Unallocated, Unconfirmed και No Show κρατήσεις.";
  // Rows that differ in one value show which condition decides. Cancelling an unallocated booking
  // from the list is accepted with oldGuests -1 and refused with 0. A room change on a booking
  // with a move is refused to the list and allowed on the plan. A no show with status 2 and an
  // arrival on 11 July gets the date's message, because that test comes before the status. A
  // refusal with an empty text is one the user gets without a message.
  const Case cases[] = {
      {Confirm, L, 6, true, ""},
      {Confirm, L, 0, false, notUnconfirmed},
      {Confirm, P, 1, false, notUnconfirmed},
      {Unconfirm, L, 0, true, ""},
      {Unconfirm, P, 6, false, "Η κράτηση δεν είναι Allocated!"},
      {Lock, L, 0, true, ""},
      {Lock, L, 1, false, "Κλείδωμα αδύνατο!"},
      {Lock, P, 1, true, ""},
      {Lock, P, 6, true, ""},
      {Lock, P, 2, false, "Έχει γίνει ίδη η άφιξη ή κράτηση είναι σπασμένη!"},
      {Lock, P, 0, false, "Έχει γίνει ίδη η άφιξη ή κράτηση είναι σπασμένη!", true},
      {Unlock, L, 3, true, ""},
      {Unlock, P, 4, true, ""},
      {NoShow, L, 0, true, ""},
      {NoShow, L, 1, true, ""},
      {NoShow, L, 6, false, "Δέν είναι δυνατή η αλλαγή!"},
      {NoShow, L, 2, false, "Δέν είναι δυνατή η αλλαγή!"},
      // The arrival day must have come; the date comes before the status.
      {NoShow, L, 2, false, "Η ημερομηνία αφιξης δεν είναι μελλοντική!", false, false, false, -1, TheDay.addDays(1)},
      {NoShow, L, 0, true, "", false, false, false, -1, TheDay.addDays(-2)},
      {Allocate, L, 5, true, ""},
      {Allocate, L, 0, false, "Η κράτηση δεν είναι Unallocated ή NoShow!"},
      {Allocate, P, 5, false, "Η κράτηση δεν είναι Unallocated!"},
      {Allocate, P, 1, false, "Η κράτηση είναι Early Checkout!", false, false, false, 7},
      {Allocate, P, 1, true, ""},
      {Unallocate, L, 6, true, ""},
      {Unallocate, L, 2, true, "", true, true},
      {Unallocate, L, 3, false, "Μόνο NoShow, Allocated και ακυρωμένες κρατήσεις μπορούν να γίνουν Unallocated!"},
      {Unallocate, P, 1, false, "Μόνο Allocated, No Show και Ακυρωμένες κρατήσεις μπορούν να γίνουν Unallocated!"},
      {Unallocate, P, 2, false, "Οι σπασμένες κρατήσεις που έχουν αφιχθεί δέν μπορούν να γίνουν Unallocated!", true},
      {Unallocate, P, 4, true, ""},
      {EarlyDeparture, L, 2, true, ""},
      {EarlyDeparture, L, 0, false, ""},
      {EarlyDeparture, P, 3, false, ""},
      {RoomChange, L, 6, true, ""},
      {RoomChange, L, 5, false, onlyAllocated},
      {RoomChange, L, 0, false, "Το δωμάτιο 101 είναι κλειδωμένο!", false, false, true},
      {RoomChange, L, 0, false, "Η κρατηση είναι σπασμένη!\r\nΚάνετε την αλλαγή από το πλάνο.", true},
      {RoomChange, P, 0, true, "", true},
      {RoomChange, P, 1, false, ""},
      {Split, L, 3, false, "Διαίρεση/Διπλασιασμός αδύνατος!"},
      {Split, P, 0, true, "", true},
      {Duplicate, P, 0, false, "Διπλασιασμός αδύνατος!", true},
      {Duplicate, L, 0, true, "", true},
      {Break, P, 0, true, ""},
      {Break, P, 0, false, "", false, false, false, -1, TheDay.addDays(-4), TheDay},
      {Unbreak, P, 0, false, "Δεν είναι σπασμένη κράτηση!"},
      {Unbreak, P, 2, false, "Η αναίρεση είναι αδύνατη!", true, true},
      {Unbreak, P, 0, true, "", true},
      {ForceUnbreak, P, 2, true, "", true, true},
      {ForceUnbreak, P, 0, false, "", true},
      {Cancel, L, 4, true, ""},
      {Cancel, L, 2, false, cannotCancel},
      {Cancel, L, 3, false, cannotCancel},
      {Cancel, L, 1, false, "Αλλαγή αδύνατη!\r\nΈχει γίνει άφιξη πελατών.", false, false, false, 0},
      {Cancel, L, 1, true, ""},
      {Cancel, P, 2, false, ""},
      {Cancel, P, 0, false, "", false, false, false, 3},
      {Cancel, P, 6, true, ""},
      {Swap, P, 2, true, ""},
      {Swap, P, 6, true, ""},
      {Swap, P, 1, false, ""},
      {Swap, P, 0, false, "Η κράτηση είναι κλειδωμένη!", false, false, true},
      {Swap, L, 0, false, ""},
      {Delete, L, 2, true, ""},
      {Delete, P, 3, true, ""},
      {PayOff, L, 4, true, ""},
  };
  for (const Case& c : cases) {
    // All rows share the same two checks below, so without this trace a failure would not show
    // which row it came from.
    SCOPED_TRACE(QStringLiteral("op %1 caller %2 status %3")
                     .arg(int(c.op))
                     .arg(c.caller == L ? "list" : "plan")
                     .arg(c.status)
                     .toStdString());
    // The verdict and the text are both checked, since a rule may refuse correctly and yet give
    // the reason of another condition.
    const TRuleVerdict v = CheckBookingRule(c.op, c.caller, Make(c), TheDay);
    EXPECT_EQ(v.allowed, c.allowed);
    EXPECT_EQ(v.message, QString::fromUtf8(c.message));
  }
}

TEST(BookingRules, StatusNames) {
  EXPECT_EQ(BookingStatusName(0), "Allocated");
  EXPECT_EQ(BookingStatusName(2), "Checked In");
  EXPECT_EQ(BookingStatusName(4), "Cancelled");
  EXPECT_EQ(BookingStatusName(6), "Unconfirmed");
  // One past the highest status used in these tests; an unknown status gives an empty name.
  EXPECT_EQ(BookingStatusName(7), "");
}
