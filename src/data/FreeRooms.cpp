#include "data/FreeRooms.h"

#include "common/ParamsGeneral.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <algorithm>

QStringList FreeRooms;

namespace {

const QString HoldingStatus = QStringLiteral("bookings.booking_status IN ") + SqlRoomHoldingStatuses;
const QString StayColumns = QStringLiteral(
    "bookings.booking_status, bookings.room_number, bookings.arrival, bookings.departure, "
    "bookings.break_date, bookings.break_done, bookings.break_room_number");

// The nights from..to (to not included) meet the stay first..last: the stay starts inside the
// period, ends inside it, or covers it. With from = to this is "first <= from <= last".
bool Holds(const QDate& first, const QDate& last, const QDate& from, const QDate& to) {
  return (from <= first && first < to) || (from < last && last < to) || (first <= from && to <= last);
}

bool HasRoomMove(const DbQuery& q) { return !IsDayZero(q.asDate(QStringLiteral("break_date"))); }

// A stay that holds a room on a night of a period leaves on or after the period's first day (a
// move is inside its stay): the checks of one room read from there on through the room-and-dates
// index (ix_bookings_room_stay), not the room's whole history. :leaves_from is the earlier of
// the period's two days, so that a period given backwards is checked as before.
const QString LeavesFrom = QStringLiteral("( bookings.departure >= :leaves_from )");

}  // namespace

QStringList SearchFreeRooms(DbConnection& db, int roomTypeId, const QDate& from, const QDate& to, const QDate& today) {
  QStringList candidates;
  {
    DbQuery q(db, QStringLiteral("SELECT rooms.room_number FROM rooms "
                                 "WHERE ( rooms.available = 1 ) AND "
                                 "( rooms.room_type_id = :room_type_id ) "
                                 "ORDER BY ") +
                      SqlRoomOrderRooms);
    q.setInt(QStringLiteral("room_type_id"), roomTypeId);
    q.open();
    for (q.first(); !q.eof(); q.next()) candidates << q.asText(QStringLiteral("room_number"));
  }
  if (candidates.isEmpty()) return candidates;

  // Bookings whose first room is one of the candidates and whose stay meets the period, its
  // days taken in order (Holds below decides the nights). Every stay that meets it leaves on or
  // after the period's first day and arrives on or before its last: with the rooms named, that
  // bound is a range of the room-and-dates index (ix_bookings_room_stay) for each room, which
  // skips the room's earlier stays. Joined to the rooms of the type the server would read each
  // room's every stay, all the years it has kept. A booking in a room of the type that is not
  // available takes no candidate out either way.
  {
    DbQuery q(db);
    const QString rooms = q.setTextList(QStringLiteral("room"), candidates);
    q.setSql(QStringLiteral("SELECT %1 FROM bookings FORCE INDEX ( ix_bookings_room_stay ) "
                            "WHERE %2 AND ( bookings.room_number IN %3 ) AND %4")
                 .arg(StayColumns, HoldingStatus, rooms,
                      SqlDaysMeet(QStringLiteral("bookings.arrival"), QStringLiteral("bookings.departure"),
                                  QStringLiteral("stay_from"), QStringLiteral("stay_to"))));
    q.setDate(QStringLiteral("stay_from"), qMin(from, to));
    q.setDate(QStringLiteral("stay_to"), qMax(from, to));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const QDate arrival = q.asDate(QStringLiteral("arrival"));
      const QDate departure = q.asDate(QStringLiteral("departure"));
      if (!HasRoomMove(q)) {
        if (Holds(arrival, departure, from, to)) candidates.removeOne(q.asText(QStringLiteral("room_number")));
        continue;
      }
      // The second room of a move is taken out below, whatever the type of the first room.
      if (Holds(arrival, q.asDate(QStringLiteral("break_date")), from, to))
        candidates.removeOne(q.asText(QStringLiteral("room_number")));
    }
  }

  // Rooms of the type that a room move leads into, whatever the type of the first room.
  {
    DbQuery q(db, QStringLiteral("SELECT %1 FROM bookings "
                                 "INNER JOIN rooms ON bookings.break_room_number = rooms.room_number "
                                 "WHERE %2 AND ( rooms.room_type_id = :room_type_id ) AND "
                                 "( bookings.break_room_number > '' ) AND "
                                 "( bookings.break_date > %3 )")
                      .arg(StayColumns, HoldingStatus, QString::fromLatin1(SqlDayZero)));
    q.setInt(QStringLiteral("room_type_id"), roomTypeId);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      if (Holds(q.asDate(QStringLiteral("break_date")), q.asDate(QStringLiteral("departure")), from, to))
        candidates.removeOne(q.asText(QStringLiteral("break_room_number")));
    }
  }

  for (const TKeptRoom& kept : LateCheckoutsKeepingRooms(db, from, to, today, false)) candidates.removeOne(kept.Room);
  return candidates;
}

