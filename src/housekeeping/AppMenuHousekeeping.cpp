#include "housekeeping/AppMenuHousekeeping.h"

#include "housekeeping/OpenACSafe.h"
#include "housekeeping/dlgParametersLinen.h"
#include "kit/WidgetMenuEntries.h"

void RegisterHousekeepingMenu(TMenuEntries& e) {
  e.add("mnACSafe", [](QWidget* owner) { ShowBookingsACSafe(owner, ProgramConnection()); });
  e.add("mnParametersLinen", Modal<TdlgParametersLinen>());
}
