/*
 * Every colour change, from the constructor, the chooser or other code, passes through
 * setButtonColor, which keeps the stored colour, swatch and signal in step.
 */
#include "platform/ui/WidgetColorButton.h"

#include "platform/ui/WidgetModal.h"

#include <QColorDialog>
#include <QPixmap>

WidgetColorButton::WidgetColorButton(QWidget* parent) : QPushButton(parent) {
  // Set before the first colour, since the swatch is made at iconSize.
  setIconSize(QSize(40, 14));
  setButtonColor(color_);
  connect(this, &QPushButton::clicked, this, [this] { choose(); });
}

void WidgetColorButton::setButtonColor(const QColor& color) {
  color_ = color;
  QPixmap swatch(iconSize());
  swatch.fill(color_);
  setIcon(QIcon(swatch));
  emit colorChanged(color_);
}

void WidgetColorButton::choose() {
  QColorDialog chooser(color_, this);
  if (ShowModal(chooser) != QDialog::Accepted) return;
  const QColor chosen = chooser.currentColor();
  if (chosen.isValid()) setButtonColor(chosen);
}
