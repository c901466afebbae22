#pragma once
// "Έσοδα διατροφής": one year's revenue of the bookings with board split per board code into
// board (net of the tour operator's commission, plus the board periods sold during stays) and
// accommodation.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "reports/FoodRevenues.h"

#include <array>

class QLabel;
class QLineEdit;
class QSpinBox;

class TfrmBookingsFoodRevenues : public TFormDialog {
  Q_OBJECT
public:
  TfrmBookingsFoodRevenues(DbConnection& db, QWidget* parent = nullptr);

  void edYearChange();

  QSpinBox* edYear;
  std::array<QLabel*, FoodRevenueCodes> lbFood{};
  std::array<QLineEdit*, FoodRevenueCodes> edFood{}, edRoom{}, edTotal{};
  QLineEdit* edFoodTotal;
  QLineEdit* edRoomTotal;
  QLineEdit* edGrandTotal;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
};
