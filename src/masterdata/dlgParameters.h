#pragma once
// "Παράμετροι": the program-wide parameters that are not colours, series, board prices or
// seasons. The controls are filled from the globals when the dialog is created; OK checks the
// passwords, sets the globals and stores them with WriteParameters; when the save fails the
// globals get their old values back and the dialog stays open with what was typed. Closing it
// any other way changes nothing. After it closes, the opener shows or hides the air-conditioning menu by
// the global MenuAC.

#include "masterdata/SettingsDialogs.h"
#include "platform/db/DbConnection.h"

#include "kit/WidgetForm.h"

class QCheckBox;
class QComboBox;
class TLookupCombo;
class TMoneyEdit;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TdlgParameters : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgParameters(DbConnection& db, QWidget* parent = nullptr);

  // Fills the lists and every control from the globals.
  void FormShow() override;
  void btOkClick();
  // The checks on leaving a password edit; false when the focus goes back to it.
  bool edUserPasswordExit();
  bool edSuperUserPasswordExit();

  // The controls as they stand, as a form (nothing chosen in a list keeps the stored id).
  TParametersForm formFromControls() const;

  QCheckBox* cbxAskUserPassword;
  QLineEdit* edUserPassword = nullptr;  // compared with in the event filter
  QCheckBox* cbxAskSuperUserPassword;
  QLineEdit* edSuperUserPassword = nullptr;
  QLineEdit* edFoodHB1;
  QLineEdit* edFoodHB2;
  QLineEdit* edFoodFB1;
  QLineEdit* edFoodFB2;
  QSpinBox* edVATRooms;
  QSpinBox* edVATFood;
  TMoneyEdit* edOvernightTax1;
  TMoneyEdit* edOvernightTax2;
  TMoneyEdit* edACStd;
  TMoneyEdit* edACApt;
  TMoneyEdit* edSafe;
  TMoneyEdit* edPersonReduction;
  QDateEdit* dtpEarlyBooking;
  QSpinBox* edDecDigits;
  QComboBox* cbxRoundMode;
  OneBased<QLineEdit*, FoodSetCount> edFoodSetName;  // edFoodSetName1 .. edFoodSetName4
  QSpinBox* edDefaultFoodSet;
  QSpinBox* edCompareYear;
  QCheckBox* cbMenuAC;
  QCheckBox* cbLatecheckout;
  TLookupCombo* dblcbRatesSetName;
  QSpinBox* edDummyRooms;
  OneBased<QLineEdit*, HotelTitleLines> edTitleA;  // edTitle1A .. edTitle6A
  QLineEdit* edFooterHotel1;
  OneBased<QLineEdit*, HotelTitleLines> edTitleB;  // edTitle1B .. edTitle6B
  QLineEdit* edFooterHotel2;
  TLookupCombo* dblcbTourOper1;
  TLookupCombo* dblcbTourOper2;
  QPushButton* btOk;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool passwordExit(QLineEdit* own, QLineEdit* other);
  // False (after a message, the field getting the focus) when an amount is not one.
  DbConnection& db_;
};
