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

namespace {
// The clickable "X" that empties the edit beside it.
QPushButton* resetButton(QWidget* parent, const QString& name) {
  QPushButton* b = MakeButton(parent, name, QStringLiteral("X"));
  b->setFlat(true);
  b->setAutoDefault(false);
  b->setFixedWidth(28);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  return b;
}
}  // namespace

TfrmBookingModifyReqNote::TfrmBookingModifyReqNote(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingModifyReqNote"));
  setWindowTitle(QStringLiteral("Αλλαγή Αιτημάτων - Σημείωσης"));
  auto* grid = new QGridLayout(this);
  // Typed letters show and are kept in capitals, as the front desk writes requests and notes.
  edRequest = MakeTextEdit(this, QStringLiteral("edRequest"), BookingTable(), QStringLiteral("request"), 80,
                           TLetters::Capitals);
  edRequest->setMinimumWidth(480);
  edNote = MakeTextEdit(this, QStringLiteral("edNote"), BookingTable(), QStringLiteral("note"), 80, TLetters::Capitals);
  lbResetRequest = resetButton(this, QStringLiteral("lbResetRequest"));
  lbResetNote = resetButton(this, QStringLiteral("lbResetNote"));
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Αιτήματα"), true), 0, 0);
  grid->addWidget(edRequest, 1, 0);
  grid->addWidget(lbResetRequest, 1, 1);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Σημείωση"), true), 2, 0);
  grid->addWidget(edNote, 3, 0);
  grid->addWidget(lbResetNote, 3, 1);
  btnOK = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("Αλλαγή"));
  btnOK->setDefault(true);
  grid->addWidget(btnOK, 4, 0, 1, 2, Qt::AlignRight);
  Connect(lbResetRequest, &QPushButton::clicked, edRequest, &QLineEdit::clear);
  Connect(lbResetNote, &QPushButton::clicked, edNote, &QLineEdit::clear);
  Connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TfrmBookingModifyReqNote::FormShow() { edRequest->setFocus(); }

void TfrmBookingModifyReqNote::SetData(const TBooking& booking) {
  booking_ = booking;
  edRequest->setText(booking.request);
  edNote->setText(booking.note);
}

void TfrmBookingModifyReqNote::GetData(TBooking& booking) const { booking = booking_; }

void TfrmBookingModifyReqNote::btnOKClick() {
  // A text given by SetData may be longer than the edit takes from typing; it is kept to its
  // column's bytes too.
  booking_.note = CutToBytes(edNote->text().trimmed(), ColumnMaxBytes(BookingTable(), QStringLiteral("note")));
  booking_.request =
      CutToBytes(edRequest->text().trimmed(), ColumnMaxBytes(BookingTable(), QStringLiteral("request")));
  accept();
}

bool EditRequestAndNote(QWidget* owner, TBooking& booking) {
  TfrmBookingModifyReqNote dialog(owner);
  dialog.SetData(booking);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  dialog.GetData(booking);
  return true;
}
