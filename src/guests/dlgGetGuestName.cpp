/*
 * Asks for one guest name and hands it over in GuestName, which a caller should read only once the
 * dialog was accepted.
 */
#include "guests/dlgGetGuestName.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgGetGuestName::TdlgGetGuestName(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgGetGuestName"));
  setWindowTitle(QString());
  auto* column = new QVBoxLayout(this);
  column->addWidget(MakeLabel(this, {}, QStringLiteral("Όνομα Πελάτη"), true));
  edName = MakeTextEdit(this, QStringLiteral("edName"), 0, 30, TLetters::Capitals);
  // Measured in the dialog's own font, so the box has room for about 24 wide capitals at any font
  // size.
  edName->setMinimumWidth(QFontMetrics(edName->font()).horizontalAdvance(QLatin1Char('W')) * 24);
  column->addWidget(edName);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("ΟΚ"));
  btnOK->setDefault(true);
  buttons->addWidget(btnOK);
  column->addLayout(buttons);
  Connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TdlgGetGuestName::btnOKClick() {
  // Blanks alone give an empty name and are still accepted.
  GuestName = edName->text().trimmed();
  accept();
}
