/*
 * Shows a tour operator's present colour beside a button that holds the new one. SetData must run
 * before the window is shown, because FormShow fills the label and the button from what it stored.
 * The old colour is painted straight on the form, while the new one stays in the button until OK
 * copies it to where GetData reads it.
 */
#include "plan/frmTouroperColor.h"

#include "common/ColorCodes.h"
#include "common/Utf8.h"
#include "kit/WidgetColorButton.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

TfrmTouroperColor::TfrmTouroperColor(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmTouroperColor"));
  setWindowTitle(QStringLiteral("Χρώμα πράκτορα"));
  setFixedSize(300, 170);
  lbTouroper_ = MakeLabel(this, QStringLiteral("lbTouroper"), QString(), true);
  lbTouroper_->setGeometry(16, 10, 270, 20);
  auto* oldCaption = MakeLabel(this, QStringLiteral("lbOldColor"), QStringLiteral("Παλιό χρώμα"));
  oldCaption->setGeometry(16, 44, 100, 20);
  auto* newCaption = MakeLabel(this, QStringLiteral("lbNewColor"), QStringLiteral("Νέο χρώμα"));
  newCaption->setGeometry(150, 44, 120, 20);
  cbtnTouroperNewColor_ = new TColorButton(this);
  cbtnTouroperNewColor_->setObjectName(QStringLiteral("cbtnTouroperNewColor"));
  cbtnTouroperNewColor_->setGeometry(150, 66, 120, 34);
  auto* btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setGeometry(100, 120, 100, 30);
  btOk->setDefault(true);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TfrmTouroperColor::SetData(const QString& displayName, int color) {
  name_ = CutToChars(displayName, 80);
  oldColor_ = color;
  // Both colours start equal, so GetData gives the old one unless OK is clicked.
  newColor_ = color;
}

void TfrmTouroperColor::FormShow() {
  lbTouroper_->setText(name_);
  cbtnTouroperNewColor_->setColorCode(TColor(quint32(oldColor_)));
  // Found by the object name set in the constructor; the two must match.
  findChild<QPushButton*>(QStringLiteral("btOk"))->setFocus();
}

void TfrmTouroperColor::paintEvent(QPaintEvent* event) {
  TFormDialog::paintEvent(event);
  QPainter p(this);
  const QColor c = ColorFromCode(TColor(quint32(oldColor_)), palette());
  // Both corner points belong to the rectangle, which makes it 100 by 33 pixels.
  p.fillRect(QRect(QPoint(16, 66), QPoint(115, 98)), c.isValid() ? c : palette().color(QPalette::Window));
}

void TfrmTouroperColor::btOkClick() {
  newColor_ = int(cbtnTouroperNewColor_->colorCode());
  accept();
}
