#pragma once
// "Αλλαγή κράτησης": changes one stored booking. The window shows a TBookingModifyModel
// (BookingModify.h): every change of a control runs the model's handler and shows the model
// again with the controls' signals blocked. "Αλλαγή" stores the booking in one transaction; a
// failed save shows the error and leaves the window open with everything typed.

#include "bookings/BookingModify.h"
#include "kit/WidgetForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TLookupCombo;
class TMoneyEdit;
class TRadioGroup;
class TTextEdit;

class TFrmBookingModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TFrmBookingModify(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const TBooking& booking, const QString& roomTypeName, int roomTypeId, int foodSetPrices, int commission,
               bool onlineTourOper);
  // The booking as stored by "Αλλαγή" (as given before a save).
  const TBooking& Booking() const { return model_.In.Booking; }
  const TBookingModifyModel& Model() const { return model_; }

  QComboBox* cbxHotelName;
  TLookupCombo* dblcbTourOper;
  TTextEdit* edBookingNumber;
  QDateEdit* dtpBookingDate;
  QDateEdit* dtpArrival;
  QDateEdit* dtpDeparture;
  QLabel* lbArrival;
  QLabel* lbDeparture;
  QLabel* lbDays;
  QSpinBox* edDays;
  QLineEdit* edRoom;
  QLineEdit* edRoomTypeName;
  QSpinBox* edPax;
  QSpinBox* edInf;
  QSpinBox* edBaby;
  QComboBox* cbxFood;
  QPushButton* txtFood;
  TTextEdit* edLeadName;
  std::array<TTextEdit*, 4> edName;
  TTextEdit* edRequest;
  TTextEdit* edNote;
  TTextEdit* edEmail;
  TTextEdit* edPhone;
  QCheckBox* cbAC;
  QCheckBox* cbSafeBox;
  std::array<QCheckBox*, 6> cbRequest;  // cbGroundFloor .. cbSingleBeds
  std::array<QSpinBox*, 3> edPeriodDays;
  std::array<TMoneyEdit*, 3> edRate;
  TMoneyEdit* edAccomPaxReduct;
  TMoneyEdit* edAccomNonRefund;
  TMoneyEdit* edAccomEarlyBook;
  TMoneyEdit* edAccomOpaque;
  std::array<TTextEdit*, 3> edDisc;
  std::array<TMoneyEdit*, 3> edAccomDiscAmmount;
  std::array<TMoneyEdit*, 3> edFoodDiscAmmount;
  QSpinBox* edFoodDays;
  TMoneyEdit* edFoodRate;
  TMoneyEdit* edFoodNonRefund;
  TMoneyEdit* edFoodEarlyBook;
  TMoneyEdit* edFoodOpaque;
  TMoneyEdit* edErrorCorrection;
  TTextEdit* edErrorNote;
  QCheckBox* cbOvernightTax;
  QLineEdit* edOvernightTax;
  TRadioGroup* rbgVoucherType;
  QLineEdit* edCommission;
  QLineEdit* edCommissionAmmount;
  QLineEdit* edNetAmmount;
  QCheckBox* cbDetachCommission;
  QLineEdit* edAccomStartPrice;
  QLineEdit* edAccomFinalPrice;
  QLineEdit* edFoodStartPrice;
  QLineEdit* edFoodFinalPrice;
  QLineEdit* edStartPrice;
  QLineEdit* edDiscounts;
  QLineEdit* edRoundingRest;
  QLineEdit* edBookingTotal;
  QLineEdit* edGrandTotal;
  TMoneyEdit* edAmmount;
  TMoneyEdit* edPercent;
  QLineEdit* edResult1;
  QLineEdit* edResult2;
  QPushButton* btCalc;
  QPushButton* btChange;

protected:
  void FormShow() override;

private:
  void build();
  // Reads every control into the model, runs the handler, shows the model.
  template <class F>
  void Change(F&& handler);
  void ReadControls();
  void ShowModel();
  void btChangeClick();

  DbConnection& db_;
  TBookingModifyModel model_;
};
