/*
 * Offers and carries out the exchange of rooms between two bookings. PrepareArrivalSwap reads the
 * chosen booking without a lock and either refuses it or lists the bookings that could trade rooms
 * with it. SwapArrivalRooms takes two bookings with the rooms they were seen in and, inside a
 * transaction, reads both rows again under lock before writing. Time may pass between the two
 * calls, so the second compares the rooms it was given with those stored. Both fill TSwapRow from
 * the same SELECT.
 */
#include "bookings/ArrivalsSwap.h"

#include "common/CodeSets.h"
#include "common/SqlConstants.h"
#include "data/FreeRooms.h"
#include "platform/core/Dates.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

namespace {

// The LEFT JOIN keeps a booking whose room number has no row in rooms, so that it is read and
// judged instead of passing for one not found. The text ends in a space for the WHERE that each
// user appends.
const QString SwapRowsSql = QStringLiteral(
    "SELECT bookings.booking_id, bookings.booking_number, bookings.booking_status, bookings.booking_locked, "
    "bookings.room_number, bookings.arrival, bookings.departure, bookings.break_date, rooms.room_type_id "
    "FROM bookings LEFT JOIN rooms ON rooms.room_number = bookings.room_number ");

bool Swappable(int status) { return status == bsAllocated || status == bsUnconfirmed; }

struct TSwapRow {
  int id = -1;
  QString number;
  int status = bsAllocated;
  bool locked = false;
  QString room;
  QDate arrival, departure, moved;
  int roomType = 0;
  bool hasMove() const { return !IsDayZero(moved); }
  int nights() const { return int(arrival.daysTo(departure)); }
};

TSwapRow RowOf(const DbQuery& q) {
  TSwapRow r;
  r.id = int(q.asInt(QStringLiteral("booking_id")));
  r.number = q.asText(QStringLiteral("booking_number"));
  r.status = int(q.asInt(QStringLiteral("booking_status")));
  r.locked = q.asBool(QStringLiteral("booking_locked"));
  r.room = q.asText(QStringLiteral("room_number"));
  r.arrival = q.asDate(QStringLiteral("arrival"));
  r.departure = q.asDate(QStringLiteral("departure"));
  r.moved = q.asDate(QStringLiteral("break_date"));
  r.roomType = int(q.asInt(QStringLiteral("room_type_id")));
  return r;
}

// Returns false and leaves row untouched when the id is unknown. With forUpdate it must run inside
// a transaction, or the lock would not outlast the statement.
bool ReadSwapRow(DbConnection& db, int bookingId, TSwapRow& row, bool forUpdate) {
  DbQuery q(db, SwapRowsSql + QStringLiteral("WHERE bookings.booking_id = :booking_id") +
                    (forUpdate ? QStringLiteral(" FOR UPDATE") : QString()));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  if (q.isEmpty()) return false;
  row = RowOf(q);
  return true;
}

}  // namespace

// The pair counts as the same in either order; the rooms are not compared.
bool TArrivalSwapRequest::SameBookings(const TArrivalSwapRequest& other) const {
  return (Chosen.BookingId == other.Chosen.BookingId && Candidate.BookingId == other.Candidate.BookingId) ||
         (Chosen.BookingId == other.Candidate.BookingId && Candidate.BookingId == other.Chosen.BookingId);
}

QString MsgSwapRoomsMoved(const TArrivalSwapRooms& asked, const TArrivalSwapRooms& now) {
  return QStringLiteral(
             "Οι κρατήσεις δεν είναι πια στα δωμάτια %1 και %2 της ανταλλαγής αλλά στα %3 και %4: η ανταλλαγή "
             "είχε ήδη αποθηκευτεί ή τις άλλαξε άλλος σταθμός εργασίας. Τα δωμάτια έμειναν όπως είναι.")
      .arg(asked.Chosen, asked.Candidate, now.Chosen, now.Candidate);
}

