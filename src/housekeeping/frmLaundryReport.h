#pragma once
// "Αναφορά πλυντηρίου": per linen kind the pieces delivered, received and their difference over
// a period (the current month at first).

#include "common/ServiceRecords.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLaundryReport : public TFormDialog {
  Q_OBJECT
public:
  TfrmLaundryReport(DbConnection& db, QWidget* parent = nullptr);

  void btReportClick();
  void dtpFromDateChange();

  QDateEdit* dtpFromDate;
  QDateEdit* dtpToDate;
  QPushButton* btReport;
  std::array<QLabel*, LinenKindCount> lbLinen{};
  std::array<QLineEdit*, LinenKindCount> edLinDel{}, edLinRec{}, edLinRep{};

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
