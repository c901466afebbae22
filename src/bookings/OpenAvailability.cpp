/*
 * Hands the availability window's opening to ShowKept, passing owner and connection straight
 * through.
 */
#include "bookings/OpenAvailability.h"

#include "bookings/frmBookingsAvailiability.h"
#include "kit/WidgetMenuEntries.h"

void ShowBookingsAvailability(QWidget* owner, DbConnection& db) { ShowKept<TfrmBookingsAvailiability>(owner, db); }
