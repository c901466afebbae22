#pragma once
// The text of the booking sheet: the booking with its costs and payments, and the guests of the
// stay (in the room while checked in, in the archive after departure). Read-only.

#include "common/BookingRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

class DbConnection;

// One guest as the sheet shows it.
struct TSheetGuest {
  QString name;
  QDate birthday = DayZero();
  QString passport;
  QString nationality;
};
using TSheetGuests = std::array<TSheetGuest, 5>;

// "Δευ 05/01/26"; empty for day zero.
QString SheetDayDate(const QDate& day);
// The booking's request followed by the words of its set request flags, cut to 160 characters
// and trimmed.
QString SheetRequestText(const TBooking& b);
// The lines of the page "Κράτηση".
QStringList BookingSheetLines(const TBooking& b, const QString& tourOperName, const QString& bookedRoomTypeName,
                              const QString& roomTypeName);
// The lines of the page "Πελάτες": person 1 always, persons 2 to 5 when named.
QStringList GuestsSheetLines(const TSheetGuests& guests);
// The guests of the stay: the room's row for a checked-in booking, the archive row for a
// checked-out one; empty for any other status or a missing row.
TSheetGuests ReadSheetGuests(DbConnection& db, const TBooking& b);
// Whether the stay can have passport pictures (checked in or out).
bool SheetHasPassports(const TBooking& b);

// The booking read by id together with the texts the sheet shows beside it.
struct TSheetBooking {
  bool found = false;
  TBooking booking;
  QString tourOperName;  // the operator's display_name
  QString roomTypeName;  // the type of the booking's room
};
TSheetBooking ReadSheetBooking(DbConnection& db, int bookingId);

// The bookings of a group (one booking number), cancelled ones left out, shortest stay first,
// then by room number as a number. Columns: bookings.*, days, short_name, room_type_name,
// display_name.
extern const QString GroupBookingsSql;  // parameter :booking_number
QList<TBooking> ReadGroupBookings(DbConnection& db, const QString& bookingNumber);
// The group as a text sheet: the common data, one block per room, the totals.
QStringList GroupSheetLines(const QString& tourOperName, const QList<TBooking>& rows);

// The bookings arriving on a day (parameter :arrival), cancelled ones left out, by booking
// number so that a group's rooms stand together, then as the group query orders them.
extern const QString DayArrivalsSql;
// The room column of the day's arrivals: "*" before the room of a booking with a room move.
QString ArrivalRoomText(const QString& roomNumber, const QDate& breakDate, const QString& breakRoomNumber);
