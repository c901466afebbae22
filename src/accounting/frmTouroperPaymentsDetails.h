#pragma once
// "Πληρωμές": one tour operator's payments of a season, newest first; enters a new payment
// (cash, bank transfer or card) and deletes one after a question. The opener sets TourOperId,
// Year and DisplayName before showing it.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"

class DbTableModel;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TMoneyEdit;
class TNavigator;

class TfrmTouroperPaymentsDetails : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmTouroperPaymentsDetails(DbConnection& db, QWidget* parent = nullptr);

  int TourOperId = 0;
  int Year = 0;
  QString DisplayName;

  void btInsertClick();
  // The navigator's delete: the current payment, after the question.
  void dbNavPaymentsDeleteClick();

  QLabel* txtTourOper;
  TNavigator* dbNavPayments;
  QTableView* DBGrid1;
  TMoneyEdit* edPayment;
  QDateEdit* dtpPaymentDate;
  QRadioButton* rbDepositCash;
  QRadioButton* rbDepositBank;
  QRadioButton* rbDepositCredit;
  QPushButton* btInsert;
  DbQuery qryPayments;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;
  void FormClose() override;

private:
  void Refresh();

  DbConnection& db_;
  TStoreInDoubt doubt_;  // a payment told in doubt, settled before the next one is stored
  DbTableModel* model_;
};
