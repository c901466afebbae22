/*
 * Builds the about box in its constructor: the program's name with the version compiled in, a
 * one-line description and an OK button that closes the dialog as accepted.
 */
#include "app/dlgAbout.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgAbout::TdlgAbout(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgAbout"));
  setWindowTitle(QStringLiteral("Πληροφορίες προγράμματος"));
  auto* layout = new QVBoxLayout(this);
  // LUMARIN_VERSION must expand to a string literal, as QStringLiteral takes nothing else.
  QLabel* name =
      MakeLabel(this, QStringLiteral("lbName"), QStringLiteral("Lumarin ") + QStringLiteral(LUMARIN_VERSION), true, 4);
  QLabel* line = MakeLabel(this, QStringLiteral("lbDescription"), QStringLiteral("Διαχείριση ξενοδοχείων"));
  QPushButton* ok = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  ok->setDefault(true);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(line, 0, Qt::AlignHCenter);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  Connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
