#pragma once
// The booking flow graphs: one window kept for the whole run, shown maximised without a modal
// loop.

class DbConnection;
class QWidget;

void ShowStatFlowBookings(QWidget* owner, DbConnection& db);
