/*
 * A dialog that runs its own query over a chosen period and shows the result in a grid through a
 * model on that query. The query is opened on showing or on request and closed with the dialog.
 */
#pragma once
// "Προβολή παραδώσεων - παραλαβών": the laundry entries of a period, newest first.

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class DbTableModel;
class QDateEdit;
class QPushButton;
class QTableView;
class TNavigator;

class TfrmLaundryView : public TFormDialog {
  Q_OBJECT
public:
  TfrmLaundryView(DbConnection& db, QWidget* parent = nullptr);

  void btReportClick();

  QDateEdit* dtpFromDate;
  QDateEdit* dtpToDate;
  QPushButton* btReport;
  TNavigator* DBNavigator1;
  QTableView* dbgLaundry;
  DbQuery qryLaundry;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  DbTableModel* model_;
};
