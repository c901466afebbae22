#pragma once
// "Έσοδα": per tour operator, the bookings of one arrival year, the operator's commission and
// the net amount, with grand totals; sorted by name or by amount. A change of the year
// recomputes at once.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/RevenueReports.h"

class QRadioButton;
class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmBookingsRevenues : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsRevenues(DbConnection& db, QWidget* parent = nullptr);

  void CalcRevenues(int year);
  void FillRevenuesGrid(TRevenueSort sort);

  QSpinBox* edYear;
  QRadioButton* rbSortAlpha;
  QRadioButton* rbSortAsc;
  QRadioButton* rbSortDesc;
  QTableView* strgrdLogistics;
  TTextGridModel* Grid() const { return grid_; }
  const TRevenues& Revenues() const { return revenues_; }

  // The year the window opens on: the current one, the next from November on.
  static int OpeningYear(const QDate& today);

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TTextGridModel* grid_;
  TRevenues revenues_;
};
