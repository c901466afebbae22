#include "guests/AppMenuGuests.h"

#include "guests/frmGuestsOffers.h"
#include "guests/frmOffersView.h"
#include "kit/WidgetMenuEntries.h"

void RegisterGuestsMenu(TMenuEntries& e) {
  // Offers
  e.add("mnGuestsOffers", Show<TfrmGuestsOffers>());
  e.add("mnDiscounts", [](QWidget* owner) {
    if (OwnerCheck(owner)) Show<TfrmOffersView>()(owner);
  });
}
