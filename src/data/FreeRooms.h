#pragma once
// Which rooms are free for a period. The search reads the database only and takes no lock: a
// booking saved meanwhile at another workstation is seen by the next search.
//
// A booking holds a room when its status is allocated, checked in or unconfirmed, on the nights
// from its arrival up to, not including, its departure. A booking with a room move (break_date
// after day zero) holds room_number before break_date and break_room_number from that day on.
// When the parameter LateCheckOutFullDay is set, a late check-out keeps the room it lends for
// the whole day of the departure (LateCheckoutsKeepingRooms).
//
// Periods are whole days: from is the first day, to the day of leaving.

#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The result of the last FindFreeRooms (or IsRoomAvailable), in room order. Shared by every
// window that offers free rooms.
extern QStringList FreeRooms;

// The available rooms of the type that are free from `from` to `to`, in room order ("LENGTH,
// text"). `today` is the first day whose late check-outs count. There is no limit on the
// number of rooms of a type.
QStringList SearchFreeRooms(DbConnection& db, int roomTypeId, const QDate& from, const QDate& to,
                            const QDate& today = Today());

// Fills FreeRooms with SearchFreeRooms for today.
void FindFreeRooms(DbConnection& db, int roomTypeId, const QDate& from, const QDate& to);

// True when no booking of the room (by its room_number only: room moves are not looked at)
// overlaps the period.
bool IsRoomFree(DbConnection& db, const QString& roomNumber, const QDate& from, const QDate& to);

// True when no other booking holds the room on a night from..to: a booking with a room move
// holds its first room up to the move and the room after the move from then on. The bookings of
// exceptIds (the booking being changed, the two sides of a swap) are left out.
bool IsRoomFreeExcept(DbConnection& db, const QString& roomNumber, const QDate& from, const QDate& to,
                      const QList<int>& exceptIds);

// True when the room is among the free rooms of the type for the period; fills FreeRooms as
// FindFreeRooms does.
bool IsRoomAvailable(DbConnection& db, int roomTypeId, const QString& roomNumber, const QDate& from, const QDate& to);

// A room that a booking is to hold on the nights from..to (to, the day of leaving, not included).
struct TRoomNights {
  QString Room;
  QDate From;
  QDate To;
};

// The refusal when a room is no longer free for the nights; names the room and the first and
// last night.
QString RoomTakenMessage(const TRoomNights& nights);
// The refusal when a late check-out keeps the room for the whole of `day` (LateCheckOutFullDay).
QString RoomKeptMessage(const TRoomNights& nights, const QDate& day);

// What ClaimRooms throws when a room is taken (or has no row); its text is RoomTakenMessage
// unless another is given.
class RoomTakenError : public DbError {
public:
  explicit RoomTakenError(const TRoomNights& nights) : DbError(RoomTakenMessage(nights)) {}
  RoomTakenError(const TRoomNights&, const QString& message) : DbError(message) {}
};

// A room that a late check-out keeps for the whole of its day.
struct TKeptRoom {
  QString Room;
  QDate Day;
};

// The one rule by which a late check-out holds the room it lends in the free-room search and in
// ClaimRooms: only when LateCheckOutFullDay is set (else none), only late check-outs of `today`
// or later, and those whose day falls on a night of from..to (to not included). `locking` reads
// them with share locks, for a claim.
QList<TKeptRoom> LateCheckoutsKeepingRooms(DbConnection& db, const QDate& from, const QDate& to, const QDate& today,
                                           bool locking);

// Every operation that gives a room to a booking for some nights calls this inside its own
// transaction, before it writes: the rooms' rows are locked (FOR UPDATE, in room order, so that
// two workstations never wait on each other crosswise) and only then is each room checked, with
// locking reads that see what other workstations committed up to that moment whatever the
// transaction read before. The check is IsRoomFreeExcept's (room moves honoured, the bookings of
// exceptIds left out), and a late check-out that keeps the room counts as it does in the
// free-room search (LateCheckoutsKeepingRooms, late check-outs from `today` on); two claims of
// one room on a common night also refuse.
// Throws RoomTakenError when a room is taken or does not exist, and DbError with a message asking
// to try again when the server gave up waiting for another workstation (deadlock or lock wait:
// the transaction is then rolled back, nothing is written).
void ClaimRooms(DbConnection& db, const QList<TRoomNights>& claims, const QList<int>& exceptIds,
                const QDate& today = Today());

// Why a late check-out was not stored.
enum class TLateCheckoutRefusal {
  DepartingRoomHasOne,  // the departing room has a late check-out that day already
  RoomNotFree,          // the room to lend is booked from that day or lent to another guest
  NoSuchRoom,
};
// The refusal's Greek text; names the room and the day.
QString LateCheckoutRefusedMessage(TLateCheckoutRefusal why, const QString& room, const QDate& day);

// Every write of a late check-out calls this inside its transaction, before it writes: a guest
// leaving departingRoom on `day` uses lentRoom (the own room or another) that afternoon. Both
// rooms' rows are locked as ClaimRooms locks them, then, with locking reads: the departing room
// has no other late check-out that day, and no other late check-out of that day lends lentRoom
// and no booking holds it on the night that starts that day (an empty lentRoom lends nothing and
// is not checked). Throws DbError with
// LateCheckoutRefusedMessage, or with the try-again message as ClaimRooms does. The read of the
// day locks the gap of the day index where a new row goes: the writers of late check-outs hold a
// server lock of their own across the transaction, so that two never deadlock there.
// exceptId: the late check-out being changed, left out (0: none).
void ClaimLateCheckout(DbConnection& db, const QString& departingRoom, const QString& lentRoom, const QDate& day,
                       int exceptId = 0);
