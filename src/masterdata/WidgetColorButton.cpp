#include "masterdata/WidgetColorButton.h"

#include "app/Series.h"
#include "platform/ui/WidgetModal.h"

#include <QApplication>
#include <QColorDialog>
#include <QPixmap>

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  setIconSize(QSize(48, 14));
  connect(this, &QPushButton::clicked, this, [this] { chooseColor(); });
  setColorCode(0);
}

void TColorButton::setColorCode(TColor code) {
  code_ = code;
  QPixmap swatch(iconSize());
  const QColor c = ColorFromCode(code, QApplication::palette());
  swatch.fill(c.isValid() ? c : palette().color(QPalette::Button));
  setIcon(QIcon(swatch));
}

void TColorButton::chooseColor() {
  QColorDialog dialog(ColorFromCode(code_, QApplication::palette()), this);
  if (ShowModal(dialog) == QDialog::Accepted && dialog.currentColor().isValid())
    setColorCode(CodeFromColor(dialog.currentColor()));
}