QList<TKeptRoom> LateCheckoutsKeepingRooms(DbConnection& db, const QDate& from, const QDate& to, const QDate& today,
                                           bool locking) {
  if (!LateCheckOutFullDay) return {};
  DbQuery q(db, QStringLiteral("SELECT departure, latecheckout_room FROM late_checkout WHERE departure >= :today AND "
                               "departure >= :from_date AND departure < :to_date") +
                    (locking ? QStringLiteral(" LOCK IN SHARE MODE") : QString()));
  q.setDate(QStringLiteral("today"), today);
  q.setDate(QStringLiteral("from_date"), from);
  q.setDate(QStringLiteral("to_date"), to);
  q.open();
  QList<TKeptRoom> kept;
  for (q.first(); !q.eof(); q.next())
    kept << TKeptRoom{q.asText(QStringLiteral("latecheckout_room")), q.asDate(QStringLiteral("departure"))};
  return kept;
}

void FindFreeRooms(DbConnection& db, int roomTypeId, const QDate& from, const QDate& to) {
  FreeRooms = SearchFreeRooms(db, roomTypeId, from, to);
}

bool IsRoomFree(DbConnection& db, const QString& roomNumber, const QDate& from, const QDate& to) {
  DbQuery q(db, QStringLiteral("SELECT %1 FROM bookings WHERE %2 AND "
                               "( bookings.room_number = :room_number ) AND %3 ORDER BY bookings.arrival")
                    .arg(StayColumns, HoldingStatus, LeavesFrom));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.setDate(QStringLiteral("leaves_from"), qMin(from, to));
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    const QDate arrival = q.asDate(QStringLiteral("arrival"));
    const QDate departure = q.asDate(QStringLiteral("departure"));
    if ((arrival <= from && from < departure) || (arrival < to && to <= departure) || (from <= arrival && arrival < to))
      return false;
  }
  return true;
}

