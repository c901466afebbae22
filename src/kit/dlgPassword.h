#pragma once
// "Κωδικός πρόσβασης": asks for a password and hands the typed text back, trimmed.

#include "kit/WidgetForm.h"

class TTextEdit;

class TdlgPassword : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgPassword(QWidget* parent = nullptr);
  // The typed text without surrounding blanks.
  void GetData(QString& password) const;

  TTextEdit* edPassword;

protected:
  void FormShow() override;
};
