#include "bookings/AppMenuBookings.h"

#include "bookings/frmBookingPrice.h"
#include "bookings/frmBookingsAvailiability.h"
#include "bookings/frmFreeRooms.h"
#include "kit/WidgetMenuEntries.h"

void RegisterBookingsMenu(TMenuEntries& e) {
  (void)e;
  e.add(QStringLiteral("mnQuickPrice"), Modal<TfrmBookingPrice>());
  e.add(QStringLiteral("mnQuickFreeRooms"), Modal<TfrmFreeRooms>());
  e.add(QStringLiteral("mnAvaliability"), Show<TfrmBookingsAvailiability>());
}
