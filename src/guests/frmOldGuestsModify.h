#pragma once
// "Διόρθωση παλιού πελάτη": the persons of one former stay changed. The room number is shown
// and cannot be changed; "Αλλαγή" writes only the columns the user changed, so the booking,
// hotel, room, operator and dates keep what is stored.

#include "common/GuestRecords.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QLineEdit;
class QPushButton;
class TGuestRows;

class TfrmOldGuestsModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestsModify(DbConnection& db, QWidget* parent = nullptr);

  // The row as the former guests window read it.
  void SetData(const TOldGuest& oldGuest);
  void FormShow() override;
  void btOKClick();

  QLineEdit* edRoomNum;
  TGuestRows* rows;
  QPushButton* btOK;

private:
  DbConnection& db_;
  TOldGuest asRead_;
};
