#include "housekeeping/AppMenuHousekeeping.h"

#include "data/dmLumarin.h"
#include "housekeeping/OpenACSafe.h"
#include "housekeeping/OpenCleaning.h"
#include "housekeeping/dlgParametersLinen.h"
#include "housekeeping/frmMaintenanceView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterHousekeepingMenu(TMenuEntries& e) {
  // The cleaning schedule
  e.add(QStringLiteral("mnCleanings"), [](QWidget* owner) { ShowCleaning(owner, ProgramConnection()); });
  // The damage notes of rooms
  e.add("mnMaintance", Show<TfrmMaintenanceView>());
  // The air-conditioning and safe-box rentals, and the names of the linen kinds of the laundry
  e.add("mnACSafe", [](QWidget* owner) { ShowBookingsACSafe(owner, ProgramConnection()); });
  e.add("mnParametersLinen", Modal<TdlgParametersLinen>());
}
