#pragma once
// "Διαθεσιμότητα Δωματίων": the rooms of every type still free on each of 28 days, with the free
// and the occupied rooms of all types, counting the bookings made up to a chosen booking date.
// The window is kept between showings (opened from the menu without a modal loop); each showing
// starts again from today.

#include "bookings/Availability.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

class QDateEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmBookingsAvailiability : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsAvailiability(DbConnection& db, QWidget* parent = nullptr);

  void FillAvailabilityGrid();
  void edYearChange();
  void btTodayClick();
  void dtpBookingTillDateChange();

  QSpinBox* edYear;
  QPushButton* btMinus28;
  QPushButton* btMinus7;
  QPushButton* btMinus1;
  QPushButton* btToday;
  QPushButton* btPlus1;
  QPushButton* btPlus7;
  QPushButton* btPlus28;
  QDateEdit* dtpBookingTillDate;
  QTableView* grdBookingsPlan;
  TTextGridModel* Grid() const { return grid_; }
  const TAvailabilityGrid& Navigation() const { return nav_; }

  // The day the window counts as today; the calendar's when not set (a kept window lives past
  // midnight).
  QDate Today;

protected:
  void FormShow() override;

private:
  QDate today() const { return Today.isValid() ? Today : ::Today(); }
  void moveDays(int days);
  void SizeColumns();
  void showDates();

  DbConnection& db_;
  TAvailabilityGrid nav_;
  TTextGridModel* grid_;
  int gridWidth_ = 1450;  // the design's width, less where the screen is narrower
};
