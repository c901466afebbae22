#pragma once
// "Ισοζύγιο ημέρας": the bookings departing on one day with their amounts; the user ticks the
// ones that go to the overbooking hotel and sees the ticked total, the rest and their shares.

#include "accounting/DayBalance.h"
#include "kit/WidgetForm.h"

class DbConnection;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmLogisticsDayBalance : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmLogisticsDayBalance(DbConnection& db, QWidget* parent = nullptr);

  // Set by the opener before each showing.
  QString BookingsWhere;
  QString BookingsSQL;

  // Reads the day of BookingsWhere again (what each showing does).
  void LoadDay();
  void cboxBookingsClickCheck();
  void btRoomsClick();
  const TDayBalance& Day() const { return day_; }

  QLineEdit* edSelected;
  QLineEdit* edUnselected;
  QLabel* lbSelected;
  QLabel* lbUnselected;
  QLabel* lbNote;
  QLineEdit* LabeledEdit1;
  QPushButton* btRooms;
  QListWidget* cboxBookings;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TDayBalance day_;
};
