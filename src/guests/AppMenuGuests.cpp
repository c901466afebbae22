#include "guests/AppMenuGuests.h"

#include "guests/OpenOffers.h"
#include "guests/OpenOldGuests.h"
#include "guests/frmGuestsOffers.h"
#include "guests/frmGuestsView.h"
#include "guests/frmOffersView.h"
#include "kit/WidgetMenuEntries.h"

void ShowOffersView(QWidget* owner) { Show<TfrmOffersView>()(owner); }
void ShowGuestsOffers(QWidget* owner) { Show<TfrmGuestsOffers>()(owner); }

void RegisterGuestsMenu(TMenuEntries& e) {
  // Guests in house
  e.add(QStringLiteral("mnGuests"), Show<TfrmGuestsView>());
  // Former guests
  e.add(QStringLiteral("mnOldGuests"), [](QWidget* owner) { ShowOldGuests(dmLumarin->UniLumarin, owner); });
  // Offers
  e.add("mnGuestsOffers", ShowGuestsOffers);
  e.add("mnDiscounts", [](QWidget* owner) {
    if (OwnerCheck(owner)) ShowOffersView(owner);
  });
}
