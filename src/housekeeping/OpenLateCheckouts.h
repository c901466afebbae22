#pragma once
// Late check-outs for the bookings list, the plan and the main window.

#include <QDate>
#include <QString>

class DbConnection;
class QWidget;

// The late check-out dialog for a departing room: the type name and number of the room left
// (the number whole, up to 16 characters) and the departure day. Shown modally; it stores the
// late check-out itself on OK.
void OpenBookingLateCheckout(QWidget* owner, DbConnection& db, const QString& roomTypeName, const QString& roomNumber,
                             const QDate& departure);

// The same for a booking by its key: the room it leaves (the room it moved to, once the move is
// done), that room's type and the booking's departure. Nothing opens for a key no booking has.
void OpenLateCheckoutOfBooking(QWidget* owner, DbConnection& db, int bookingId);

// The list of late check-outs: one window for the run, shown without a modal loop (brought to
// the front when it is open already).
void ShowLateCheckoutsView(QWidget* owner, DbConnection& db);
