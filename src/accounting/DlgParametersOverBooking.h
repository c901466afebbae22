#pragma once
// "Στοιχεία ξενοδοχείου Overbooking": the particulars of the partner hotel that takes
// overbooked guests, the customer of the partner hotel's invoices.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QPushButton;
class TTextEdit;

class TDlgParametersOverBooking : public TFormDialog {
  Q_OBJECT
public:
  TDlgParametersOverBooking(DbConnection& db, QWidget* parent = nullptr);

  void btOKClick();

  TTextEdit *edDisplayName, *edTitle, *edAddress1, *edAddress2, *edAFM, *edDOY, *edHotelType;
  QPushButton* btOK;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
