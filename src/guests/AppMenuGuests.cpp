#include "guests/AppMenuGuests.h"

#include "guests/frmOffersView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterGuestsMenu(TMenuEntries& e) {
  // Offers
  e.add("mnDiscounts", [](QWidget* owner) {
    if (OwnerCheck(owner)) Show<TfrmOffersView>()(owner);
  });
}
