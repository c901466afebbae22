#pragma once
// The kitchen's meals report ("Αναφορά διατροφής"), shown modally on db.

class DbConnection;
class QWidget;

void OpenBookingsFoodReport(QWidget* owner, DbConnection& db);
