#pragma once
// "Overbooking": the receipts and invoices of hotel 1 set against those of hotel 2 per quarter of
// a year, with totals and the two shares in percent. A change of the year recomputes at once.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QLabel;
class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmOverbooking : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOverbooking(DbConnection& db, QWidget* parent = nullptr);

  void edYearChange();

  QSpinBox* edYear;
  QTableView* StringGrid1;
  // One line under the grid when a share is no number (a zero total).
  QLabel* lblNote;
  TTextGridModel* Grid() const { return grid_; }

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TTextGridModel* grid_;
};
