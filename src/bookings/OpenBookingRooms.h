#pragma once
// The room dialogs of a booking for the bookings list, the plan and the guests windows: each is
// made for one showing, shown modally and freed. The caller reloads its rows after a true.

#include "common/BookingRecord.h"

#include <QString>
#include <QStringList>

class DbConnection;
class QWidget;

// What the room choice hands back.
struct TRoomChoice {
  int roomTypeId = 0;      // the type selected when the room was picked
  QString roomNumber;      // empty: nothing chosen
  QString bookedTypeName;  // to store in booked_room_type_name
  int bookedTypeRank = 0;  // to store in booked_room_type_rank
  bool operator==(const TRoomChoice&) const = default;
};

// "Αλλαγή δωματίου": a free room for the booking, or for the part after its room move when
// secondPart is set. Writes nothing; true (and out filled) when a room was chosen, false when
// the dialog was closed or no room was free. The caller stores the booking itself.
bool ChooseBookingRoom(QWidget* parent, DbConnection& db, const TBooking& booking, bool secondPart, TRoomChoice& out);

// "Σπάσιμο κράτησης": the date of a room move. A booking that cannot be broken gets its messages
// and no dialog. True when the move was written.
bool OpenBookingBreak(QWidget* parent, DbConnection& db, const TBooking& booking);

// "Διπλασιασμός κράτησης": mode 1 splits off a further room of the booking (no persons, no
// money), mode 2 duplicates it; secondPart picks the part of a booking with a room move. A
// checked-out, no-show or cancelled booking gets its message and no dialog. True when the new
// booking was inserted.
bool OpenBookingSplit(QWidget* parent, DbConnection& db, const TBooking& booking, bool secondPart, int mode);

// "Επιλογή πελάτη": one of the names given (a booking's or a room's), possibly with its two
// parts swapped. Empty names and repeats are not offered. True (and chosen set) after "ΟΚ".
bool ChooseGuestName(QWidget* parent, const QStringList& names, QString& chosen);
