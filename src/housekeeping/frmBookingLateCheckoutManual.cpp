/*
 * Enters a late check-out by hand, with the date, both rooms, the amount and the paid mark typed
 * freely instead of proposed from a booking. The target room follows the departure room while that
 * is typed, and a button opens the rates for reference. OK builds the record and stores it through
 * the same call as the booking form, and done settles a store in doubt before closing.
 */
#include "housekeeping/frmBookingLateCheckoutManual.h"

#include "housekeeping/LateCheckouts.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetTextEdit.h"
#include "masterdata/OpenRatesShow.h"
#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmBookingLateCheckoutManual::TfrmBookingLateCheckoutManual(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingLateCheckoutManual"));
  setWindowTitle(QStringLiteral("Κράτηση"));
  auto* main = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  dtpDate = MakeDateEdit(this, QStringLiteral("dtpDate"));
  edDepartureRoom = MakeTextEdit(this, QStringLiteral("edDepartureRoom"), LateCheckoutRoomMaxChars);
  edLatecheckoutRoom = MakeTextEdit(this, QStringLiteral("edLatecheckoutRoom"), LateCheckoutRoomMaxChars);
  cbRoomPaid = MakeCheckBox(this, QStringLiteral("cbRoomPaid"), QStringLiteral("Πληρωμένο"));
  edAmmount = MakeSpinEdit(this, QStringLiteral("edAmmount"), 0, LateCheckoutMaxAmount);
  edAmmount->setAlignment(Qt::AlignRight);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Ημερομηνία"), dtpDate);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Από δωμάτιο"), edDepartureRoom);
  PlaceUnderCaption(*grid, 0, 2, QStringLiteral("Σε δωμάτιο"), edLatecheckoutRoom);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Ποσό"), edAmmount);
  grid->addWidget(cbRoomPaid, 3, 1);
  main->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  btLCheckoutRates = AddButton(*buttons, this, QStringLiteral("btLCheckoutRates"), QStringLiteral("Τιμές"));
  buttons->addStretch();
  btOK = AddButton(*buttons, this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  main->addLayout(buttons);

  Connect(edDepartureRoom, &QLineEdit::textChanged, this, [this] { edDepartureRoomChange(); });
  Connect(btLCheckoutRates, &QPushButton::clicked, this, [this] { btLCheckoutRatesClick(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// Only the date is preset; the other fields are left as they are.
void TfrmBookingLateCheckoutManual::FormShow() { dtpDate->setDate(Today()); }

// Runs on each change of the text and overwrites the target room. Typing 205 puts 205 in both
// fields; a 207 then typed as the target stands until the departure room is edited again.
void TfrmBookingLateCheckoutManual::edDepartureRoomChange() { edLatecheckoutRoom->setText(edDepartureRoom->text()); }

// Nothing is taken back from the rates window, so the amount remains for the user to type.
void TfrmBookingLateCheckoutManual::btLCheckoutRatesClick() { OpenRatesShow(this, db_); }

void TfrmBookingLateCheckoutManual::btOKClick() {
  TLateCheckout r;
  r.departure = dtpDate->date();
  r.departure_room = edDepartureRoom->text();
  r.latecheckout_room = edLatecheckoutRoom->text();
  r.latecheckout_paid = cbRoomPaid->isChecked();
  r.ammount = edAmmount->value();
  // doubt_ is shared with done, which accept reaches next, so an uncertain store is dealt with
  // before the window goes.
  StoreLateCheckoutOnce(db_, r, doubt_, ShowMessage);
  accept();
}

void TfrmBookingLateCheckoutManual::done(int result) {
  // An empty result keeps the dialog open with its fields intact; otherwise the returned code
  // closes it.
  if (const auto out = DoubtWayOut(db_, doubt_, result)) TFormDialog::done(*out);
}
