#pragma once
// "Ροή εσόδων": the running sum of the net revenue of a year of arrivals over its booking days,
// with a second year drawn over it for comparison. Pressing the mouse on the graph shows a
// crosshair through the point until it is released.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/RevenueFlow.h"

#include <QPoint>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmRevenueFlow : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRevenueFlow(DbConnection& db, QWidget* parent = nullptr);

  void btCalcClick();
  void edYear1Change();
  void cbCompareYearsChange();

  TRevenueFlow Flow;
  // Set after showing: the first press draws nothing and its release arms the crosshair.
  bool MousePressed = true;
  bool CrossShown = false;
  QPoint CrossAt;

  QLabel* lbYear1;
  QLabel* lbYear2;
  QSpinBox* edYear1;
  QSpinBox* edYear2;
  QCheckBox* cbCompareYears;
  QPushButton* btCalc;
  QWidget* pnlGraph;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void pnlGraphPaint();
  DbConnection& db_;
};
