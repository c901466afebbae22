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
#include "platform/db/DbError.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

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
  NoNumber,   // empty number: a room without one would collect every unallocated booking
  Missing,    // the room to change is no longer there
  NoType,     // its room type is no longer there (deleted by another workstation meanwhile)
  Duplicate,  // the number is another room's
  Failed,     // any other failure (error): nothing written, or, when error is in doubt, unknown
};

struct TRoomWriteResult {
  TRoomWrite outcome = TRoomWrite::Done;
  std::optional<DbError> error;  // Failed: what went wrong, for DbFailureText
};

// Inserts the room. The room type it names is read with a lock inside the transaction, so a
// type deleted meanwhile is seen (NoType, nothing written) and a delete of it that starts now
// waits until the room is stored, and then finds the room and refuses (DeleteRoomType).
TRoomWriteResult InsertRoom(DbConnection& db, const TRoom& room);
// Writes what the edit changed (room against asRead, the room as read) over the row numbered
// as read; the columns the edit left alone keep what is stored, whoever wrote it meanwhile.
// The room type is checked as on insert. When the number changes, the rows that refer to the
// room follow it (see above), all in one transaction: on any failure nothing is changed. Inside
// a caller's transaction it joins it, and a failure goes on to the caller as DbError.
TRoomWriteResult ModifyRoom(DbConnection& db, const TRoom& asRead, const TRoom& room);
// What the windows say when the room type chosen, shown as typeName, is no longer there.
QString RoomTypeGoneMessage(const QString& typeName);

// Why the room may not be deleted, or an empty text when it may: a room with guests in house,
// or with bookings allocated to it or checked in that have not left by today.
QString RoomDeleteRefusal(DbConnection& db, const QString& roomNumber, const QDate& today);
// Deletes the room's row. Database errors reach the caller.
void DeleteRoom(DbConnection& db, const QString& roomNumber);