TArrivalSwap PrepareArrivalSwap(DbConnection& db, int bookingId) {
  TArrivalSwap s;
  TSwapRow chosen;
  if (!ReadSwapRow(db, bookingId, chosen, false)) {
    s.Refusal = QStringLiteral("Η κράτηση δεν βρέθηκε!");
    return s;
  }
  // Set before the checks below, so a booking they refuse still comes back with its id and room.
  s.Chosen = {chosen.id, chosen.room};
  if (chosen.locked) {
    s.Refusal = MsgSwapLocked;
    return s;
  }
  // A booking with a room move holds two rooms; exchanging its first one would leave the move
  // pointing at a stay that no longer starts there.
  if (chosen.hasMove() ||
      (chosen.status != bsAllocated && chosen.status != bsCheckedIn && chosen.status != bsUnconfirmed)) {
    s.Refusal = MsgSwapImpossible;
    return s;
  }
  DbQuery q(db,
            SwapRowsSql +
                QStringLiteral("WHERE bookings.booking_status <> " SQL_BS_CANCELLED " AND bookings.arrival = :arrival "
                               "ORDER BY bookings.booking_number, ") +
                SqlBookingStayNights + QStringLiteral(", ") + SqlRoomOrderBookings);
  q.setDate(QStringLiteral("arrival"), chosen.arrival);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    // A checked-in chosen booking passes the checks above but fails Swappable here for every row,
    // so it ends with MsgSwapNoCandidates rather than MsgSwapImpossible.
    const TSwapRow r = RowOf(q);
    if (r.number == chosen.number || r.id == chosen.id || r.nights() != chosen.nights() || r.hasMove() ||
        r.room.isEmpty() || r.roomType != chosen.roomType || !Swappable(chosen.status) || !Swappable(r.status))
      continue;
    // Reached only by a row that qualifies: exactly 50 candidates leave TooMany false, the 51st
    // sets it and ends the search.
    if (s.Candidates.size() == MaxSwapCandidates) {
      s.TooMany = true;
      break;
    }
    s.Candidates.append({r.id, r.room});
  }
  if (s.Candidates.isEmpty()) s.Refusal = MsgSwapNoCandidates;
  return s;
}

void SwapArrivalRooms(DbConnection& db, const TArrivalSwapSide& chosen, const TArrivalSwapSide& candidate) {
  RunInTransaction(db, [&] {
    TSwapRow a, b;
    // Both rows are held until the commit: a change from another workstation waits for it.
    if (!ReadSwapRow(db, chosen.BookingId, a, true) || !ReadSwapRow(db, candidate.BookingId, b, true))
      throw DbError(QStringLiteral("Η κράτηση δεν βρέθηκε!"));
    // With 101 and 102 asked and already exchanged, the rows now hold 102 and 101, so a repeated
    // request stops here.
    if (a.room != chosen.Room || b.room != candidate.Room)
      throw DbError(MsgSwapRoomsMoved({chosen.Room, candidate.Room}, {a.room, b.room}));
    const bool unchanged = a.room != b.room && Swappable(a.status) && Swappable(b.status) && !a.locked && !b.locked &&
                           !a.hasMove() && !b.hasMove() && a.arrival == b.arrival && a.nights() == b.nights();
    if (!unchanged) throw DbError(MsgSwapImpossible);
    const QList<int> both = {a.id, b.id};
    ClaimRooms(db, {TRoomNights{b.room, a.arrival, a.departure}, TRoomNights{a.room, b.arrival, b.departure}}, both);
    DbQuery u(db, QStringLiteral("UPDATE bookings SET room_number = :room_number WHERE booking_id = :booking_id"));
    // The rooms come from a and b as read before the first update, so the second still has the old
    // value. As the two rooms differ, each update changes its row and must report exactly one.
    for (const auto& [room, id] : {std::pair{a.room, b.id}, std::pair{b.room, a.id}}) {
      u.setText(QStringLiteral("room_number"), room);
      u.setInt(QStringLiteral("booking_id"), id);
      if (u.execute() != 1) throw DbError(QStringLiteral("Η κράτηση δεν βρέθηκε!"));
    }
  });
}
