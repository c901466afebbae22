#include "masterdata/DlgBookingsPlanColors.h"

#include <QPushButton>

TDlgBookingsPlanColors::TDlgBookingsPlanColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, PlanColorSettings(), {}, parent) {
  setObjectName(QStringLiteral("DlgBookingsPlanColors"));
  setWindowTitle(QStringLiteral("Χρώματα πλάνου"));
  LayOutAsColumn();
  connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TDlgBookingsPlanColors::btOkClick() {
  if (StoreColors()) accept();
}
