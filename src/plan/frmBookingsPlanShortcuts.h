#pragma once
// "Βοήθεια": the plan's mouse shortcuts.

#include "kit/WidgetForm.h"

class TfrmBookingsPlanShortcuts : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsPlanShortcuts(QWidget* parent = nullptr);
};
