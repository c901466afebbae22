#pragma once
// "Τρόπος πληρωμής περιβαλλοντικού τέλους": the arrivals of one day with a room and how each
// pays the stay fee; the user steps through the days and sets cash or card for one booking or
// for every arrival of the day.

#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

#include <QDate>

class DbConnection;
class DbTableModel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

class TfrmOvernighTaxPayment : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOvernighTaxPayment(DbConnection& db, QWidget* parent = nullptr);

  // The tags of the pop-up entries.
  enum TTag : int { tgCash = 0, tgCard = 1, tgAllCard = 2, tgAllCash = 3 };

  void btTodayClick();
  void MoveDays(int days);
  void ShowDay();
  void popArrivalsTaxPaymentClick(int tag);
  QDate ViewDate;

  QPushButton *btMinus7, *btMinus1, *btToday, *btPlus1, *btPlus7;
  QLabel* lbDate;
  QTableView* grdTodayArrivals;
  QMenu* popArrivals;
  QAction *popArrivalsTaxPaymentCreditCard, *popArrivalsTaxPaymentCash, *popArrivalsTaxPaymentAllCredit,
      *popArrivalsTaxPaymentAllCash;
  DbQuery qryTodayArrivals;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  int currentRow() const;

  DbConnection& db_;
  DbTableModel* model_;
};
