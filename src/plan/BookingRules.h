#pragma once
// Which bookings each operation of the bookings list and of the plan accepts, what a refusal
// says and how the operation treats the record locks. One table for both callers: the plan's
// actions are the list's with the differences the table shows, and every handler asks it before
// it changes anything.

#include "common/BookingRecord.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QString>
#include <span>

enum class TBookingOp {
  Confirm,    // unconfirmed -> allocated
  Unconfirm,  // allocated -> unconfirmed
  Lock,       // booking_locked = 1
  Unlock,     // booking_locked = 0
  NoShow,
  Allocate,  // room choice dialog
  Unallocate,
  EarlyDeparture,  // check-out of a booking in house, then unallocated
  RoomChange,      // room choice or move of the guests
  Swap,            // exchange of two bookings' rooms
  Split,
  Duplicate,
  Break,         // room move at a date
  Unbreak,       // undo of a room move ("Αναίρεση")
  ForceUnbreak,  // "Υποχρεωτική αναίρεση"
  Cancel,
  Delete,
  PayOff,
  RequestNote,
};
enum class TOpCaller { List, Plan };
// How an operation treats the booking's lock row ("bookings", booking_id, ""):
// Held: taken for the operation's whole run and released however it ends; Checked: only tested,
// the operation ends when another holds one; None: neither.
enum class TLockPattern { None, Checked, Held };

struct TBookingRule {
  TBookingOp op;
  TOpCaller caller;
  unsigned statuses;    // bit n set: booking_status n is accepted
  const char* refusal;  // shown for another status; empty: the refusal is silent
  TLockPattern lock;
};

// Every row of the table.
std::span<const TBookingRule> BookingRules();
// The row of an operation and caller (every pair has one).
const TBookingRule& BookingRule(TBookingOp op, TOpCaller caller);

// The verdict of the table and of the operation's further conditions (room move, lock flag,
// former guests, arrival date) on a booking as read. Refused with an empty message: the
// operation ends without a word.
struct TRuleVerdict {
  bool allowed = true;
  QString message;
};
TRuleVerdict CheckBookingRule(TBookingOp op, TOpCaller caller, const TBooking& booking, const QDate& today = Today());

// The guests of the booking were archived by a check-out (an early departure leaves it
// unallocated but with its former guests).
bool HasFormerGuests(const TBooking& booking);
// The status names of the deletion's and unallocation's questions; empty for a code without one.
QString BookingStatusName(int status);
