#pragma once
// "Ελεύθερα δωμάτια": how many rooms of each room type are free for a period the user types.
// A search result stays until a date or the nights change, which empties the counts; a type
// without a free room shows an empty cell, not 0.

#include "bookings/StayDates.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

class QDateEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmFreeRooms : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmFreeRooms(DbConnection& db, QWidget* parent = nullptr);

  void edDaysChange();
  void dtpDepartureChange();
  void btSearchClick();
  void ClearFreeRoomsGrid();

  QDateEdit* dtpArrival;
  QSpinBox* edDays;
  QDateEdit* dtpDeparture;
  QPushButton* btSearch;
  QTableView* grdFreeRooms;
  TTextGridModel* Grid() const { return grid_; }

  QDate Today = ::Today();

protected:
  void FormShow() override;

private:
  void showStay();

  DbConnection& db_;
  TStayDates stay_;
  TTextGridModel* grid_;
};
