#pragma once
// "Χρώματα": the eleven colours of the housekeeping grid, its export and the history window.
// OK stores them with WriteColors; "Αρχικά" puts the defaults in use at once, without storing.

#include "masterdata/WidgetColorSettingsDialog.h"

class TfrmCleaningColors : public TColorSettingsDialog {
  Q_OBJECT
public:
  explicit TfrmCleaningColors(DbConnection& db, QWidget* parent = nullptr);
  void btnResetClick();

  QPushButton* btnReset;
};
