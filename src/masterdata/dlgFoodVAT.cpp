/*
 * Shows one accommodation percentage per board code and, beside it, the board percentage derived
 * from it. FormShow copies the global ChargeSplitAccomm into the editable column, any change there
 * recomputes the disabled column through BoardSharePercent, and OK hands the editable column to
 * SaveChargeSplit. The board column is display only and is not read back.
 */
#include "masterdata/dlgFoodVAT.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TdlgFoodVAT::TdlgFoodVAT(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgFoodVAT"));
  setWindowTitle(QStringLiteral("Σπάσιμο τιμής"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  const QString accomColumn = QStringLiteral("Διαμονή %"), foodColumn = QStringLiteral("Διατροφή %");
  grid->addWidget(new QLabel(accomColumn, this), 0, 1);
  grid->addWidget(new QLabel(foodColumn, this), 0, 2);
  for (int row = 1; row <= ChargeSplitRows; ++row) {
    const QString code = ChargeSplitCode(row);
    const QString suffix = row == 1 ? QString() : code;
    grid->addWidget(new QLabel(code, this), row, 0);
    edPerCentAccom[row] = MakeSpinEdit(this, QStringLiteral("edPerCentAccom") + suffix, 0, 100);
    edPerCentFood[row] = MakeSpinEdit(this, QStringLiteral("edPerCentFood") + suffix, 0, 100);
    // Disabled because its value is derived: edPerCentAccomChange overwrites it on every change of
    // the accommodation column.
    edPerCentFood[row]->setEnabled(false);
    SetFieldCaption(edPerCentAccom[row], accomColumn + u' ' + code);
    SetFieldCaption(edPerCentFood[row], foodColumn + u' ' + code);
    grid->addWidget(edPerCentAccom[row], row, 1);
    grid->addWidget(edPerCentFood[row], row, 2);
    Connect(edPerCentAccom[row], &QSpinBox::valueChanged, this, [this] { edPerCentAccomChange(); });
  }
  layout->addLayout(grid);
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  layout->addWidget(btOk, 0, Qt::AlignRight);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TdlgFoodVAT::FormShow() {
  for (int row = 1; row <= ChargeSplitRows; ++row) {
    // Without the blocker each setValue that changes a value would recompute the board column for
    // all rows while later rows still hold old values. The one call after the loop also covers
    // shares that did not change, for which a spin box emits nothing.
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
  // A false result leaves the dialog open with the typed shares.
  if (SaveChargeSplit(db_, accomm)) accept();
}
