/*
 * Lets the user pick one of the dates a booking can be broken at and writes the choice. SetData
 * must come before showing: FormShow fills the boxes from that copy, and btnOKClick passes only
 * the booking's id and the chosen date to WriteBreak. A refusal closes the dialog as rejected and
 * leaves written_ false.
 */
#include "bookings/frmBookingBreak.h"

#include "bookings/BookingBreak.h"
#include "kit/WidgetControls.h"
#include "platform/core/Dates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmBookingBreak::TfrmBookingBreak(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingBreak"));
  setWindowTitle(QStringLiteral("Σπάσιμο κράτησης"));
  auto* grid = new QGridLayout(this);
  edBookingNumber = MakeReadOnlyEdit(this, QStringLiteral("edBookingNumber"));
  edLeaderName = MakeReadOnlyEdit(this, QStringLiteral("edLeaderName"));
  edLeaderName->setMinimumWidth(280);
  cbxSplitDate = MakeComboBox(this, QStringLiteral("cbxSplitDate"));
  cbxSplitDate->setMaxVisibleItems(14);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Αριθμός κράτησης"), edBookingNumber);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Όνομα πελάτη"), edLeaderName);
  PlaceUnderCaption(*grid, 4, 0, QStringLiteral("Από ημερομηνία"), cbxSplitDate);
  btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("Σπάσιμο"));
  btnOK->setDefault(true);
  grid->addWidget(btnOK, 6, 0, Qt::AlignRight);
  Connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TfrmBookingBreak::SetData(const TBooking& booking) { booking_ = booking; }

void TfrmBookingBreak::FormShow() {
  written_ = false;
  edBookingNumber->clear();
  edLeaderName->clear();
  // Cleared before the one-night test: dates left from an earlier booking could otherwise be
  // written to this one.
  cbxSplitDate->clear();
  // A one-night stay has no day to break at: the dialog stays empty.
  if (CheckBreak(booking_).oneNight) return;
  edLeaderName->setText(booking_.lead_name);
  edBookingNumber->setText(booking_.booking_number);
  // Each entry keeps its date behind the text: the text is never read back as a date.
  for (const QDate& d : BreakDates(booking_, Today)) cbxSplitDate->addItem(DateToStr(d), d);
  if (cbxSplitDate->count() > 0) cbxSplitDate->setCurrentIndex(0);
}

void TfrmBookingBreak::btnOKClick() {
  // With an empty list currentData() is an invalid QVariant, whose toDate() is an invalid date, so
  // nothing is written.
  const QDate date = cbxSplitDate->currentData().toDate();
  if (date.isValid()) {
    switch (WriteBreak(db_, booking_.booking_id, date, Today)) {
      case TBreakOutcome::Written: written_ = true; break;
      case TBreakOutcome::Refused:
        // The booking changed at another workstation since it was read.
        ShowMessage(QStringLiteral("Η κράτηση άλλαξε από άλλο σταθμό εργασίας. Το σπάσιμο ΔΕΝ έγινε!"));
        reject();
        return;
      case TBreakOutcome::BadDate:
        ShowMessage(QStringLiteral("Η ημερομηνία δεν είναι πια μέσα στη διαμονή της κράτησης. Το σπάσιμο ΔΕΝ έγινε!"));
        reject();
        return;
    }
  }
  // Reached after a write and also with no date to choose, so acceptance alone does not prove a
  // write; Written() tells the two apart.
  accept();
}
