#pragma once
// Room moves of broken bookings (the guests move from room_number to break_room_number on
// break_date): the messages due at start-up and the lines of the list window.

#include "platform/db/DbQuery.h"

#include <QDate>
#include <QStringList>

// The bookings with a room move (a break date) that are allocated, or checked in and not yet
// moved, by arrival.
extern const QString BreakBookingsSql;

// One message per move that falls due on the day: the move of a booking arriving that day, and
// the move to be made that day by a booking not yet moved. Leaves the dataset closed.
QStringList RoomMoveMessages(DbQuery& qryBreakBookings, const QDate& today);
// The list of every such move under its heading and a dash line.
QStringList RoomMoveLines(DbQuery& qryBreakBookings);
