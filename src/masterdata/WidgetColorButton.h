#pragma once
// A button that shows a colour and lets the user choose another (the standard colour dialog,
// shown through ShowModal so tests can play it). It keeps the colour as its stored code
// (0x00BBGGRR, or the default or system colour codes), so a code that was never changed is
// written back exactly as it was read.

#include "common/Params.h"

#include <QPushButton>

class TColorButton : public QPushButton {
  Q_OBJECT
public:
  explicit TColorButton(QWidget* parent = nullptr);

  TColor colorCode() const { return code_; }
  void setColorCode(TColor code);
  // Opens the colour dialog; a chosen colour replaces the code.
  void chooseColor();

private:
  TColor code_ = 0;
};
