#include "bookings/AppMenuBookings.h"

#include "bookings/frmBookingNew.h"
#include "bookings/frmBookingPrice.h"
#include "bookings/frmBookingsAvailiability.h"
#include "bookings/frmFreeRooms.h"
#include "kit/WidgetMenuEntries.h"

void RegisterBookingsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnQuickBook"), Modal<TfrmBookingNew>());
  e.add(QStringLiteral("mnQuickPrice"), Modal<TfrmBookingPrice>());
  e.add(QStringLiteral("mnQuickFreeRooms"), Modal<TfrmFreeRooms>());
  e.add(QStringLiteral("mnAvaliability"), Show<TfrmBookingsAvailiability>());
}
