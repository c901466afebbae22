#pragma once
// "Πληρότητα": the monthly occupancy of a window of months of one year, for hotel 1, hotel 2 or
// both, drawn as bars. A window kept for the whole run and shown without a modal loop: its
// choices and last graph stay between showings.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/MonthlyOccupancy.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmStatOccupancy : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmStatOccupancy(DbConnection& db, QWidget* parent = nullptr);

  void btCalcClick();
  void cbxHotelSelect();
  void cbxFromMonthChange();
  void cbxToMonthChange();
  void cbEnableBookingDatesChange();
  void edYearChange();
  void CalcOccupancy();

  QDate BookFromDefault;
  QDate Today;
  bool Calculated = false;
  int RoomsCount = 0;
  int Rooms1 = 0, Rooms2 = 0;
  // The last calculation, which the graph draws while Calculated.
  TMonthlyOccupancy Result;

  QWidget* pnlTop;
  QPushButton* btCalc;
  QComboBox* cbxHotel;
  QSpinBox* edYear;
  QComboBox* cbxFromMonth;
  QComboBox* cbxToMonth;
  QLabel* lbHotel1;
  QSpinBox* edHotelRooms1;
  QLabel* lbHotel2;
  QSpinBox* edHotelRooms2;
  QLabel* lbOpenFrom;
  QLabel* lbOpenTo;
  QCheckBox* cbUnallocated;
  QCheckBox* cbEnableBookingDates;
  QLabel* Label6;
  QDateEdit* dtBookFromDate;
  QLabel* Label7;
  QDateEdit* dtBookToDate;
  QWidget* pnlGraph;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Blanks the graph area once; the repaint after it (the window uncovered) draws the last
  // calculation again.
  void ClearGraph();
  bool clearPending_ = false;
  DbConnection& db_;
};
