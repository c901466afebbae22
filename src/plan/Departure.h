#pragma once
// The departure of a whole booking number from the bookings list, with its documents: the
// group's receipt or invoice of services (one line per booking), for an overbooked stay the
// partner hotel's invoice, and the stay-tax receipt. The documents dialog is the step where the
// user checks and confirms them; the documents are then numbered and stored in one transaction,
// the bookings marked invoiced, and the rooms checked out when the dialog says so. The general
// lock is held from the start to the end.

#include "accounting/OpenCheckOutDocuments.h"
#include "platform/db/DbConnection.h"
#include "common/SqlConstants.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QString>
#include <functional>

// The tags of the list's entries: 8 departure, 88 overbooking departure, 9 and 99 the documents
// only (the rooms stay unless the user asks), 0 an invoice written by hand (no document).
enum TDepartureTag : int {
  dtHandWritten = 0,
  dtDeparture = 8,
  dtOverbooking = 88,
  dtDocuments = 9,
  dtDocumentsOverbooking = 99
};

enum class TDepartureOutcome {
  NotStarted,  // not confirmed, lock refused, no booking, or refused with a message
  Cancelled,   // the documents dialog was closed without "Συνέχεια"
  CheckedOut,  // an invoiced group only had its rooms checked out
  Issued,      // the documents were stored (and the rooms checked out when asked)
  Failed       // the documents were not stored (shown); nothing was checked out
};

struct TDepartureSteps {
  // The documents dialog; true when the user went on.
  std::function<bool(TCheckOutDocuments&)> documents;
  // Called with the name of each step of the write as it is done (tests break the link there).
  std::function<void(const QString& step)> progress;
};

inline constexpr int MaxDepartureBookings = 20;

// Every room of a booking number that a departure or its documents concern (statuses 0 to 3
// and 5, any year and hotel), bound to :booking_number, in room order.
inline constexpr const char* DepartureGroupSql =
    "SELECT *, room_types.room_type_name AS room_type_name FROM bookings "
    "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
    "LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id "
    "WHERE (( booking_status = " SQL_BS_ALLOCATED " ) OR ( booking_status = " SQL_BS_UNALLOCATED
    " ) OR ( booking_status = " SQL_BS_CHECKED_IN
    " ) OR "
    "(booking_status = " SQL_BS_CHECKED_OUT " ) OR ( booking_status = " SQL_BS_NO_SHOW
    " )) AND ( booking_number = :booking_number ) "
    "ORDER BY bookings.room_number, bookings.booking_id;";

TDepartureOutcome DepartureWithDocuments(DbConnection& db, const QString& bookingNumber, const QDate& departure,
                                         int tag, const TDepartureSteps& steps, const QDate& today = Today());
