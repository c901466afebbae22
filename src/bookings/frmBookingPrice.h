#pragma once
// "Κοστολόγηση κράτησης": prices a stay for one of the hotels' own tour operators without making
// a booking. The dialog's state and every handler's cascade live in TCostingModel; the dialog
// reads its controls into the model before a handler and shows the model afterwards, with the
// controls' change signals blocked, so a value the program puts in place never starts a handler.
//
// "Εκπτώσεις" (the tour-operator offers window) and "Ανάλυση" (the discounts breakdown) stay
// disabled until those windows are wired to it.

#include "bookings/CostingModel.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TLookupCombo;
class TMoneyEdit;

class TfrmBookingPrice : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingPrice(DbConnection& db, QWidget* parent = nullptr);

  // The opener's stay, board (0..9) and room type (its room_type_id).
  void SetData(const QDate& arrival, const QDate& departure, int board, int roomTypeId);
  // An upgrade quote's earlier price; set before showing, 0 when the dialog closes.
  void SetPreUpgradePrice(const Money& price) { model_.PreUpgradePrice = price; }
  TCostingModel& Model() { return model_; }

  void cbxtourOperSelect();
  void dtpArrivalChange();
  void edDaysChange();
  void dtpDepartureChange();
  void dblcbRoomTypeSelect();
  void cbxFoodSelect();
  void btRecallDiscountsClick();
  void btReCalcClick();
  void btNREFClick();
  void txtNREFClearClick();
  void Button1Click();
  void edPreUpgradePriceChange();
  void SpeedButton1Click();

  QComboBox* cbxtourOper;
  QDateEdit* dtpArrival;
  QSpinBox* edDays;
  QDateEdit* dtpDeparture;
  TLookupCombo* dblcbRoomType;
  QSpinBox* edPax;
  QSpinBox* edInf;
  QSpinBox* edDays1;
  QSpinBox* edDays2;
  QSpinBox* edDays3;
  TMoneyEdit* edRate1;
  TMoneyEdit* edRate2;
  TMoneyEdit* edRate3;
  QSpinBox* edDiscNREF1;
  QSpinBox* edDiscNREF2;
  QSpinBox* edDiscNREF3;
  QPushButton* btNREF;
  QToolButton* txtNREFClear;
  QComboBox* cbxFood;
  QPushButton* SpeedButton1;
  QLabel* lbFood;
  QLabel* lbFoodDays;
  QLineEdit* edFoodDays;
  TMoneyEdit* edFoodRate;
  QCheckBox* cbNREF;
  QLineEdit* edAccomTotal;
  QLineEdit* edFoodTotal;
  QLineEdit* edGrandTotal;
  QPushButton* btSOfferShow;
  TMoneyEdit* CalcEdit1;
  QPushButton* btDiscountsDetails;
  QCheckBox* cbOffersDisable;
  QPushButton* Button1;
  TMoneyEdit* edPreUpgradePrice;
  QLineEdit* edDifference;
  QPushButton* btRecallDiscounts;
  QPushButton* btReCalc;
  QPushButton* btOK;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  // The controls the handlers read, into the model. withAmounts: the typed amounts too (false
  // for a full recall, which looks the amounts up anew); false after a message about an amount.
  bool readInputs(bool withAmounts);
  void showModel();
  // A handler's cascade: the controls into the model, the model's step, the model on screen.
  void runStep(bool withAmounts, const std::function<void()>& step);
  void showStay();

  DbConnection& db_;
  TCostingModel model_;
  QSpinBox* days_[4] = {};
  TMoneyEdit* rates_[4] = {};
  QSpinBox* nref_[4] = {};
};
