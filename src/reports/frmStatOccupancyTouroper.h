#pragma once
// "Πληρότητα ανα πράκτορα": room-nights per tour operator and month for a range of months of one
// year and one hotel or both, shown as numbers, as shares of the month's room-nights or of its
// capacity; the two shares also as a graph. One window kept for the whole run; each showing
// reloads the operators and the room count and starts again from the relative view.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/TourOperOccupancy.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class TTextGridModel;

class TfrmStatOccupancyTouroper : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmStatOccupancyTouroper(DbConnection& db, QWidget* parent = nullptr);

  void btCalcClick();
  void btGraphClick();
  void cbxFromMonthChange();
  void cbxToMonthChange();
  void cbxHotelSelect();
  void FillOccupancyHeader();
  void ShowTourOperOccupancy();
  void SetView(TOccupancyView view);

  TOccupancyView View = ovRelative;
  int FirstMonth = 5, LastMonth = 10;
  int RoomCount = 0, Rooms = 0;
  QList<TOccupancyTourOper> TourOpers;  // as read at the showing
  TTourOperOccupancy Occupancy;         // the last calculation

  QSpinBox* edYear;
  QComboBox* cbxHotel;
  QComboBox* cbxFromMonth;
  QComboBox* cbxToMonth;
  QPushButton* btCalc;
  QLabel* lbNumOfRooms;
  QLabel* lbOpenFrom;
  QLabel* lbOpenTo;
  QTableView* strlstOccupancy;
  QRadioButton* rbRelativePercent;
  QRadioButton* rbAbsolutePercent;
  QRadioButton* rbNumeric;
  QPushButton* btGraph;
  TTextGridModel* Grid() const { return grid_; }

protected:
  void FormShow() override;

private:
  void SetColumnWidths();
  DbConnection& db_;
  TTextGridModel* grid_;
};
