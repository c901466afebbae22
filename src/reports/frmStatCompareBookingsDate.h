#pragma once
// "Σύγκριση κρατήσεων": the bookings, nights and net value of a newer season A against an older
// season B in one date window of each year, with the differences in numbers and percent. The
// results are emptied whenever a year, the kind of date or a "to" date changes.

#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDate>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TfrmStatCompareBookingsDate : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmStatCompareBookingsDate(DbConnection& db, QWidget* parent = nullptr);

  void edSaizonChange();
  void ClearResults();
  void btCalcClick();

  // The day the window takes as today (the current year and the windows' last day).
  QDate Today = ::Today();
  int SeasonA = 0, SeasonB = 0;

  QPushButton* btCalc;
  QSpinBox* edSaizonA;
  QSpinBox* edSaizonB;
  QDateEdit* dtpFromBookingA;
  QDateEdit* dtpToBookingA;
  QDateEdit* dtpFromBookingB;
  QDateEdit* dtpToBookingB;
  QGroupBox* rbgBookedArrival;
  QRadioButton* rbArrival;
  QRadioButton* rbBookingDate;
  QLabel* lbOldBookings;
  QLabel* lbNewBookings;
  QLineEdit* edBookingsB;
  QLineEdit* edSumDaysB;
  QLineEdit* edSumMoneyB;
  QLineEdit* edBookingsA;
  QLineEdit* edSumDaysA;
  QLineEdit* edSumMoneyA;
  QLineEdit* edBookingsChange;
  QLineEdit* edSumDaysChange;
  QLineEdit* edSumMoneChange;
  QLineEdit* edBookingsChangePerCent;
  QLineEdit* edSumDaysChangePerCent;
  QLineEdit* edSumMoneyChangePerCent;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
