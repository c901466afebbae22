/*
 * Opens the free rooms search through the shared OpenModal helper.
 */
#include "bookings/OpenFreeRooms.h"

#include "bookings/frmFreeRooms.h"
#include "kit/WidgetMenuEntries.h"

void OpenFreeRooms(QWidget* owner, DbConnection& db) { OpenModal<TfrmFreeRooms>(owner, db); }
