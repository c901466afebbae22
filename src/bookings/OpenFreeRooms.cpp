#include "bookings/OpenFreeRooms.h"

#include "bookings/frmFreeRooms.h"
#include "kit/WidgetMenuEntries.h"

void OpenFreeRooms(QWidget* owner) { Modal<TfrmFreeRooms>()(owner); }
