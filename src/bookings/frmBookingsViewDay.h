#pragma once
// "Προβολή αφίξεων ημέρας": the bookings arriving on one day, stepped a day back or forward or
// to today; a row opens its booking sheet or the change window, and two rooms of the day can be
// exchanged. Nothing is locked.

#include "bookings/ArrivalsSwap.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

#include <QDate>

#include <optional>

class DbTableModel;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class TNavigator;

class TfrmBookingsViewDay : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsViewDay(DbConnection& db, QWidget* parent = nullptr);

  QDate ViewDate = Today();
  void ShowDay();

  QPushButton* btPreviousDay;
  QPushButton* btNextDay;
  QPushButton* btToday;
  QLabel* lbDate;
  QLabel* lbArrivals;
  TNavigator* dbnvBookingsDayView;
  QTableView* dbgrdDayView;
  // The main menu and the grid's pop-up: "Προβολή", "Διόρθωση στοιχείων" (F9), "Ανταλλαγή δωματίων".
  QMenuBar* mnDayView;
  QMenu* popDayView;
  QAction* popBookingView;
  QAction* popBookingModify;
  QAction* popBookingSwapRooms;
  QLabel* lbSwapRoom;
  QComboBox* cbxSwapRooms;
  QPushButton* btSwapRoom;
  DbQuery qryBookingsDay;

protected:
  void FormShow() override;
  void FormClose() override;
  void FormActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

public:
  // Prepares the exchange for the current row (the swap controls, or the refusal's message).
  void popBookingSwapRoomsClick();
  // Exchanges with the room chosen in cbxSwapRooms; false (after its message) when it failed.
  bool btSwapRoomClick();

private:
  // Sets the day's query up for the day shown, without reading it.
  void SetUpDay(DbQuery& day) const;
  // The day's rows just read shown: the grid, the date and the count.
  void ShowRows();
  int CurrentBookingId() const;
  void ViewCurrentBooking();
  void ModifyCurrentBooking();
  void HideSwap();

  TArrivalSwap swap_;
  // The last exchange whose outcome was in doubt, until a request of the same two bookings.
  std::optional<TArrivalSwapRequest> inDoubt_;

  DbConnection& db_;
  DbTableModel* model_;
};
