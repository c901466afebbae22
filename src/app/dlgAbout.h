#pragma once
// "Πληροφορίες προγράμματος": the program's name and version.

#include "kit/WidgetForm.h"

class TdlgAbout : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgAbout(QWidget* parent = nullptr);
};
