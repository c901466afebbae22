#pragma once
// "Αλλαγή Αιτημάτων - Σημείωσης": changes only the request and the note of a booking, on a copy
// of its record; the opener writes it back.

#include "common/BookingRecord.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmBookingModifyReqNote : public QDialog {
  Q_OBJECT
public:
  explicit TfrmBookingModifyReqNote(QWidget* parent = nullptr);
  void SetData(const TBooking& booking);
  // The kept booking with the request and the note that "Αλλαγή" stored.
  void GetData(TBooking& booking) const;
  void btnOKClick();

  QLineEdit* edRequest;
  QLineEdit* edNote;
  QPushButton* lbResetRequest;
  QPushButton* lbResetNote;
  QPushButton* btnOK;

private:
  TBooking booking_;
};
