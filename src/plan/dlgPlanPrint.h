#pragma once
// "Εκτύπωση πλάνου": with or without the bookings, colour or black-and-white printer.

#include "kit/WidgetForm.h"

class QCheckBox;
class TRadioGroup;

class TdlgPlanPrint : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgPlanPrint(QWidget* parent = nullptr);
  bool WithBookings = true;
  bool ColorPrinter = true;

private:
  void btOkClick();
  QCheckBox* cbBookingsIncl_;
  TRadioGroup* rbgPrinter_;
};
