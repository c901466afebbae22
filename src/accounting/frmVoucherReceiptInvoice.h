#pragma once
// "Εκτύπωση Απόδειξης / Τιμολογίου - Περιβαλλοντικό τέλος": the documents of a departing group
// before they are issued: one line per room, the accommodation and board split, the VAT, the
// stay-tax rooms, the issue date and payment, the series and numbers the documents are to take,
// whether the rooms leave too, and a print or PDF of the receipt or invoice. It computes
// (TCheckOutDocuments) and writes nothing; the departure stores the documents after "Συνέχεια".

#include "accounting/CheckOutDocuments.h"
#include "kit/WidgetForm.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TfrmVoucherReceiptInvoice : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmVoucherReceiptInvoice(QWidget* parent = nullptr);

  // The model to show and change (kept by the caller, prepared with SetData and Start).
  void SetData(TCheckOutDocuments* docs) { docs_ = docs; }

  void edRoomChargePercentChange();
  void cbExpediaChange();
  void edRoomsOvernightTaxChange();
  void btPrintClick(int tag);

  QLineEdit *edBookingNum, *edTouroper, *edGuestName, *edArrival, *edDeparture, *edDays;
  QLineEdit *edVoucher1, *edSeries1, *edVoucherNum1, *edOvernightTaxNumber1;
  QLabel* txtOverbooking;
  QLineEdit *edVoucher2, *edSeries2, *edVoucherNum2, *edOvernightTaxNumber2;
  QComboBox* cbxDocumentKind;  // shown for an operator who asks at check-out
  QPlainTextEdit *memRoomNum, *memRoomType, *memPax, *memAccommNet, *memAccommVat, *memFoodNet, *memFoodVat, *memTotal;
  QLabel *lblRoomsVat, *lblFoodVat;
  QLineEdit *edRoomsTotal, *edPax, *edRoomsNet, *edRoomsVat, *edFoodNet, *edFoodVat, *edTotalNet, *edTotalVat,
      *edGrandTotal;
  QSpinBox* edRoomChargePercent;
  QLineEdit* edFoodChargePercent;
  QCheckBox* cbExpedia;
  QSpinBox* edRoomsOvernightTax;
  QLineEdit *edOvernightTax, *edOvernightTaxTotal;
  QComboBox* cbxPaymentVoucher;
  QDateEdit* dtpIssueDate;
  QCheckBox* cbProceedToCheckout;
  QPushButton *btPrint, *btPrintPDF, *btOK;

protected:
  void FormShow() override;

private:
  void ShowTotals();
  void ShowNumbers();
  // Shows or hides a control with its caption.
  void setShown(QWidget* control, bool shown);

  TCheckOutDocuments* docs_ = nullptr;
  bool filling_ = false;
  QHash<QWidget*, QWidget*> captions_;
};
