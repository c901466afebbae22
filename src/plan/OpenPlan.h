#pragma once
// The plan for other subsystems' windows (the new booking window's "Πλάνο") and for the bookings
// list: the one kept instance the main menu shows, brought to the front.

class DbConnection;
class QDate;
class QWidget;

void ShowBookingsPlan(QWidget* owner, DbConnection& db);
// The plan shown from a given day on (the list's "Στο πλάνο").
void ShowBookingsPlanAt(QWidget* owner, DbConnection& db, const QDate& firstDay);
// The plan of a year written to its workbook, as the plan's "Εξαγωγή" does, the window not shown
// (the list's "Εξαγωγή" > "Πλάνου").
void ExportBookingsPlanOfYear(QWidget* owner, DbConnection& db, int year);
