#pragma once
// A colour button of the colour settings: it holds a colour code as the parameters store it
// (0x00BBGGRR, the control's default or a system colour), shows a swatch of it beside its
// caption, and opens the colour chooser when pressed. A code the user does not change comes
// back exactly as it went in, system and default colours included.

#include "common/Params.h"

#include <QPushButton>

class TColorButton : public QPushButton {
  Q_OBJECT
public:
  TColorButton(const QString& caption, QWidget* parent = nullptr);

  TColor color() const { return color_; }
  void setColor(TColor code);

  // Opens the colour chooser (through ShowModal) at the current colour; a colour chosen with OK
  // becomes the button's.
  void chooseColor();

private:
  void updateSwatch();
  TColor color_ = ClDefault;
};
