#include "housekeeping/AppMenuGuestServices.h"

#include "housekeeping/frmLateCheckoutsView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterGuestServicesMenu(TMenuEntries& e) {
  // "Ημιδιαμονή" (Ctrl+Shift+F12; Alt+F12 of the main window runs it too).
  e.add(QStringLiteral("mnLateCheckout"), Show<TfrmLateCheckoutsView>());
}
