#include "bookings/AppMenuBookings.h"

#include "kit/WidgetMenuEntries.h"

void RegisterBookingsMenu(TMenuEntries& e) {
  (void)e;
}
