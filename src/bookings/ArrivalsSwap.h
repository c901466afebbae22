#pragma once
// The exchange of the rooms of two bookings arriving on the same day: same room type, same
// nights, neither with a room move, both allocated or unconfirmed, of different booking numbers
// (a group's rooms are not exchanged among themselves).

#include "platform/db/DbConnection.h"

#include <QList>
#include <QString>

inline const QString MsgSwapLocked = QStringLiteral("Η κράτηση είναι κλειδωμένη!");
inline const QString MsgSwapImpossible = QStringLiteral("Ανταλλαγή αδύνατη!");
inline const QString MsgSwapNoCandidates = QStringLiteral("Δεν υπάρχουν δωμάτια για ανταλλαγή!");
inline const QString MsgSwapTooMany = QStringLiteral("Τα δωμάτια για ανταλλαγή υπερβαίνουν τα 50!");
inline constexpr int MaxSwapCandidates = 50;

struct TArrivalSwapSide {
  int BookingId = -1;
  QString Room;
  bool operator==(const TArrivalSwapSide&) const = default;
};

// An exchange asked for: the two bookings with the rooms the request saw them in.
struct TArrivalSwapRequest {
  TArrivalSwapSide Chosen, Candidate;
  bool SameBookings(const TArrivalSwapRequest& other) const;
};

// The rooms of the two bookings of an exchange: the chosen one's, then the candidate's.
struct TArrivalSwapRooms {
  QString Chosen, Candidate;
};

struct TArrivalSwap {
  QString Refusal;  // the message that stops the exchange; empty when candidates were found
  TArrivalSwapSide Chosen;
  QList<TArrivalSwapSide> Candidates;  // in the order of the day's list, at most MaxSwapCandidates
  bool TooMany = false;                // more were found than are offered
};

// The bookings of an exchange are no longer in the rooms it names (it was stored already, its
// outcome having been in doubt, or another desk moved them): exchanging now would put them back.
QString MsgSwapRoomsMoved(const TArrivalSwapRooms& asked, const TArrivalSwapRooms& now);

// The candidates for the booking's room among the bookings arriving on its day.
TArrivalSwap PrepareArrivalSwap(DbConnection& db, int bookingId);

// Exchanges the two rooms in one transaction. The two bookings are read again inside it and
// must still be as they were offered: each in the room of its side (else MsgSwapRoomsMoved, so
// that a request repeated after it was stored never exchanges back), each room free for
// the other's stay (the two bookings left out). Throws with everything as it was when any of
// this fails.
void SwapArrivalRooms(DbConnection& db, const TArrivalSwapSide& chosen, const TArrivalSwapSide& candidate);
