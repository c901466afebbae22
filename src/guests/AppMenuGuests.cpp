#include "guests/AppMenuGuests.h"

#include "guests/frmGuestsView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterGuestsMenu(TMenuEntries& e) {
  // Guests in house
  e.add(QStringLiteral("mnGuests"), Show<TfrmGuestsView>());
}
