#pragma once
// Opens the bookings list, the one kept window of the program (created at its first showing,
// owned by the main window, shown without a modal loop).

class DbConnection;
class QDate;
class QWidget;

// Shows the list as it is shown from the menu (the year's bookings from today on).
void OpenBookingsView(QWidget* owner, DbConnection& db);
// Shows the list on the arrivals (or, when departures is valid, the departures) of one day.
void OpenBookingsViewOnDay(QWidget* owner, DbConnection& db, const QDate& arrivals, const QDate& departures);
