#pragma once
// "Νέα κράτηση": enters new bookings, one after another or room after room of a group.
//
// A thin window over TNewBookingModel: each control's change runs the model's handler of that
// control, then the window shows every value the model holds. While it shows them, the
// controls' change signals are blocked, so a value the model put in place never starts another
// handler; only the cascades the model runs itself happen. Openers hand their presets through
// SetPresets (OpenBookingNew.h) before the window is shown.

#include "bookings/NewBookingModel.h"
#include "kit/WidgetForm.h"

#include <array>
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
class TRadioGroup;
class TTextEdit;

class TfrmBookingNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingNew(DbConnection& db, QWidget* parent = nullptr);

  // SetData and SetNames of the openers in one: read when the window is shown.
  void SetPresets(const TNewBookingPresets& presets);
  // The arrival and room of the last booking inserted (the plan's extend stay reads them).
  QDate LastArrival() const { return model_.LastArrival; }
  QString LastRoomNumber() const { return model_.LastRoomNumber; }

  TNewBookingModel& model() { return model_; }

  TLookupCombo* dblcbTourOper;
  TLookupCombo* dblcbRatesSetName;
  QDateEdit* dtpBookingDate;
  TTextEdit* edBookingNumber;
  QToolButton* btNewBookingNumber;
  TTextEdit* edLeadName;
  QDateEdit* dtpArrival;
  QSpinBox* edDays;
  QDateEdit* dtpDeparture;
  QCheckBox* cbAC;
  QCheckBox* cbSafeBox;
  QCheckBox* cbxGroup;
  QLabel* lbGroupRoomNumber;
  QLabel* lbSerialRoomNumber;
  TLookupCombo* dblcbRoomType;
  QPushButton* btGetFreeRooms;
  QLabel* Label29;
  QComboBox* cbxRoomNumber;
  QComboBox* cbxFood;
  QToolButton* txtFood;
  QSpinBox* edPax;
  QSpinBox* edInf;
  QSpinBox* edBaby;
  QCheckBox* cbUnallocate;
  QCheckBox* cbUnconfirmed;
  QCheckBox* cbLocked;
  std::array<TTextEdit*, 4> edName{};  // edName1 .. edName4
  TTextEdit* edRequest;
  TTextEdit* edNote;
  std::array<QCheckBox*, 6> cbRequest{};  // cbGroundFloor .. cbSingleBeds, by request bit
  TTextEdit* edEmail;
  TTextEdit* edPhone;
  std::array<QSpinBox*, 3> edDaysOf{};  // edDays1 .. edDays3
  std::array<TMoneyEdit*, 3> edRate{};  // edRate1 .. edRate3
  // edDiscNREF1..3, edDiscEBD1..3, edDiscOPQ1..3, by TDiscountColumn and period - 1.
  std::array<std::array<QSpinBox*, 3>, 3> edDisc{};
  std::array<QPushButton*, 3> btFill{};    // btNREF, btEBD, btOPQ
  std::array<QToolButton*, 3> txtClear{};  // txtNREFClear, txtEBKClear, txtOPQClear
  std::array<QCheckBox*, 3> cbFoodDisc{};  // cbNREF, cbEBD, cbOPQ
  QCheckBox* cbDiscSeperate;
  QCheckBox* cbDiscCumulative;
  QCheckBox* cbDiscNumericFirst;
  QCheckBox* cb1PersonReduct;
  QCheckBox* cb2PersonsReduct;
  QCheckBox* cbReductBegin;
  QCheckBox* cbReductEnd;
  TMoneyEdit* edFoodRate;
  QSpinBox* edCommission;
  QCheckBox* cbCommissionDetached;
  TMoneyEdit* edErrorCorrection;
  QToolButton* txtCorrErrorClear;
  TTextEdit* edErrorNote;
  QCheckBox* cbOvernightTax;
  TMoneyEdit* edOvernightTax;
  TRadioGroup* rbgVoucherType;
  QComboBox* cbxHotelName;
  QCheckBox* cbOffersDisable;
  QLineEdit* edAccomStartTotal;
  QLineEdit* edAccomFinalTotal;
  QLineEdit* edFoodStartTotal;
  QLineEdit* edFoodFinalTotal;
  QLineEdit* edBookStartTotal;
  QLineEdit* edBookFinalTotal;
  QLineEdit* edCommissionAmmount;
  QLineEdit* edNetAmmount;
  QLineEdit* edGrandTotal;
  TMoneyEdit* CalcEdit1;
  QPushButton* btDiscountsDetails;
  QPushButton* btRecallDiscounts;
  QPushButton* btReCalc;
  QPushButton* btInsert;
  QPushButton* btShowPlan;
  QPushButton* btOffers;
  QToolButton* Image1;

  void txtFoodClick();
  void Image1Click();
  void btDiscountsDetailsClick();

protected:
  void FormShow() override;
  // Every way out settles an insert in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;

private:
  void BuildControls();
  void ConnectControls();
  // Runs a change of the model, then shows what the model holds.
  void Change(const std::function<void()>& change);
  // Every value of the model into the controls, with their change signals blocked.
  void ShowModel();
  void FillLists();
  // The model takes what a box stands for after every change of its text (TMoneyEdit::amount):
  // a text that is no amount leaves it the amount the box held before.
  void ConnectText(QLineEdit* edit, std::function<void(const QString&)> set);
  void ConnectMoney(TMoneyEdit* edit, std::function<void(const Money&)> set);

  DbConnection& db_;
  TNewBookingModel model_;
  QList<QWidget*> boardControls_;
  bool showing_ = false;
};
