#pragma once
// Openers of the A/C and safe-box rentals for the other windows.

#include <QDateTime>
#include <QString>

class DbConnection;
class QWidget;

// The rental dialog of one booking shown modally over owner; on OK the booking's ac,
// ac_switch_off and safe_box are stored. True when something was stored.
bool EditACSafe(QWidget* owner, DbConnection& db, int bookingId, const QString& roomNumber, const QDateTime& arrival,
                const QDateTime& departure, const QDateTime& acSwitchOff, bool ac, bool safeBox, bool doubleAC);
// The same for the booking of the bookings list: read by its key, opened only while it is
// checked in (other bookings do nothing). True when something was stored.
bool EditBookingACSafe(QWidget* owner, DbConnection& db, int bookingId);
// The kept list of the rentals, brought to the front.
void ShowBookingsACSafe(QWidget* owner, DbConnection& db);
