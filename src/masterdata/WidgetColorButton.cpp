/*
 * Holds one colour code and redraws a small swatch icon from it on every set. A click opens the
 * colour chooser, and only an accepted, valid choice is turned back into a code, so cancelling
 * leaves the held code as it was.
 */
#include "masterdata/WidgetColorButton.h"

#include "app/Series.h"
#include "platform/ui/WidgetModal.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

TColorButton::TColorButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setIconSize(QSize(28, 14));
  connect(this, &QPushButton::clicked, this, [this] { chooseColor(); });
  updateSwatch();
}

void TColorButton::setColor(TColor code) {
  color_ = code;
  updateSwatch();
}

void TColorButton::chooseColor() {
  const QColor current = ColorFromCode(color_, palette());
  QColorDialog chooser(current.isValid() ? current : palette().color(QPalette::Button), this);
  chooser.setObjectName(QStringLiteral("ColorChooser"));
  if (ShowModal(chooser) == QDialog::Accepted && chooser.selectedColor().isValid())
    setColor(CodeFromColor(chooser.selectedColor()));
}

void TColorButton::updateSwatch() {
  QPixmap swatch(iconSize());
  const QColor c = ColorFromCode(color_, palette());
  // The control's own colour shows as the face of a button.
  swatch.fill(c.isValid() ? c : palette().color(QPalette::Button));
  QPainter p(&swatch);
  p.setPen(palette().color(QPalette::WindowText));
  // With a pen one pixel wide, drawRect reaches one pixel past the given width and height; the 28
  // by 14 swatch is therefore outlined as 27 by 13, or its right and bottom edges would be cut.
  p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  p.end();
  setIcon(QIcon(swatch));
}
