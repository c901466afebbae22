#include "guests/AppMenuGuests.h"

#include "guests/OpenOldGuests.h"
#include "kit/WidgetMenuEntries.h"

void RegisterGuestsMenu(TMenuEntries& e) {
  // Former guests
  e.add(QStringLiteral("mnOldGuests"), [](QWidget* owner) { ShowOldGuests(dmLumarin->UniLumarin, owner); });
}
