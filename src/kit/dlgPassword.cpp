#include "kit/dlgPassword.h"

#include "platform/ui/ErrorGuard.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgPassword::TdlgPassword(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgPassword"));
  setWindowTitle(QStringLiteral("Κωδικός πρόσβασης"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edPassword = new QLineEdit(this);
  edPassword->setObjectName(QStringLiteral("edPassword"));
  edPassword->setMaxLength(10);
  edPassword->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Κωδικός"), edPassword);
  layout->addLayout(form);
  auto* btOk = new QPushButton(QStringLiteral("ΟΚ"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  layout->addWidget(btOk, 0, Qt::AlignRight);
  Connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
  edPassword->setFocus();
}

void TdlgPassword::GetData(QString& password) const { password = edPassword->text().trimmed(); }
