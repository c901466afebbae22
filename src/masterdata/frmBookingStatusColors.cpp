#include "masterdata/frmBookingStatusColors.h"

#include <QPushButton>

TfrmBookingStatusColors::TfrmBookingStatusColors(DbConnection& db, QWidget* parent)
    : TColorSettingsDialog(db, StatusColorSettings(), {}, parent) {
  setObjectName(QStringLiteral("frmBookingStatusColors"));
  setWindowTitle(QStringLiteral("Χρώματα κατάστασης"));
  LayOutAsColumn();
  connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TfrmBookingStatusColors::btOkClick() {
  if (StoreColors()) accept();
}
