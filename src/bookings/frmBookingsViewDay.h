#pragma once
// "Προβολή αφίξεων ημέρας": the bookings arriving on one day, stepped a day back or forward or
// to today; a row opens its booking sheet. Nothing is locked.

#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetForm.h"

#include <QDate>

class DbTableModel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TNavigator;

class TfrmBookingsViewDay : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsViewDay(DbConnection& db, QWidget* parent = nullptr);

  QDate ViewDate = QDate::currentDate();
  void ShowDay();

  QPushButton* btPreviousDay;
  QPushButton* btNextDay;
  QPushButton* btToday;
  QLabel* lbDate;
  QLabel* lbArrivals;
  TNavigator* dbnvBookingsDayView;
  QTableView* dbgrdDayView;
  QMenu* popDayView;
  QAction* popBookingView;
  QAction* popBookingModify;
  QAction* popBookingSwapRooms;
  DbQuery qryBookingsDay;

protected:
  void FormShow() override;
  void FormClose() override;
  void FormActivate() override;

private:
  void ViewCurrentBooking();

  DbConnection& db_;
  DbTableModel* model_;
};
