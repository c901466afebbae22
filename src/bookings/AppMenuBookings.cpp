#include "bookings/AppMenuBookings.h"

#include "bookings/frmBookingNew.h"
#include "bookings/frmBookingPrice.h"
#include "bookings/frmBookingsAvailiability.h"
#include "bookings/frmFreeRooms.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/WidgetModal.h"

void RegisterBookingsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnQuickBook"), Modal<TfrmBookingNew>());
  // The quick costing is one window for the run, shown modally with no input: every showing
  // starts a new stay, and what the stay does not set (the period discounts, the NREF tick)
  // is there again as the user left it.
  e.add(QStringLiteral("mnQuickPrice"),
        [](QWidget* owner) { ShowModal(Kept<TfrmBookingPrice>(owner, ProgramConnection())); });
  e.add(QStringLiteral("mnQuickFreeRooms"), Modal<TfrmFreeRooms>());
  e.add(QStringLiteral("mnAvaliability"), Show<TfrmBookingsAvailiability>());
}
