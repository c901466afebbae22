#include "plan/AppMenuPlan.h"

#include "kit/WidgetMenuEntries.h"

void RegisterPlanMenu(TMenuEntries& e) {
  (void)e;
}
