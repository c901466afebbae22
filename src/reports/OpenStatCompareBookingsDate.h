#pragma once
// The comparison of bookings between two years, shown modally and freed afterwards.

class DbConnection;
class QWidget;

void OpenStatCompareBookingsDate(QWidget* owner, DbConnection& db);
