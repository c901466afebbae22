#pragma once
// "Αλλαγή Αιτημάτων - Σημείωσης": changes only the request and the note of a booking, on a copy
// of its record; the opener writes it back (EditRecord: locked, read fresh, only the changed
// columns written).

#include "common/Records.h"
#include "kit/WidgetForm.h"
#include "common/BookingRecord.h"

class QPushButton;
class QToolButton;
class TTextEdit;

class TfrmBookingModifyReqNote : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingModifyReqNote(QWidget* parent = nullptr);
  void SetData(const TBooking& booking);
  // The kept booking with the request and the note that "Αλλαγή" stored.
  void GetData(TBooking& booking) const;
  void btnOKClick();

  TTextEdit* edRequest;
  TTextEdit* edNote;
  QToolButton* lbResetRequest;
  QToolButton* lbResetNote;
  QPushButton* btnOK;

protected:
  void FormShow() override;

private:
  TBooking booking_;
};
