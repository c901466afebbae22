#pragma once
// "Προκαταβολή - Εξόφληση": the deposit and two pay-offs of one booking with the balance left of
// the amount due. It touches no table: the opener passes the payments in and takes them back
// after OK.

#include "bookings/BookingsRemain.h"
#include "kit/WidgetForm.h"

#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TMoneyEdit;

class TfrmBookingsRemain : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsRemain(QWidget* parent = nullptr);

  void SetData(int tourOperId, Money total, const TPayments& payments);
  // The amounts as typed (x 10000), each with its picker's date (day zero for an amount of 0)
  // and the kind of its checked button.
  TPayments GetData() const;

  void btPayoffClick();
  // Closes with OK unless an amount box holds a text that is no amount.
  void btOkClick();

  TMoneyEdit* edGrandTotal;
  TMoneyEdit* edRemain;
  QPushButton* btPayoff;
  std::array<TMoneyEdit*, 3> edAmount;  // edDeposit, edPayOff1, edPayOff2
  std::array<QToolButton*, 3> lbClear;  // lbClearDep, lbClearPayOff1, lbClearPayOff2
  std::array<QDateEdit*, 3> dtpDate;    // dtpDepositDate, dtpPayoff1Date, dtpPayoff2Date
  std::array<QLabel*, 3> lbDate;
  std::array<QGroupBox*, 3> gbxType;  // gbxDeposit, gbxPayoff1Type, gbxPayoff2Type
  std::array<QRadioButton*, 3> rbCredit, rbBank, rbCash;
  QPushButton* btOk;

protected:
  void FormShow() override;

private:
  Money typed(int i) const;
  void amountChange(int i);
  void setKind(int i, int type);

  int tourOperId_ = 0;
  Money total_;
  TPayments payments_{};
  std::array<Money, 3> kept_{};
  std::array<QDate, 3> shownDate_{};  // what the pickers showed of the stored dates
  QDate today_;
};
