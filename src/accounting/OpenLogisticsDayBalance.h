#pragma once
// The day balance of departures, for the bookings list: one window for the whole run, shown
// without a modal loop. bookingsWhere is the departure day of the list's filter as "dd/mm/yy"
// (empty when the filter has none: the window then shows an empty list); bookingsSql is the
// list's statement, kept for the window but not read by it.

#include <QString>

class DbConnection;
class QWidget;

void ShowLogisticsDayBalance(QWidget* owner, DbConnection& db, const QString& bookingsWhere,
                             const QString& bookingsSql);
