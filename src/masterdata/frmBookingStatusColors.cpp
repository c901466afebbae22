/*
 * Passes the status colour settings to the shared colour dialog and has it lay itself out.
 */
#include "masterdata/frmBookingStatusColors.h"

TfrmBookingStatusColors::TfrmBookingStatusColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, StatusColorSettings(), {}, parent) {
  setObjectName(QStringLiteral("frmBookingStatusColors"));
  setWindowTitle(QStringLiteral("Χρώματα κατάστασης"));
  LayOutAsColumn();
}
