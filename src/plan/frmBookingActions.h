#pragma once
// "Ενέργειες κράτησης": the actions on a booking as clickable captions beside a summary of the
// booking. The plan copies the booking in, shows it modally and performs the chosen action
// itself; the palette performs nothing and writes nothing.

#include "common/Records.h"
#include "kit/WidgetForm.h"

class QPlainTextEdit;
class QToolButton;

class TfrmBookingActions : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingActions(QWidget* parent = nullptr);

  TBooking Booking;
  int SelectedAction = 0;  // 0 when closed without a choice
  QToolButton* ActionButton(int code) const;

protected:
  void FormShow() override;

private:
  void actionClick(int code);
  QPlainTextEdit* memData_;
  QList<QToolButton*> actions_;
};
