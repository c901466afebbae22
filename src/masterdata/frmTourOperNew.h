#pragma once
// "Νέος πράκτορας": enters new tour operators, one after the other. Takes nothing and returns
// nothing: its input comes from the database and the parameters, its output goes to touroper.

#include "masterdata/frmTourOperFields.h"
#include "platform/db/DbStoreInDoubt.h"

class QPushButton;

class TfrmTourOperNew : public TfrmTourOperFields {
  Q_OBJECT
public:
  explicit TfrmTourOperNew(DbConnection& db, QWidget* parent = nullptr);

  void btInsertClick();

  QSpinBox* edEarlyBookingPayment;
  QPushButton* btInsert;
  DbQuery qryTourOper;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;
  void FormClose() override;

private:
  TStoreInDoubt inDoubt_;  // the operator typed, while a store of it is in doubt
};
