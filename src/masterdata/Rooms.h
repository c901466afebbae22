#pragma once
// Rooms (table rooms): what the room editors build, check, store, renumber and delete. The
// windows (frmRoomsNew, frmRoomsModify) only read their controls and call these.
//
// A room's number is its key, and other tables name the room by it. Renumbering a room
// therefore moves, in the same transaction, every row that refers to the room as it is now:
// its bookings (room and second room of a room move), extra charges, late check-outs and
// cleaning schedule. Rows that record what happened under the old number stay as they were:
// issued receipts, invoices and stay-tax receipts, the former-guests archive (its passport
// pictures are filed under the old number), the cleaning archive and the guest offers.

#include "common/RoomRecord.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The new window's dataset and the change window's list of rooms in number order.
extern const QString RoomsEditSql;
extern const QString RoomsInNumberOrderSql;

// Items of the two view lists, in TRoomView order ("Sea View" … "Hotel View").
QStringList RoomViewCaptions();
// The letter stored for a view list item: the first letter of its text; empty for the empty
// item (index 6 of the second list) or no selection.
QString RoomViewLetter(int index);
// The items of the hotel list: the first header line of hotel 1 and of hotel 2.
QStringList HotelNameItems();

// The number as stored: trimmed, kept to 16 bytes.
QString RoomNumberOfText(const QString& typed);

// A room as the new window enters it: available, empty (booking -1), no note, no wake-up call,
// no guests. The caller fills number, type, hotel, floor, views and beds.
TRoom NewRoomRecord();

enum class TRoomWrite {
  Done,
  NoNumber,  // empty number: a room without one would collect every unallocated booking
  Missing,   // the room to change is no longer there
  Refused,   // the database refused it (the number is in use, or any other error)
};

// Inserts the room.
TRoomWrite InsertRoom(DbConnection& db, const TRoom& room);
// Writes what the edit changed (room against asRead, the room as read) over the row numbered
// as read; the columns the edit left alone keep what is stored, whoever wrote it meanwhile.
// When the number changes, the rows that refer to the room follow it (see above), all in one
// transaction: on any failure nothing is changed (Refused). Inside a caller's transaction it
// joins it, and a failure goes on to the caller as DbError.
TRoomWrite ModifyRoom(DbConnection& db, const TRoom& asRead, const TRoom& room);

// Why the room may not be deleted, or an empty text when it may: a room with guests in house,
// or with bookings allocated to it or checked in that have not left by today.
QString RoomDeleteRefusal(DbConnection& db, const QString& roomNumber, const QDate& today);
// Deletes the room's row. Database errors reach the caller.
void DeleteRoom(DbConnection& db, const QString& roomNumber);
