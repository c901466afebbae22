#pragma once
// The availability window for other subsystems' windows: the one kept instance the main menu
// shows, brought to the front.

class DbConnection;
class QWidget;

void ShowBookingsAvailability(QWidget* owner, DbConnection& db);
