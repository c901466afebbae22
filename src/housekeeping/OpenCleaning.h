#pragma once
// The cleaning schedule for the main menu and other windows: the one kept instance, shown
// maximised without a modal loop and brought to the front.

class DbConnection;
class QWidget;

void ShowCleaning(QWidget* owner, DbConnection& db);
