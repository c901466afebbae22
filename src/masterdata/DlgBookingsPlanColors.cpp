/*
 * Shows the plan colour settings in the shared colour dialog, laid out as a column.
 */
#include "masterdata/DlgBookingsPlanColors.h"

#include "masterdata/OpenPlanColors.h"
#include "platform/ui/WidgetModal.h"

TDlgBookingsPlanColors::TDlgBookingsPlanColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, PlanColorSettings(), {}, parent) {
  setObjectName(QStringLiteral("DlgBookingsPlanColors"));
  setWindowTitle(QStringLiteral("Χρώματα πλάνου"));
  LayOutAsColumn();
}

bool OpenBookingsPlanColors(QWidget* owner, DbConnection& db) {
  TDlgBookingsPlanColors dialog(db, owner);
  // Cancel, Escape and the window's close button normally end a QDialog as Rejected, which gives
  // false.
  return ShowModal(dialog) == QDialog::Accepted;
}
