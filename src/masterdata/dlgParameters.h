#pragma once
// "Παράμετροι": the program-wide parameters that are not colours, series, board prices or
// seasons. The controls are filled from the globals when the dialog is created; OK checks the
// passwords, sets the globals and stores them with WriteParameters; when the save fails the
// globals get their old values back and the dialog stays open with what was typed. Closing it
// any other way changes nothing. After it closes, the opener shows or hides the air-conditioning menu by
// the global MenuAC.

#include "masterdata/SettingsDialogs.h"
#include "platform/db/DbConnection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TdlgParameters : public QDialog {
  Q_OBJECT
public:
  explicit TdlgParameters(DbConnection& db, QWidget* parent = nullptr);

  // Fills the lists and every control from the globals.
  void FormShow();
  void btOkClick();
  // The checks on leaving a password edit; false when the focus goes back to it.
  bool edUserPasswordExit();
  bool edSuperUserPasswordExit();

  // The controls as they stand, as a form (nothing chosen in a list keeps the stored id).
  TParametersForm formFromControls() const;

  QCheckBox* cbxAskUserPassword;
  QLineEdit* edUserPassword;
  QCheckBox* cbxAskSuperUserPassword;
  QLineEdit* edSuperUserPassword;
  QLineEdit* edFoodHB1;
  QLineEdit* edFoodHB2;
  QLineEdit* edFoodFB1;
  QLineEdit* edFoodFB2;
  QSpinBox* edVATRooms;
  QSpinBox* edVATFood;
  QDoubleSpinBox* edOvernightTax1;
  QDoubleSpinBox* edOvernightTax2;
  QDoubleSpinBox* edACStd;
  QDoubleSpinBox* edACApt;
  QDoubleSpinBox* edSafe;
  QDoubleSpinBox* edPersonReduction;
  QDateEdit* dtpEarlyBooking;
  QSpinBox* edDecDigits;
  QComboBox* cbxRoundMode;
  OneBased<QLineEdit*, FoodSetCount> edFoodSetName;  // edFoodSetName1 .. edFoodSetName4
  QSpinBox* edDefaultFoodSet;
  QSpinBox* edCompareYear;
  QCheckBox* cbMenuAC;
  QCheckBox* cbLatecheckout;
  QComboBox* dblcbRatesSetName;
  QSpinBox* edDummyRooms;
  OneBased<QLineEdit*, HotelTitleLines> edTitleA;  // edTitle1A .. edTitle6A
  QLineEdit* edFooterHotel1;
  OneBased<QLineEdit*, HotelTitleLines> edTitleB;  // edTitle1B .. edTitle6B
  QLineEdit* edFooterHotel2;
  QComboBox* dblcbTourOper1;
  QComboBox* dblcbTourOper2;
  QPushButton* btOk;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool passwordExit(QLineEdit* own, QLineEdit* other);
  DbConnection& db_;
};
