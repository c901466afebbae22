/*
 * Keeps a colour code and paints it as the button's icon. A click opens the dialog, and an
 * accepted colour goes through setColorCode, the same path a program's change takes, which
 * repaints the swatch and then signals.
 */
#include "kit/WidgetColorButton.h"
#include "common/ColorCodes.h"
#include "platform/ui/ErrorGuard.h"

#include "data/Series.h"
#include "platform/ui/WidgetModal.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

TColorButton::TColorButton(QWidget* parent) : TColorButton(QString(), parent) {}

TColorButton::TColorButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setIconSize(caption.isEmpty() ? QSize(48, 14) : QSize(28, 14));
  Connect(this, &QPushButton::clicked, this, [this] { chooseColor(); });
  updateSwatch();
}

void TColorButton::setColorCode(TColor code) {
  // Compared before code_ is overwritten; setting the same code again repaints but emits nothing.
  const bool changed = code != code_;
  code_ = code;
  updateSwatch();
  if (changed) emit colorCodeChanged(code);
}

void TColorButton::chooseColor() {
  const QColor current = ColorFromCode(code_, palette());
  // A code without a colour of its own opens the dialog at the button face, as the swatch shows
  // it.
  QColorDialog chooser(current.isValid() ? current : palette().color(QPalette::Button), this);
  chooser.setObjectName(QStringLiteral("ColorChooser"));
  if (ShowModal(chooser) == QDialog::Accepted) {
    const QColor chosen = chooser.selectedColor().isValid() ? chooser.selectedColor() : chooser.currentColor();
    if (chosen.isValid()) setColorCode(CodeFromColor(chosen));
  }
}

void TColorButton::updateSwatch() {
  QPixmap swatch(iconSize());
  const QColor c = ColorFromCode(code_, palette());
  // The control's own colour shows as the face of a button.
  swatch.fill(c.isValid() ? c : palette().color(QPalette::Button));
  QPainter p(&swatch);
  p.setPen(palette().color(QPalette::WindowText));
  // The outline falls one pixel beyond a rectangle's size, so a 48 by 14 swatch is outlined with
  // 47 by 13.
  p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  p.end();
  setIcon(QIcon(swatch));
}
