/*
 * Takes one charge or payment for a room's guest and stores it, either as a new record or as a
 * change to an existing one. OpenChargeInsert hands over the room, the charge and the room total
 * before the dialog is shown; FormShow fills the controls from them and fixes the mode. OK builds
 * a fresh TCharge from the controls and stores it by that mode. Each way of closing then goes
 * through done, which shares doubt_ with the storing of new charges and can keep the dialog open.
 */
#include "accounting/frmChargeInsert.h"

#include "accounting/Charges.h"
#include "accounting/OpenCharges.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TfrmChargeInsert::TfrmChargeInsert(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmChargeInsert"));
  setWindowTitle(QStringLiteral("Εισαγωγή χρέωσης"));
  auto* grid = new QGridLayout(this);
  cbxGuestName = MakeComboBox(this, QStringLiteral("cbxGuestName"));
  cbxGuestName->setMinimumWidth(320);
  edChargeName = MakeTextEdit(this, QStringLiteral("edChargeName"), ChargeTable(), QStringLiteral("charge_name"), 0,
                              TLetters::Capitals);
  edAmmount = MakeMoneyEdit(this, QStringLiteral("edAmmount"), Money::fromInt(-9999), Money::fromInt(9999));
  edAmmount->setAlignment(Qt::AlignRight);
  edAmmount->setCaption(QStringLiteral("Ποσό"));
  dtpDate = MakeDateEdit(this, QStringLiteral("dtpDate"), QStringLiteral("dd/MM/yyyy"));
  cbPay = MakeCheckBox(this, QStringLiteral("cbPay"), QStringLiteral("Πληρωμή"));
  dblucbUserName = MakeLookupCombo(this, QStringLiteral("dblucbUserName"));
  grid->addWidget(MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Πελάτης")), 0, 0);
  grid->addWidget(cbxGuestName, 0, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Αιτιολογία χρέωσης")), 1, 0);
  grid->addWidget(edChargeName, 1, 1, 1, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("Ποσό")), 2, 0);
  grid->addWidget(edAmmount, 2, 1);
  grid->addWidget(cbPay, 2, 2);
  grid->addWidget(MakeLabel(this, QStringLiteral("Label5"), QStringLiteral("Ημερομηνία")), 3, 0);
  grid->addWidget(dtpDate, 3, 1);
  grid->addWidget(MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("Χρήστης")), 4, 0);
  grid->addWidget(dblucbUserName, 4, 1, 1, 2);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("Εισαγωγή"));
  btOK->setDefault(true);
  grid->addWidget(btOK, 5, 2, Qt::AlignRight);
  Connect(cbPay, &QCheckBox::toggled, this, [this] { cbPayChange(); });
  OnEntryFinished(dtpDate, this, [this] { dtpDateExit(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmChargeInsert::FormShow() {
  dblucbUserName->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM bar_users ORDER BY user_name"),
                                        QStringLiteral("user_id"), QStringLiteral("user_name")));
  dblucbUserName->selectFirst();
  // The mode follows from the guest name, not from charge_id: a caller that wants a new charge
  // must leave guest_name empty.
  isModify_ = !Charge.guest_name.isEmpty();
  btOK->setText(isModify_ ? QStringLiteral("Αλλαγή") : QStringLiteral("Εισαγωγή"));
  const QStringList names = RoomGuestNames(Room);
  cbxGuestName->clear();
  cbxGuestName->addItems(names);
  cbxGuestName->setCurrentIndex(isModify_ ? GuestNameIndex(names, Charge.guest_name) : 0);
  // A charge without a usable date, either invalid or equal to DayZero, starts at today.
  dtpDate->setDate(Charge.charge_date.isValid() && Charge.charge_date != DayZero() ? Charge.charge_date : Today());
  edChargeName->setText(Charge.charge_name);
  edAmmount->setValue(Charge.ammount);
  edChargeName->setFocus();
}

// Both directions overwrite what was typed: ticking proposes the payment text and an amount worked
// out from RoomChargesTotal, unticking empties both and doesn't bring back the earlier entry.
void TfrmChargeInsert::cbPayChange() {
  if (cbPay->isChecked()) {
    edChargeName->setText(PaymentChargeName);
    edAmmount->setValue(PaymentOf(RoomChargesTotal));
  } else {
    edChargeName->clear();
    edAmmount->setValue(Money());
  }
}

void TfrmChargeInsert::dtpDateExit() { dtpDate->setDate(ChargeDateNotAfter(dtpDate->date(), Today())); }

void TfrmChargeInsert::btOKClick() {
  // With no guest chosen, as in a room without names, OK closes the dialog and stores nothing; the
  // amount isn't even checked.
  if (cbxGuestName->currentIndex() < 0 || cbxGuestName->currentText().isEmpty()) {
    accept();
    return;
  }
  if (!AmountsValid(this)) return;
  // Starting from a copy keeps the fields this dialog doesn't edit, among them the charge_id by
  // which a change is saved.
  TCharge c = Charge;
  c.room_number = Room.room_number;
  c.user_name = dblucbUserName->currentText();
  c.guest_name = cbxGuestName->currentText();
  // The date limit is applied again here, so the stored date doesn't depend on dtpDateExit having
  // run first.
  c.charge_date = ChargeDateNotAfter(dtpDate->date(), Today());
  c.charge_name = edChargeName->text().trimmed();
  c.ammount = StoredAmount(edAmmount->amount(), cbPay->isChecked());
  if (isModify_) {
    // A change by its charge_id asked again writes the same values: it cannot be stored twice.
    SaveCharge(db_, c);
  } else {
    StoreNewChargeOnce(db_, c, doubt_, ShowMessage);
  }
  accept();
}

// The three fields must be set before ShowModal, because FormShow reads them. Nothing is returned,
// so the caller isn't told whether a charge was stored.
void OpenChargeInsert(QWidget* owner, DbConnection& db, const TRoom& room, const TCharge& charge, Money roomTotal) {
  TfrmChargeInsert dialog(db, owner);
  dialog.Room = room;
  dialog.Charge = charge;
  dialog.RoomChargesTotal = roomTotal;
  ShowModal(dialog);
}

// QDialog's accept and reject both end here. When DoubtWayOut gives no result the base isn't
// called and the dialog stays open; otherwise its result, which may differ from the one asked for,
// closes it.
void TfrmChargeInsert::done(int result) {
  if (const auto out = DoubtWayOut(db_, doubt_, result)) TFormDialog::done(*out);
}
