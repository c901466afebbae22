#pragma once
// "Σπάσιμο κράτησης": sets the date of a room move. The checks that refuse a booking run before
// the dialog is made (OpenBookingBreak): their messages are shown and the dialog never opens.

#include "common/BookingRecord.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

#include <QDate>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmBookingBreak : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingBreak(DbConnection& db, QWidget* parent = nullptr);
  void SetData(const TBooking& booking);
  void btnOKClick();
  // True when "Σπάσιμο" wrote the room move (an empty list ends the dialog writing nothing).
  bool Written() const { return written_; }

  QLineEdit* edBookingNumber;
  QLineEdit* edLeaderName;
  QComboBox* cbxSplitDate;
  QPushButton* btnOK;
  // The day the dates offered start from for a booking in house.
  QDate Today = ::Today();

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TBooking booking_;
  bool written_ = false;
};
