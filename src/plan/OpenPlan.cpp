#include "plan/OpenPlan.h"

#include "kit/WidgetMenuEntries.h"
#include "plan/frmBookingsPlan.h"

void ShowBookingsPlan(QWidget* owner) { Show<TfrmBookingsPlan>()(owner); }
