#pragma once
// "Εισαγωγή διατροφής": a board period of a booking in house, priced from a board price set;
// OK stores it.

#include "housekeeping/BoardPeriods.h"
#include "housekeeping/OpenBookingsFoodNew.h"
#include "kit/WidgetForm.h"
#include "platform/core/Money.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TMoneyEdit;

class TfrmBookingsFoodNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsFoodNew(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const TBoardPeriodBooking& booking);
  // A period was saved.
  bool Changed = false;

  void SetBoardPrices(int foodSet);
  void CalcFoodTotal();
  void edFoodDayChargeChange();
  void dtpFromDateChange();
  void SpeedButton1Click();
  void btOKClick();

  QLabel* lbBookingNumber;
  QLabel* lbRoomTypeName;
  QDateEdit* dtpArrival;
  QDateEdit* dtpDeparture;
  QComboBox* cbxFood;
  QToolButton* SpeedButton1;
  QComboBox* cbxFoodSet;
  QSpinBox* edPax;
  QSpinBox* edInf;
  QDateEdit* dtpFromDate;
  QSpinBox* edDays;
  TMoneyEdit* edFoodAdult;
  TMoneyEdit* edFoodChild;
  TMoneyEdit* edFoodDayCharge;
  QLineEdit* edFoodTotal;
  QPushButton* btOK;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;

private:
  // Shows the days the first day allows, without running the change handlers.
  void ShowDays(const TBoardDays& days);
  void ShowTotal(Money dayCharge);

  DbConnection& db_;
  TStoreInDoubt doubt_;  // a period told in doubt, settled before the next OK stores one
  TBoardPeriodBooking booking_;
  Money adultDayPrice_;
  Money childDayPrice_;
};
