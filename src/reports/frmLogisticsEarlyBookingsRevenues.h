#pragma once
// "Προκαταβολές Early Bookings": the early-booking deposit of one classic tour operator, or with
// "Σύνολο" the sum over all of them, for the early-booking period set in the parameters.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QLineEdit;
class QPushButton;
class TLookupCombo;

class TfrmLogisticsEarlyBookingsRevenues : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmLogisticsEarlyBookingsRevenues(DbConnection& db, QWidget* parent = nullptr);

  void dblcbTourOperSelect();
  void btSumClick();

  TLookupCombo* dblcbTourOper;
  QLineEdit* edBookingsAmmount;
  QLineEdit* edEarlyBookingsPercentage;
  QLineEdit* edEarlyBookingsAmmount;
  QLineEdit* edTotal;
  QPushButton* btSum;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
