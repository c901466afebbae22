#include "masterdata/DlgBookingsPlanColors.h"

TDlgBookingsPlanColors::TDlgBookingsPlanColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, PlanColorSettings(), {}, parent) {
  setObjectName(QStringLiteral("DlgBookingsPlanColors"));
  setWindowTitle(QStringLiteral("Χρώματα πλάνου"));
  LayOutAsColumn();
}
