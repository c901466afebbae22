#pragma once
// "Αλλαγή δωματίου": picks a free room for one booking (or one part of a booking with a room
// move). It only chooses; the caller stores the booking with the choice (GetData).

#include "bookings/BookingRoomChoice.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TLookupCombo;

class TfrmBookingsChangeRoom : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsChangeRoom(DbConnection& db, QWidget* parent = nullptr);
  void SetData(const TBooking& booking, bool secondPart);
  // The choice; its room is empty unless "Αλλαγή" picked one.
  TRoomChoice GetData() const { return choice_; }

  void dblcbToRoomTypeSelect();
  void btOkClick();

  QCheckBox* cbStoreNewRoom;
  QLineEdit* edFromRoomType;
  QLineEdit* edFromRoom;
  TLookupCombo* dblcbToRoomType;
  QComboBox* cbxToRoomNumber;
  QPushButton* btOk;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TBooking booking_;
  bool secondPart_ = false;
  TRoomChoice choice_;
};
