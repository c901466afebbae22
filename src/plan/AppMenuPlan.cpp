#include "plan/AppMenuPlan.h"

#include "kit/WidgetMenuEntries.h"
#include "plan/frmBookingsPlan.h"

void RegisterPlanMenu(TMenuEntries& e) {
  // The plan
  e.add(QStringLiteral("mnBookingsPlan"), Show<TfrmBookingsPlan>());
}
