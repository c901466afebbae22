#pragma once
// "Ποσοστά πελατών": how the guests who arrived in one month of the current year divide between
// hotel 1 and the overbooking hotel, as two whole percentages. Opens on the month before today's;
// choosing a month recomputes.

#include "accounting/HotelShares.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

class QComboBox;
class QLabel;

class TfrmCleaningPercentage : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmCleaningPercentage(DbConnection& db, QWidget* parent = nullptr);

  void cbxMonthSelect();

  // The day the window takes as today (its year and the month chosen at opening).
  QDate Today = ::Today();

  QComboBox* cbxMonth;
  QLabel* txtHotel1;
  QLabel* txtHotel2;
  QLabel* txtResultHotel1;
  QLabel* txtResultHotel2;
  // One line under the shares of a month without guests.
  QLabel* lblNote;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