namespace {

// True when the booking of the current row holds the room on a night of from..to: a booking with
// a room move holds its first room up to the move and the room after the move from then on.
bool HoldsRoom(const DbQuery& q, const QString& roomNumber, const QDate& from, const QDate& to,
               const QList<int>& exceptIds) {
  if (exceptIds.contains(int(q.asInt(QStringLiteral("booking_id"))))) return false;
  const QDate arrival = q.asDate(QStringLiteral("arrival"));
  const QDate departure = q.asDate(QStringLiteral("departure"));
  const QDate moved = q.asDate(QStringLiteral("break_date"));
  const bool hasMove = HasRoomMove(q);
  // The nights first..last (last not included) that this booking holds the room.
  auto meets = [&](const QDate& first, const QDate& last) { return first < to && from < last; };
  // The server compares room numbers without regard to case; so does this.
  auto same = [&](const char* field) {
    return q.asText(QString::fromLatin1(field)).compare(roomNumber, Qt::CaseInsensitive) == 0;
  };
  if (same("room_number") && meets(arrival, hasMove ? moved : departure)) return true;
  return hasMove && same("break_room_number") && meets(moved, departure);
}

bool AnyHolds(DbQuery& q, const QString& roomNumber, const QDate& from, const QDate& to, const QList<int>& exceptIds) {
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.setDate(QStringLiteral("leaves_from"), qMin(from, to));
  q.open();
  for (q.first(); !q.eof(); q.next())
    if (HoldsRoom(q, roomNumber, from, to, exceptIds)) return true;
  return false;
}

const QString MsgRoomsBusy =
    QStringLiteral("Το δωμάτιο %1 αλλάζει αυτή τη στιγμή από άλλο σταθμό. Δεν αποθηκεύτηκε τίποτα: δοκιμάστε ξανά.");
const QString DayFormat = QStringLiteral("dd/MM/yyyy");

// One order for every workstation: the server compares room numbers without regard to case.
bool RoomBefore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
bool SameRoom(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// What a claim of rooms does inside the caller's transaction: the rooms' rows locked FOR UPDATE
// (the caller goes in RoomBefore order, so that two workstations never wait on each other
// crosswise), then locking reads, which see what other workstations committed up to that moment
// whatever the transaction read before (a plain read would see its older snapshot).
class TRoomLocks {
public:
  explicit TRoomLocks(DbConnection& db)
      : lock_(db, QStringLiteral("SELECT room_number FROM rooms WHERE room_number = :room_number FOR UPDATE")),
        // One statement per index keeps the locks to the room's own entries.
        first_(db, QStringLiteral("SELECT bookings.booking_id, %1 FROM bookings WHERE %2 AND "
                                  "( bookings.room_number = :room_number ) AND %3 LOCK IN SHARE MODE")
                       .arg(StayColumns, HoldingStatus, LeavesFrom)),
        second_(db, QStringLiteral("SELECT bookings.booking_id, %1 FROM bookings WHERE %2 AND "
                                   "( bookings.break_room_number = :room_number ) AND "
                                   "( bookings.break_date > %3 ) AND %4 LOCK IN SHARE MODE")
                        .arg(StayColumns, HoldingStatus, QString::fromLatin1(SqlDayZero), LeavesFrom)) {}

  // False when the room has no row.
  bool lock(const QString& room) {
    current = room;
    lock_.setText(QStringLiteral("room_number"), room);
    lock_.open();
    return !lock_.isEmpty();
  }
  // True when a booking other than exceptIds holds the room on a night of from..to.
  bool booked(const QString& room, const QDate& from, const QDate& to, const QList<int>& exceptIds) {
    current = room;
    return AnyHolds(first_, room, from, to, exceptIds) || AnyHolds(second_, room, from, to, exceptIds);
  }

  // The room being worked on, for the try-again message.
  QString current;

private:
  DbQuery lock_, first_, second_;
};

// Runs a claim; a deadlock or lock wait (the transaction is then rolled back, nothing is written)
// becomes the message asking to try again, naming the room it happened at.
void Claim(DbConnection& db, const std::function<void(TRoomLocks&)>& work) {
  TRoomLocks locks(db);
  try {
    work(locks);
  } catch (const DbError& e) {
    if (IsLockConflict(e)) throw DbError(MsgRoomsBusy.arg(locks.current), e.nativeCode());
    throw;
  }
}

}  // namespace

bool IsRoomFreeExcept(DbConnection& db, const QString& roomNumber, const QDate& from, const QDate& to,
                      const QList<int>& exceptIds) {
  DbQuery q(db, QStringLiteral("SELECT bookings.booking_id, %1 FROM bookings WHERE %2 AND "
                               "( ( bookings.room_number = :room_number ) OR "
                               "( bookings.break_room_number = :room_number AND "
                               "bookings.break_date > %3 ) ) AND %4")
                    .arg(StayColumns, HoldingStatus, QString::fromLatin1(SqlDayZero), LeavesFrom));
  return !AnyHolds(q, roomNumber, from, to, exceptIds);
}

QString RoomTakenMessage(const TRoomNights& n) {
  return QStringLiteral(
             "Το δωμάτιο %1 δεν είναι πια ελεύθερο για τις νύχτες %2 - %3: "
             "το έδωσε στο μεταξύ άλλος σταθμός σε άλλη κράτηση.")
      .arg(n.Room, n.From.toString(DayFormat), n.To.addDays(-1).toString(DayFormat));
}

QString RoomKeptMessage(const TRoomNights& n, const QDate& day) {
  return QStringLiteral(
             "Το δωμάτιο %1 δεν είναι ελεύθερο για τις νύχτες %2 - %3: "
             "το κρατά όλη την ημέρα %4 μια ημιδιαμονή.")
      .arg(n.Room, n.From.toString(DayFormat), n.To.addDays(-1).toString(DayFormat), day.toString(DayFormat));
}

void ClaimRooms(DbConnection& db, const QList<TRoomNights>& claims, const QList<int>& exceptIds, const QDate& today) {
  for (qsizetype i = 0; i < claims.size(); ++i)
    for (qsizetype j = 0; j < i; ++j)
      if (SameRoom(claims[i].Room, claims[j].Room) && claims[i].From < claims[j].To && claims[j].From < claims[i].To)
        throw RoomTakenError(claims[i]);

  QList<TRoomNights> ordered = claims;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TRoomNights& a, const TRoomNights& b) { return RoomBefore(a.Room, b.Room); });
  Claim(db, [&](TRoomLocks& locks) {
    for (const TRoomNights& c : ordered)
      if (!locks.lock(c.Room)) throw RoomTakenError(c);
    for (const TRoomNights& c : ordered) {
      if (locks.booked(c.Room, c.From, c.To, exceptIds)) throw RoomTakenError(c);
      for (const TKeptRoom& kept : LateCheckoutsKeepingRooms(db, c.From, c.To, today, true))
        if (SameRoom(kept.Room, c.Room)) throw RoomTakenError(c, RoomKeptMessage(c, kept.Day));
    }
  });
}

