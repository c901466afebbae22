#pragma once
// Shows the former-guest statistics ("Στατιστικά") modally: one instance kept for the program
// run (owned by the first owner), so that its report stays until the user empties it.

class QWidget;
class DbConnection;

void ShowOldGuestsStatistics(DbConnection& db, QWidget* owner);
