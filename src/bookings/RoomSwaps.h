#pragma once
// Exchanging the rooms of two bookings and moving guests in house to another room. Each runs in
// one transaction: the bookings and rooms are read again there (FOR UPDATE), the bookings that
// change rooms are set aside (status 1) so that the free-room search on the same connection does
// not count them, and a refusal or any error rolls everything back. Errors reach the caller.
// Every room given is first claimed for its nights (ClaimRooms): a booking that another
// workstation stored in it a moment ago refuses the exchange or move.

#include "common/Records.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <functional>

inline const QString MsgSameRoom = QStringLiteral("Ίδιο δωμάτιο!");
inline const QString MsgSwapRefused = QStringLiteral("Αλλαγή αδύνατη!");
inline const QString MsgSwapChanged = QStringLiteral(
    "Οι κρατήσεις δεν είναι πια στα δωμάτια που έδειχνε το παράθυρο (η ανταλλαγή μπορεί να είχε ήδη γίνει): "
    "δεν άλλαξε τίποτα. Δείτε ξανά το πλάνο.");
inline const QString MsgTargetNotEmpty =
    QStringLiteral("Το δωμάτιο δέν είναι άδειο!\rΚάνετε μεταφορά σπασμένης κράτησης.");
inline const QString MsgNoCheckedInRooms = QStringLiteral("Δεν υπάρχουν κατειλημμένα δωάτια για ανταλλαγή!");

// The room a booking gives up in an exchange and the nights it holds that room.
struct TSwapSide {
  QString room;
  QDate from, to;
  bool breakPart = false;  // the room is the booking's break_room_number
  bool operator==(const TSwapSide&) const = default;
};

// The booking clicked (allocated or unconfirmed): its part after the room move when secondPart,
// else its room_number over the whole stay.
TSwapSide FirstSwapSide(const TBooking& booking, bool secondPart);
// The booking chosen in the other room: with a room move, the half chosen; else the whole stay.
TSwapSide ChosenSwapSide(const TBooking& booking, bool secondHalf);
// A booking in house, by its room move: done -> the room after it, to come -> the first room up
// to the move, none -> the whole stay. presentRoom is the room its guests are in.
TSwapSide CheckedInSwapSide(const TBooking& booking, const QString& presentRoom);

// Changed: a booking is not in the room the window showed it in, as after an exchange told in
// doubt that was stored: asked again, it is refused rather than undone.
enum class TSwapOutcome { Swapped, SameRoom, Refused, Changed };
// Runs an exchange and shows its refusal ("Ίδιο δωμάτιο!", "Αλλαγή αδύνατη!", MsgSwapChanged) or
// its error, after the rollback; true only when the rooms changed.
bool SwapShown(const std::function<TSwapOutcome()>& swap);

// Two bookings not yet in house exchange rooms when each room, of type roomTypeId, is free for the
// other's nights with both set aside. Each keeps its own status (allocated or unconfirmed).
// Refused when either booking is gone, locked, or no longer allocated or unconfirmed; Changed
// when a side's room is not the one seen (when given).
TSwapOutcome SwapAllocatedRooms(DbConnection& db, int roomTypeId, int firstId, bool firstSecondPart, int secondId,
                                bool secondHalf, const QString& firstRoomSeen = {}, const QString& secondRoomSeen = {});

// The guests of two occupied rooms of type roomTypeId exchange rooms with their bookings, cleaning
// rows and charges. Refused when either room is empty, has no row, or a room is not free for the
// other booking's nights. Changed when room A's guests are no longer those of bookingSeenInA
// (when given).
TSwapOutcome SwapCheckedInRooms(DbConnection& db, int roomTypeId, const QString& roomA, const QString& roomB,
                                int bookingSeenInA = 0);

// The move of guests in house to an empty room, at once.
struct TGuestsMove {
  QString fromRoom;  // the room the guests are in
  int bookingId = 0;
  bool secondPart = false;  // only break_room_number changes
  QString toRoom;
  int roomTypeId = 0;         // the type chosen for the new room
  bool storeNewType = false;  // the booking takes the chosen type's name and rank
};
enum class TMoveOutcome { Moved, NoRoom, TargetOccupied, TargetMissing, NotInHouse, NotFree };
struct TMoveResult {
  TMoveOutcome outcome = TMoveOutcome::NoRoom;
  QString message;   // the refusal's message; empty when moved or no room was chosen
  QString typeName;  // the booked type's name and rank the booking has afterwards
  int typeRank = 0;
};
// The new room must have a row, hold nobody and be free for the stay's nights (the part after the
// move with secondPart, else up to the move date when there is one); the old room must still hold
// the booking, in house. The old room is emptied, the new one takes the guests, the booking its
// new room, cleaning rows and charges follow; today's cleaning row of the new room is replaced by
// a room-move row (action 4) when today is after the arrival.
TMoveResult MoveGuestsInHouse(DbConnection& db, const TGuestsMove& move, const QDate& today);

// The nights the room list of the move offers rooms for.
struct TNights {
  QDate from, to;
};
TNights MoveNights(const TBooking& booking, bool secondPart);
