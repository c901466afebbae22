#include "plan/AppMenuPlan.h"

#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "plan/BookingsListReports.h"
#include "plan/OpenBookingsView.h"
#include "platform/ui/Dialogs.h"

void RegisterPlanMenu(TMenuEntries& e) {
  // The bookings list
  e.add(QStringLiteral("mnBooking"), [](QWidget* owner) { OpenBookingsView(owner); });
  e.add(QStringLiteral("mnQuickNumOfGuests"), [](QWidget*) { ShowMessage(GuestsInHouseText(dmLumarin->UniLumarin)); });
}
