#pragma once
// "Αναφορά διατροφής": the meals of one year's bookings with board (and the board periods sold
// during stays) per day and per month, and for today or tomorrow the list of rooms with the
// adults and children to serve at each meal.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/MealReport.h"

class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TTextGridModel;

class TfrmBookingsFoodReport : public TFormDialog {
  Q_OBJECT
public:
  TfrmBookingsFoodReport(DbConnection& db, QWidget* parent = nullptr);

  void edYearChange();
  void pageBoardChange();
  void btBoardViewClick();
  // tag 1 today, 2 tomorrow.
  void btPrintBoardRoomstTodayClick(int tag);

  QSpinBox* edYear;
  QPushButton* btBoardView;
  QPushButton* btHBToday;
  QPushButton* btHBTomorrow;
  QTabWidget* pageBoard;
  QWidget* tabMealsPerDay;
  QWidget* tabMealsPerMonth;
  QTableView* grdMealsPerDay;
  QTableView* grdMealsPerMonth;
  TTextGridModel* mealsPerDay;
  TTextGridModel* mealsPerMonth;

  const TMealYear& year() const { return year_; }
  int TodayRow = -1;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TMealYear year_;
};
