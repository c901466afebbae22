#pragma once
// "Ανταλλαγή κατειλημμένων δωματίων": the guests of the booking clicked and those of another
// occupied room of its type exchange rooms, bookings, cleaning rows and charges following
// (SwapCheckedInRooms, one transaction). Accepted only when they did.

#include "common/Records.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmBookingsSwapCheckedInRooms : public TFormDialog {
  Q_OBJECT
public:
  TfrmBookingsSwapCheckedInRooms(DbConnection& db, QWidget* parent = nullptr);
  // secondPart is accepted as the plan hands it; the exchange takes the room the guests are in.
  void SetData(int roomTypeId, const TBooking& booking, bool secondPart);

  void btOkClick();

  QLineEdit* edRoom1;
  QComboBox* cbxRoom2;
  QPushButton* btOk;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  int roomTypeId_ = 0;
  TBooking booking_;
};
