#pragma once
// "Σπάσιμο τιμής": per board code (RR room only, BB .. FB2) the percentage of a charge that counts
// as accommodation; the rest, shown beside it, counts as board. OK stores the ten shares
// (ChargeSplitAccomm) through WriteParameters.

#include "kit/WidgetForm.h"
#include "masterdata/BoardPrices.h"
#include "platform/db/DbConnection.h"

class QPushButton;
class QSpinBox;

class TdlgFoodVAT : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgFoodVAT(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void edPerCentAccomChange();
  void btOkClick();

  // Row 1 room only, rows 2..10 BB .. FB2: edPerCentAccom / edPerCentFood + code ("" for RR).
  OneBased<QSpinBox*, ChargeSplitRows> edPerCentAccom;
  OneBased<QSpinBox*, ChargeSplitRows> edPerCentFood;
  QPushButton* btOk;

protected:
private:
  DbConnection& db_;
};
