#pragma once
// How the guests of a day's arrivals pay the stay fee: tax_payment_type of bookings, 0 cash and
// any other value card. The arrivals of a day with a room (cancelled ones left out), and the
// changes of one booking or of every booking arriving that day.

#include <QDate>
#include <QString>

class DbConnection;

// Bound to :report_date; rows ordered by arrival, booking number and room.
QString StayFeeArrivalsSql();

enum TStayFeePayment : int { sfCash = 0, sfCard = 1 };

// The way of one booking.
void SetStayFeePayment(DbConnection& db, int bookingId, int payment);
// The way of every booking that arrives on arrival, whatever its status (also the cancelled
// ones the list does not show). Returns the number of bookings changed.
int SetStayFeePaymentOfDay(DbConnection& db, const QDate& arrival, int payment);

// What the list's last column shows for a stored way.
QString StayFeePaymentText(int taxPaymentType);

// The day's caption: the weekday's Greek name, the day as "dd/mm/yy", and "  ( Χ )", "  ( Σ )"
// or "  ( Α )" for yesterday, today and tomorrow.
QString StayFeeDayText(const QDate& day, const QDate& today);
