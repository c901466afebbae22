/*
 * Fills the main menu with the guest entries and offers two functions that open the offers windows
 * on a connection the caller supplies. The lambdas ask ProgramConnection when an entry is chosen,
 * not while the menu is being registered.
 */
#include "guests/AppMenuGuests.h"

#include "guests/OpenOffers.h"
#include "guests/OpenOldGuests.h"
#include "guests/frmGuestsOffers.h"
#include "guests/frmGuestsView.h"
#include "guests/frmOffersView.h"
#include "kit/WidgetMenuEntries.h"

void ShowOffersView(QWidget* owner, DbConnection& db) { ShowKept<TfrmOffersView>(owner, db); }
void ShowGuestsOffers(QWidget* owner, DbConnection& db) { ShowKept<TfrmGuestsOffers>(owner, db); }

void RegisterGuestsMenu(TMenuEntries& e) {
  // Guests in house
  e.add(QStringLiteral("mnGuests"), Show<TfrmGuestsView>());
  // Former guests
  e.add(QStringLiteral("mnOldGuests"), [](QWidget* owner) { ShowOldGuests(ProgramConnection(), owner); });
  // Offers
  e.add("mnGuestsOffers", Show<TfrmGuestsOffers>());
  // The offers view opens from here only after OwnerCheck has succeeded; otherwise choosing the
  // entry opens no window.
  e.add("mnDiscounts", [](QWidget* owner) {
    if (OwnerCheck(owner)) ShowOffersView(owner, ProgramConnection());
  });
}
