#pragma once
// The pieces every move of guests between rooms shares (the room move of a broken booking, the
// move of guests in house to another room, the exchange of two occupied rooms). Each runs inside
// the caller's transaction; errors reach the caller, which rolls back.

#include "common/RoomRecord.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>

// The room read again with its booking in house, its row held for the transaction (FOR UPDATE);
// false when no rooms row has the number.
bool ReadRoomForUpdate(DbConnection& db, const QString& roomNumber, TRoom& room);
// True when the room holds guests or a booking in house.
bool RoomIsTaken(const TRoom& room);
// Writes the room's changed columns, keyed by its number as read; a row that is not there any more
// fails the change (an error), so guests are never written into nothing.
void WriteRoomChanges(DbConnection& db, const TRoom& asRead, const TRoom& changed);
// `to` with the guests of `from`: wake-up call, booking id, booking in house and the five persons;
// it keeps its own number, type, hotel, floor, views, note, beds and availability.
TRoom WithGuestsOf(const TRoom& to, const TRoom& from);
// The cleaning rows and charges of fromRoom, past and future, go to toRoom, which is empty (rows
// left over there go first); toRoom's cleaning row of today is deleted or, when markMove,
// becomes a room-move row (action 4, no note) dated today.
void MoveRoomRows(DbConnection& db, const QString& fromRoom, const QString& toRoom, const QDate& today, bool markMove);