QString LateCheckoutRefusedMessage(TLateCheckoutRefusal why, const QString& room, const QDate& day) {
  const QString format = [why] {
    switch (why) {
      case TLateCheckoutRefusal::DepartingRoomHasOne:
        return QStringLiteral(
            "Το δωμάτιο %1 έχει ήδη ημιδιαμονή για την αναχώρηση της %2. "
            "Η νέα ημιδιαμονή δεν αποθηκεύτηκε.");
      case TLateCheckoutRefusal::RoomNotFree:
        return QStringLiteral(
            "Το δωμάτιο %1 δεν είναι ελεύθερο το απόγευμα της %2: το έχει κράτηση "
            "ή άλλη ημιδιαμονή. Η ημιδιαμονή δεν αποθηκεύτηκε.");
      case TLateCheckoutRefusal::NoSuchRoom: break;
    }
    return QStringLiteral("Δεν υπάρχει δωμάτιο %1. Η ημιδιαμονή της %2 δεν αποθηκεύτηκε.");
  }();
  return format.arg(room, day.toString(DayFormat));
}

void ClaimLateCheckout(DbConnection& db, const QString& departingRoom, const QString& lentRoom, const QDate& day,
                       int exceptId) {
  const auto refuse = [&](TLateCheckoutRefusal why, const QString& room) {
    throw DbError(LateCheckoutRefusedMessage(why, room, day));
  };
  // A late check-out typed by hand may lend no room: then only the departing room is checked.
  const bool lends = !lentRoom.isEmpty();
  QStringList rooms{departingRoom};
  if (lends && !SameRoom(lentRoom, departingRoom)) rooms << lentRoom;
  std::sort(rooms.begin(), rooms.end(), RoomBefore);
  Claim(db, [&](TRoomLocks& locks) {
    for (const QString& room : rooms)
      if (!locks.lock(room)) refuse(TLateCheckoutRefusal::NoSuchRoom, room);
    DbQuery q(db, QStringLiteral("SELECT departure_room, latecheckout_room FROM late_checkout "
                                 "WHERE departure = :departure AND latecheckout_id <> :except_id LOCK IN SHARE MODE"));
    q.setDate(QStringLiteral("departure"), day);
    q.setInt(QStringLiteral("except_id"), exceptId);
    q.open();
    for (q.first(); !q.eof(); q.next())
      if (SameRoom(q.asText(QStringLiteral("departure_room")), departingRoom))
        refuse(TLateCheckoutRefusal::DepartingRoomHasOne, departingRoom);
    if (!lends) return;
    for (q.first(); !q.eof(); q.next())
      if (SameRoom(q.asText(QStringLiteral("latecheckout_room")), lentRoom))
        refuse(TLateCheckoutRefusal::RoomNotFree, lentRoom);
    if (locks.booked(lentRoom, day, day.addDays(1), {})) refuse(TLateCheckoutRefusal::RoomNotFree, lentRoom);
  });
}

bool IsRoomAvailable(DbConnection& db, int roomTypeId, const QString& roomNumber, const QDate& from, const QDate& to) {
  FindFreeRooms(db, roomTypeId, from, to);
  return FreeRooms.contains(roomNumber, Qt::CaseSensitive);
}
