#pragma once
// The housekeeping history for the housekeeping window's history menu.

#include "platform/db/DbConnection.h"

class QWidget;

// "Προβολή": the history window of a room, shown modally.
void ShowCleaningHistory(QWidget* owner, DbConnection& db);
// "Διαγραφή": asks whether to empty the whole history and empties it on Yes.
void AskDeleteCleaningHistory(DbConnection& db);
