#pragma once
// Two operations on a room in house, each in one transaction and under the general lock that the
// caller holds: emptying the room (an arrival undone) and the room move of a broken booking (the
// guests go to the booking's second room on or after the break date).
//
// Both read the rooms again inside their transaction and refuse what no longer holds; an error
// rolls everything back and reaches the caller, which shows it after the rollback.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The room's guests, cleaning rows and charges go; its booking is deleted (deleteBooking) or set
// back to allocated. False when the room holds no guests (nothing is done).
bool EmptyRoom(DbConnection& db, const QString& roomNumber, bool deleteBooking);

enum class TRoomMoveOutcome {
  Moved,
  RoomEmpty,       // the room holds no guests: nothing happens
  NotBroken,       // its booking has no room move: nothing happens, without a message
  TooEarly,        // before the break date
  TargetOccupied,  // the second room holds a booking or guests
  TargetMissing,   // the second room has no rooms row
};

struct TRoomMove {
  TRoomMoveOutcome outcome = TRoomMoveOutcome::RoomEmpty;
  QString message;  // the refusal's message; empty for RoomEmpty, NotBroken and Moved
  QString from;
  QString to;
  QStringList renamedPictures;
  QStringList keptPictures;  // passport pictures that could not take the new room's name
};

// Moves the guests, the booking in house, the cleaning rows and the charges of roomNumber to
// the booking's break room, marks the move done, replaces the new room's cleaning mark of today
// by a room-move mark (action 4) dated now, and after the commit renames the stay's passport
// pictures 1..9 to the new room.
TRoomMove MoveBrokenBooking(DbConnection& db, const QString& roomNumber, const QDateTime& now,
                            const QString& passportsFolder);
