#pragma once
// "Υπόλοιπα πληρωμών με εμβάσματα": per tour operator that settles by bank transfer, the year's
// invoices of both hotels, its payments, its bookings not yet invoiced and the remainders, with
// totals and a printout. A click on an operator's name opens its payments; closing them
// recomputes. The kept window of the main menu: each showing recomputes for the current year; a
// change of the year empties the grid until "Ανανέωση".

#include "accounting/TourOperBalances.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableView;
class TPrinterButton;
class TTextGridModel;

class TfrmTourOperBalance : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmTourOperBalance(DbConnection& db, QWidget* parent = nullptr);

  void CalcTourOperBalances();
  void btRemainsClick();
  void cbWithCommissionChange();
  void edYearChange();
  // A click on a fixed cell: a column title (isColumn) or an operator's name (row index).
  void strlstBalanceHeaderClick(bool isColumn, int index);
  void imgPrintArrivalsClick();

  QSpinBox* edYear;
  QCheckBox* cbPaymentsPDF;
  TPrinterButton* imgPrintArrivals;
  QPushButton* btRemains;
  QCheckBox* cbWithCommission;
  QTableView* strlstBalance;
  TTextGridModel* Grid() const { return grid_; }

  QList<TTourOperBalance> Balances;
  int BalanceCount = 0;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TTextGridModel* grid_;
};
