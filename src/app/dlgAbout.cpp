#include "app/dlgAbout.h"

#include "platform/ui/ErrorGuard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgAbout::TdlgAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgAbout"));
  setWindowTitle(QStringLiteral("Πληροφορίες προγράμματος"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("Lumarin ") + QStringLiteral(LUMARIN_VERSION), this);
  name->setObjectName(QStringLiteral("lbName"));
  QFont big = name->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  name->setFont(big);
  auto* line = new QLabel(QStringLiteral("Διαχείριση ξενοδοχείων"), this);
  line->setObjectName(QStringLiteral("lbDescription"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btOK"));
  ok->setDefault(true);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(line, 0, Qt::AlignHCenter);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  Connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
