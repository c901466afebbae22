/*
 * Edits the request and the note of one booking in a small modal window, on a copy of the whole
 * record. EditRequestAndNote passes the caller's booking in through SetData, runs the window, and
 * takes the copy back through GetData only when the window was accepted. The typed texts reach the
 * copy in btnOKClick alone, so closing the window any other way leaves the caller's booking as it
 * was.
 */
#include "bookings/frmBookingModifyReqNote.h"

#include "common/Utf8.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "bookings/OpenBookingModifyReqNote.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TfrmBookingModifyReqNote::TfrmBookingModifyReqNote(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingModifyReqNote"));
  setWindowTitle(QStringLiteral("Αλλαγή Αιτημάτων - Σημείωσης"));
  auto* grid = new QGridLayout(this);
  // Typed letters show and are kept in capitals, as the front desk writes requests and notes.
  edRequest = MakeTextEdit(this, QStringLiteral("edRequest"), BookingTable(), QStringLiteral("request"), 80,
                           TLetters::Capitals);
  edRequest->setMinimumWidth(480);
  edNote = MakeTextEdit(this, QStringLiteral("edNote"), BookingTable(), QStringLiteral("note"), 80, TLetters::Capitals);
  // The "X" beside each edit empties it.
  lbResetRequest = MakeToolButton(this, QStringLiteral("lbResetRequest"), QStringLiteral("X"));
  lbResetNote = MakeToolButton(this, QStringLiteral("lbResetNote"), QStringLiteral("X"));
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Αιτήματα"), true), 0, 0);
  grid->addWidget(edRequest, 1, 0);
  grid->addWidget(lbResetRequest, 1, 1);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Σημείωση"), true), 2, 0);
  grid->addWidget(edNote, 3, 0);
  grid->addWidget(lbResetNote, 3, 1);
  btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("Αλλαγή"));
  btnOK->setDefault(true);
  grid->addWidget(btnOK, 4, 0, 1, 2, Qt::AlignRight);
  Connect(lbResetRequest, &QToolButton::clicked, edRequest, &QLineEdit::clear);
  Connect(lbResetNote, &QToolButton::clicked, edNote, &QLineEdit::clear);
  Connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TfrmBookingModifyReqNote::FormShow() { edRequest->setFocus(); }

// Keeps the whole record and not just the two texts, because GetData overwrites the caller's
// booking entirely; the other columns pass through unchanged.
void TfrmBookingModifyReqNote::SetData(const TBooking& booking) {
  booking_ = booking;
  edRequest->setText(booking.request);
  edNote->setText(booking.note);
}

void TfrmBookingModifyReqNote::GetData(TBooking& booking) const { booking = booking_; }

void TfrmBookingModifyReqNote::btnOKClick() {
  // A text given by SetData may be longer than the edit takes from typing; it is kept to its
  // column's characters too.
  booking_.note = BookingTable().cutToColumn(QStringLiteral("note"), edNote->text().trimmed());
  booking_.request = BookingTable().cutToColumn(QStringLiteral("request"), edRequest->text().trimmed());
  // Comes after both texts are stored: it ends the modal run, and the opener then reads booking_.
  accept();
}

// False means that nothing was written to booking. True does not mean that the texts differ, since
// the button may be pressed without typing anything.
bool EditRequestAndNote(QWidget* owner, TBooking& booking) {
  TfrmBookingModifyReqNote dialog(owner);
  dialog.SetData(booking);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  dialog.GetData(booking);
  return true;
}
