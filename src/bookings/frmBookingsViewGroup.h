#pragma once
// The rooms of a group (one booking number, cancelled bookings left out) in a grid under the
// operator, arrival, lead name and total charge; a double click opens a room's booking sheet.

#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class DbTableModel;
class QLabel;
class QTableView;

class TfrmBookingsViewGroup : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsViewGroup(DbConnection& db, QWidget* parent = nullptr);

  // The flag is passed by every caller as false and changes nothing.
  void SetData(const QString& tourOperName, const QString& bookingNumber, bool unused = false);

  QTableView* dbgrdDayView;
  QLabel* lbTourOperator;
  QLabel* lbArrival;
  QLabel* lbTotalCharge;
  QLabel* lbLeadName;
  DbQuery qryBookingsGroup;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void dbgrdDayViewDblClick();

  DbConnection& db_;
  DbTableModel* model_;
  QString tourOperName_, bookingNumber_;
};
