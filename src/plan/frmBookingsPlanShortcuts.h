#pragma once
// "Βοήθεια": the plan's mouse shortcuts.

#include "platform/ui/WidgetForm.h"

class TfrmBookingsPlanShortcuts : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsPlanShortcuts(QWidget* parent = nullptr);
};
