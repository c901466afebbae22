#pragma once
// "Παραστατικό": the correction of one issued row of a receipt or an invoice of services. The
// customer, guest name and payment change on every row of the document, the amounts on this
// row only; "ΟΚ" saves, closing the window any other way changes nothing.

#include "accounting/DocumentCorrection.h"
#include "kit/WidgetForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TLookupCombo;
class TMoneyEdit;
class TTextEdit;

class TfrmVoucherModify : public TFormDialog {
  Q_OBJECT
public:
  TfrmVoucherModify(DbConnection& db, QWidget* parent = nullptr);

  // The row as read (hotel_id and kind set), whether it is an invoice's, and its hotel.
  void SetData(bool isInvoice, const TVoucherLine& line, int hotel);
  void edRoomsChargeChange();
  void btOKClick();

  QLineEdit *edVoucherType, *edVoucherNumber, *edBookingNumber, *edTotal;
  TLookupCombo* dblcbTouroper;
  TTextEdit* edLeaderName;
  TMoneyEdit *edRoomsCharge, *edFoodCharge;
  QComboBox* cbxPayment;
  QPushButton* btOK;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  bool isInvoice_ = false;
  TVoucherLine line_;
  int hotel_ = 1;
};
