#pragma once
// "Χρώματα πλάνου": the plan's colours of each booking state, closed rooms, broken bookings,
// late check-outs and the crosshair. OK stores them with WriteColors.

#include "masterdata/WidgetColorSettingsDialog.h"

class TDlgBookingsPlanColors : public TColorSettingsDialog {
  Q_OBJECT
public:
  explicit TDlgBookingsPlanColors(DbConnection& db, QWidget* parent = nullptr);
};
