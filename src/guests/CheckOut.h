#pragma once
// Check-out: the guests of a room become a former-guest row, the room's charges go, its
// housekeeping marks move to the archive, the booking becomes checked out and the room empty.
// Other subsystems reach these through guests/OpenGuests.h.

#include "common/RoomRecord.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

// Reads one room with the booking in house (CurrentBooking). False when no room has the number.
bool ReadRoomByNumber(DbConnection& db, const QString& roomNumber, TRoom& room);
// The same in two steps, for a room read elsewhere: the queries of the room and of the booking
// its row names (bookingId; -1: none), set up and not read; and the room made of them once read,
// false when no room has the number.
QList<DbQuery> RoomByNumberQueries(DbConnection& db, const QString& roomNumber, int bookingId);
bool RoomOf(const QList<DbQuery>& read, TRoom& room);

// The room's guests become the former-guest row of its booking in house, and the booking is
// marked checked out with that row. Runs in the caller's transaction; returns the row's id.
int WriteFormerGuests(DbConnection& db, const TRoom& room);

// Checks the room out in one transaction. The room is read again under a row lock first: when
// its booking is no longer the one the caller read (another workstation checked it out or moved
// the guests meanwhile), nothing is written. A failure is rolled back, shown as
// "Η αναχώρηση του δωματίου … ΔΕΝ έγινε!" with the reason, and reported as false.
bool CheckOutRoom(DbConnection& db, const TRoom& room);

enum class TGroupCheckOut {
  NothingInHouse,  // no room of the booking number holds guests: nothing asked, nothing done
  Declined,        // the user answered other than Yes
  Done,            // every checked-in room of the group was checked out
  Failed           // at least one room was not checked out (each failure was shown)
};

// The question before a group's departures: "Να προχωρήσω στην αναχώρηση 3 δωματίων;", and
// "… 1 δωματίου;" for a single room.
QString DeparturesQuestion(int rooms);

// Asks DeparturesQuestion for the rooms in house of the booking number,
// then checks out every room whose booking is checked in; a room that fails does not stop the
// others.
TGroupCheckOut CheckOutGroup(DbConnection& db, const QString& bookingNumber);
