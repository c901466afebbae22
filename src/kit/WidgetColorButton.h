#pragma once
// A button that shows a colour as a swatch (beside its caption, when it has one) and lets the
// user choose another through the standard colour dialog, shown through ShowModal so that
// tests can play it. It keeps the colour as its stored code (0x00BBGGRR, or the control's
// default or a system colour), so a code that the user did not change is written back exactly
// as it was read.

#include "common/ParamsColors.h"

#include <QPushButton>

class TColorButton : public QPushButton {
  Q_OBJECT
public:
  explicit TColorButton(QWidget* parent = nullptr);
  TColorButton(const QString& caption, QWidget* parent);

  TColor colorCode() const { return code_; }
  void setColorCode(TColor code);
  // Opens the colour dialog at the current colour; a colour chosen with OK replaces the code.
  void chooseColor();

signals:
  void colorCodeChanged(TColor code);

private:
  void updateSwatch();
  TColor code_ = ClDefault;
};
