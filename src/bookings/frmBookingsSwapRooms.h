#pragma once
// "Ανταλλαγή δωματίων": the booking clicked on the plan (allocated or unconfirmed) and a booking
// chosen in another room of its type exchange rooms (SwapAllocatedRooms, one transaction).
// Accepted only when they did; "Ίδιο δωμάτιο!", "Αλλαγή αδύνατη!" or an error end it without OK.

#include "common/Records.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TLookupCombo;

class TfrmBookingsSwapRooms : public TFormDialog {
  Q_OBJECT
public:
  TfrmBookingsSwapRooms(DbConnection& db, QWidget* parent = nullptr);
  void SetData(int roomTypeId, int breakRoomTypeId, const TBooking& booking, bool secondPart);

  void cbxRoom2Select();
  void dblcbBooking2Select();
  void btOkClick();

  QLineEdit* edRoom1;
  QLineEdit* edBooking1;
  QComboBox* cbxRoom2;
  TLookupCombo* dblcbBooking2;
  QLabel* lbBreakBooking;
  QRadioButton* rbBreakBookingFirst;
  QRadioButton* rbBreakBookingSecond;
  QPushButton* btOk;

protected:
  void FormShow() override;

private:
  int SideTypeId() const { return secondPart_ ? breakRoomTypeId_ : roomTypeId_; }

  DbConnection& db_;
  int roomTypeId_ = 0;
  int breakRoomTypeId_ = 0;
  TBooking first_;
  bool secondPart_ = false;
  TBooking second_;
};
