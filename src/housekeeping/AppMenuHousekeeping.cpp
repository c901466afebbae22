#include "housekeeping/AppMenuHousekeeping.h"

#include "data/dmLumarin.h"
#include "housekeeping/OpenCleaning.h"
#include "housekeeping/frmMaintenanceView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterHousekeepingMenu(TMenuEntries& e) {
  // The cleaning schedule
  e.add(QStringLiteral("mnCleanings"), [](QWidget* owner) { ShowCleaning(owner, ProgramConnection()); });
  // The damage notes of rooms
  e.add("mnMaintance", Show<TfrmMaintenanceView>());
}
