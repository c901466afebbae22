#pragma once
// The free rooms search for other subsystems' windows (the plan's "Ελ.Δωμάτια"), shown modally
// as the main menu shows it.

class DbConnection;
class QWidget;

void OpenFreeRooms(QWidget* owner, DbConnection& db);
