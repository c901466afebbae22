#include "bookings/AppMenuBookings.h"

#include "bookings/frmBookingNew.h"
#include "kit/WidgetMenuEntries.h"

void RegisterBookingsMenu(TMenuEntries& e) { e.add(QStringLiteral("mnQuickBook"), Modal<TfrmBookingNew>()); }
