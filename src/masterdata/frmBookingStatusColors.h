#pragma once
// "Χρώματα κατάστασης": the colours of the booking states in the lists. OK stores them with
// WriteColors.

#include "masterdata/WidgetColorSettingsDialog.h"

class TfrmBookingStatusColors : public TColorSettingsDialog {
  Q_OBJECT
public:
  explicit TfrmBookingStatusColors(DbConnection& db, QWidget* parent = nullptr);
};
