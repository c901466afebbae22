/*
 * Ties the menu entry mnMaintance to showing the maintenance notes window.
 */
#include "housekeeping/AppMenuMaintenance.h"

#include "housekeeping/frmMaintenanceView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterMaintenanceMenu(TMenuEntries& e) { e.add("mnMaintance", Show<TfrmMaintenanceView>()); }
