#pragma once
// The guest-name search of the guests in house: one name, typed in capitals as the guest
// edits hold them.

#include "kit/WidgetForm.h"

#include <QString>

class QPushButton;
class TTextEdit;

class TdlgGetGuestName : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgGetGuestName(QWidget* parent = nullptr);

  void btnOKClick();

  // The name typed, without leading and trailing blanks; set by "ΟΚ".
  QString GuestName;

  TTextEdit* edName;
  QPushButton* btnOK;
};
