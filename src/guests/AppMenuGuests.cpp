#include "guests/AppMenuGuests.h"

#include "kit/WidgetMenuEntries.h"

void RegisterGuestsMenu(TMenuEntries& e) {
  (void)e;
}
