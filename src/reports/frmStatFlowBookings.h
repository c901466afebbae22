#pragma once
// "Στατιστικά - Ροή κρατήσεων / εσόδων": the bookings made per interval of a window of booking
// dates and the sum of their totals, as two bar graphs on the pages of a notebook. A window
// kept for the whole run, shown maximised without a modal loop. A click on a bar frames its
// interval on the bookings graph.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/BookingFlow.h"

class QDateEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TfrmStatFlowBookings : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmStatFlowBookings(DbConnection& db, QWidget* parent = nullptr);

  void btnStartClick();
  void edDaysChange();
  void pnlGraphBookingsMouseDown(QWidget* panel, int x);

  bool Calculated = false;
  // The last calculation, which both graphs draw while Calculated.
  TBookingFlow Flow;
  // The interval framed on the bookings graph, -1 for none.
  int FramedInterval = -1;

  QPushButton* btnStart;
  QDateEdit* dtpFromDate;
  QDateEdit* dtpToDate;
  QSpinBox* edDays;
  QTabWidget* NtbkBookingsRevenues;
  QWidget* TabRevenues;
  QWidget* TabBookings;
  QWidget* pnlGraphBookings;
  QWidget* pnlGraphRevenues;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Repaint();
  DbConnection& db_;
};
