#pragma once
// "Υπόλοιπα πληρωμών με κάρτες": per tour operator whose guests pay by card, the year's bookings,
// what was paid on them (less the stay tax), the remainder and the commissions, with totals. The
// kept window of the main menu: each showing recomputes for the current year; a change of the
// year empties the grid until "Ανανέωση".

#include "accounting/TourOperBalances.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QPushButton;
class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmLogisticsOnLineTOBalance : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmLogisticsOnLineTOBalance(DbConnection& db, QWidget* parent = nullptr);

  void CalcTourOperBalances();
  void btRemainsClick();
  void edYearChange();

  QSpinBox* edYear;
  QPushButton* btRemains;
  QTableView* strlstBalance;
  TTextGridModel* Grid() const { return grid_; }

  QList<TOnlineTourOperBalance> Balances;
  int BalanceCount = 0;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TTextGridModel* grid_;
};
