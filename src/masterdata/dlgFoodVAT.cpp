#include "masterdata/dlgFoodVAT.h"

#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QSpinBox* makeShare(QWidget* parent, const QString& name) {
  auto* e = new QSpinBox(parent);
  e->setObjectName(name);
  e->setRange(0, 100);
  return e;
}
}  // namespace

TdlgFoodVAT::TdlgFoodVAT(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgFoodVAT"));
  setWindowTitle(QStringLiteral("Σπάσιμο τιμής"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel(QStringLiteral("Διαμονή %"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Διατροφή %"), this), 0, 2);
  for (int row = 1; row <= ChargeSplitRows; ++row) {
    const QString code = ChargeSplitCode(row);
    const QString suffix = row == 1 ? QString() : code;
    grid->addWidget(new QLabel(code, this), row, 0);
    edPerCentAccom[row] = makeShare(this, QStringLiteral("edPerCentAccom") + suffix);
    edPerCentFood[row] = makeShare(this, QStringLiteral("edPerCentFood") + suffix);
    edPerCentFood[row]->setEnabled(false);
    grid->addWidget(edPerCentAccom[row], row, 1);
    grid->addWidget(edPerCentFood[row], row, 2);
    Connect(edPerCentAccom[row], &QSpinBox::valueChanged, this, [this] { edPerCentAccomChange(); });
  }
  layout->addLayout(grid);
  btOk = new QPushButton(QStringLiteral("ΟΚ"), this);
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  layout->addWidget(btOk, 0, Qt::AlignRight);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TdlgFoodVAT::FormShow() {
  for (int row = 1; row <= ChargeSplitRows; ++row) {
    const QSignalBlocker quiet(edPerCentAccom[row]);
    edPerCentAccom[row]->setValue(ChargeSplitAccomm[row]);
  }
  edPerCentAccomChange();
}

void TdlgFoodVAT::edPerCentAccomChange() {
  for (int row = 1; row <= ChargeSplitRows; ++row)
    edPerCentFood[row]->setValue(BoardSharePercent(edPerCentAccom[row]->value()));
}

void TdlgFoodVAT::btOkClick() {
  TChargeSplit accomm;
  for (int row = 1; row <= ChargeSplitRows; ++row) accomm[row] = edPerCentAccom[row]->value();
  if (SaveChargeSplit(db_, accomm)) accept();
}
