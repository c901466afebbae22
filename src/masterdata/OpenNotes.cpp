/*
 * Hands the notes window to the shared helper ShowKept.
 */
#include "masterdata/OpenNotes.h"

#include "kit/WidgetMenuEntries.h"
#include "masterdata/frmNotes.h"

void ShowNotes(QWidget* owner, DbConnection& db) { ShowKept<TfrmNotes>(owner, db); }
