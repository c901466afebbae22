/*
 * Passes the cleaning schedule window to ShowKept, which keeps it.
 */
#include "housekeeping/OpenCleaning.h"

#include "housekeeping/frmCleaning.h"
#include "kit/WidgetMenuEntries.h"

void ShowCleaning(QWidget* owner, DbConnection& db) { ShowKept<TfrmCleaning>(owner, db); }
