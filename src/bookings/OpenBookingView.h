#pragma once
// The booking sheet for other subsystems' windows: the booking read fresh by its id, shown
// modally. Nothing is written, so no record lock is taken.

class DbConnection;
class QDate;
class QString;
class QWidget;

// On the connection the calling window works on.
void OpenBookingView(QWidget* owner, DbConnection& db, int bookingId);
// The rooms of the group the booking belongs to (its booking number), in the grid window.
void OpenBookingsGroup(QWidget* owner, DbConnection& db, int bookingId);
// The arrivals of a day, shown beside the caller (not modal) and freed when closed.
void OpenBookingsDay(QWidget* owner, DbConnection& db, const QDate& day);
// The group of a booking number as a text sheet (the bookings list's group view).
void OpenBookingGroupSheet(QWidget* owner, DbConnection& db, const QString& tourOperName, const QString& bookingNumber);
