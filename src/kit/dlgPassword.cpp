/*
 * Builds a form with one masked text field and a default button whose click accepts the dialog;
 * the typed text stays in the field until a caller fetches it through GetData.
 */
#include "kit/dlgPassword.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgPassword::TdlgPassword(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgPassword"));
  setWindowTitle(QStringLiteral("Κωδικός πρόσβασης"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edPassword = MakeTextEdit(this, QStringLiteral("edPassword"), 0, 10);
  edPassword->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Κωδικός"), edPassword);
  layout->addLayout(form);
  QPushButton* btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  layout->addWidget(btOk, 0, Qt::AlignRight);
  Connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TdlgPassword::FormShow() { edPassword->setFocus(); }

// Blanks inside the text are kept, so " a b " comes back as "a b".
void TdlgPassword::GetData(QString& password) const { password = edPassword->text().trimmed(); }
