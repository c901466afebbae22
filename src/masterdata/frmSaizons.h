#pragma once
// "Περίοδοι": the nine season periods of the rates, a first and a last day each. Rows 2..9 are
// enabled while in use; OK checks the rows in use and stores them through WriteParameters.
// The opener holds the general lock while it shows the window.

#include "kit/WidgetForm.h"
#include "common/ParamsBoard.h"
#include "platform/db/DbConnection.h"

class QDateEdit;
class QPushButton;

class TfrmSaizons : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmSaizons(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void btInsertClick();
  void btDeleteClick();
  void btOKClick();

  // The rows in use, 1..9.
  int RowsInUse() const { return rowsInUse_; }

  // Row k (1..9): dtpFromDate1..9 and dtpToDate1..9.
  OneBased<QDateEdit*, MaxSeasons> dtpFromDate;
  OneBased<QDateEdit*, MaxSeasons> dtpToDate;
  QPushButton* btInsert;
  QPushButton* btDelete;
  QPushButton* btOK;

protected:
private:
  void enableRow(int k, bool enabled);
  DbConnection& db_;
  int rowsInUse_ = 1;
};
