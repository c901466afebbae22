#pragma once
// The kitchen's meals report ("Αναφορά διατροφής") and the board revenues per board code
// ("Έσοδα διατροφής"), each shown modally on db.

class DbConnection;
class QWidget;

void OpenBookingsFoodReport(QWidget* owner, DbConnection& db);
void OpenBookingsFoodRevenues(QWidget* owner, DbConnection& db);
