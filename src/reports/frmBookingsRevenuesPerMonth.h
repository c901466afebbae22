#pragma once
// "Έσοδα ανά μήνα": the net value of the bookings of one arrival year spread over their nights
// and summed per month, with the year's total. A change of the year recomputes at once.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmBookingsRevenuesPerMonth : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsRevenuesPerMonth(DbConnection& db, QWidget* parent = nullptr);

  void CalcRevenuesPerMonth();

  QSpinBox* edYear;
  QTableView* strgrdLogistics;
  TTextGridModel* Grid() const { return grid_; }

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TTextGridModel* grid_;
};
