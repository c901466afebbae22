#pragma once
// "Έκδοση απόδειξης": the receipt of an extra service of a checked-in or checked-out booking,
// numbered in the chosen hotel's receipt series and stored at once; printed or saved as PDF only
// once it is stored.

#include "accounting/RoomUpgradeReceipt.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TMoneyEdit;
class TTextEdit;

class TfrmVoucherRoomUpgrade : public TFormDialog {
  Q_OBJECT
public:
  TfrmVoucherRoomUpgrade(DbConnection& db, QWidget* parent = nullptr);

  void SetData(int hotelId, const QString& roomTypeName, const QString& bookingNumber, const QString& guestName,
               const QDate& arrival, const QDate& departure, int persons);
  void cbxHotelNameSelect();
  void btOKClick();

  QComboBox *cbxHotelName, *cbxFacilities, *cbxPayment;
  TMoneyEdit* edUpgradeAmmount;
  QDateEdit* dtpIssueDate;
  TTextEdit* edLeadName;
  QLineEdit *edVoucher, *edSeries, *edVoucherNum;
  QCheckBox *cbPDF, *cbPrintReipt;
  QPushButton* btOK;
  // The receipt as stored by the last OK (none when it was not stored).
  std::optional<TVoucherLine> Issued;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;

private:
  DbConnection& db_;
  TStoreInDoubt doubt_;  // a receipt told in doubt, settled before the next OK issues one
  TUpgradeStay stay_;
};
