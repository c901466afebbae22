#pragma once
// The notes window for other subsystems' windows: the one kept instance the main menu shows.

class DbConnection;
class QWidget;

void ShowNotes(QWidget* owner, DbConnection& db);
