/*
 * Edits the three payment slots of a booking and recomputes the balance while the amounts are
 * typed. SetData stores the payments, FormShow spreads them over the controls, amountChange reacts
 * to each change of an amount's text, and GetData reads the controls back. Two arrays carry state
 * between these steps: kept_ has the last amount seen in each slot, which tells a new payment from
 * an edited one, and shownDate_ has the dates the pickers showed at opening. EditBookingPayments
 * runs the whole sequence for a caller.
 */
#include "bookings/frmBookingsRemain.h"

#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMoneyEdit.h"
#include "bookings/OpenBookingsRemain.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

TfrmBookingsRemain::TfrmBookingsRemain(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingsRemain"));
  setWindowTitle(QStringLiteral("Προκαταβολή - Εξόφληση"));
  auto* grid = new QGridLayout(this);
  // Any amount a booking can owe: the payments of a large group are far above a room's night.
  const Money top = MaxPaymentAmount;
  // Both read-only boxes reach below zero because the balance can: a total of 100 with payments of
  // 80 and 30 leaves -10. The payment boxes further down start at zero.
  edGrandTotal = MakeMoneyEdit(this, QStringLiteral("edGrandTotal"), -top, top);
  edRemain = MakeMoneyEdit(this, QStringLiteral("edRemain"), -top, top);
  for (TMoneyEdit* e : {edGrandTotal, edRemain}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
  }
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Ποσό κράτησ")), 0, 0);
  grid->addWidget(edGrandTotal, 0, 1);
  grid->addWidget(MakeLabel(this, {}, QStringLiteral("Υπόλοιπο  "), true), 1, 0);
  grid->addWidget(edRemain, 1, 1);
  btPayoff = MakeButton(this, QStringLiteral("btPayoff"), QStringLiteral("Εξόφληση"));
  // An auto-default button in a dialog takes over Enter while it has the focus; without this,
  // Enter here would pay off the balance instead of pressing btOk.
  btPayoff->setAutoDefault(false);
  grid->addWidget(btPayoff, 1, 2);

  const char* amounts[] = {"edDeposit", "edPayOff1", "edPayOff2"};
  const char* captions[] = {"Προκαταβολή", "Πληρωμή 1", "Πληρωμή 2"};
  const char* clears[] = {"lbClearDep", "lbClearPayOff1", "lbClearPayOff2"};
  const char* dates[] = {"dtpDepositDate", "dtpPayoff1Date", "dtpPayoff2Date"};
  const char* dateLabels[] = {"lbDiscEuro3", "lbDiscEuro1", "lbDiscEuro2"};
  const char* groups[] = {"gbxDeposit", "gbxPayoff1Type", "gbxPayoff2Type"};
  const char* stems[] = {"Deposit", "PayOff1", "PayOff2"};
  for (int i = 0; i < 3; ++i) {
    // Each slot takes two grid rows, captions above and fields below: slot 0 uses rows 2 and 3,
    // slot 2 uses rows 6 and 7, which leaves row 8 for btOk.
    const int row = 2 + 2 * i;
    edAmount[i] = MakeMoneyEdit(this, QString::fromLatin1(amounts[i]), Money(), top);
    edAmount[i]->setAlignment(Qt::AlignRight);
    edAmount[i]->setCaption(QString::fromUtf8(captions[i]));
    lbClear[i] = MakeToolButton(this, QString::fromLatin1(clears[i]), QStringLiteral("X"));
    lbDate[i] = MakeLabel(this, QString::fromLatin1(dateLabels[i]), QStringLiteral("Ημερομηνία"));
    dtpDate[i] = MakeDateEdit(this, QString::fromLatin1(dates[i]), QStringLiteral("dd-MM-yyyy"));
    dtpDate[i]->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
    const QString stem = QString::fromLatin1(stems[i]);
    gbxType[i] = MakeRadioButtons(
        this, QStringLiteral("Είδος"),
        {{&rbCredit[i], QStringLiteral("rb") + stem + QStringLiteral("Credit"), QStringLiteral("Πιστωτική")},
         {&rbBank[i], QStringLiteral("rb") + stem + QStringLiteral("Bank"), QStringLiteral("Έμβασμα")},
         {&rbCash[i], QStringLiteral("rb") + stem + QStringLiteral("Cash"), QStringLiteral("Μετρητά")}});
    gbxType[i]->setObjectName(QString::fromLatin1(groups[i]));
    grid->addWidget(MakeLabel(this, {}, QString::fromUtf8(captions[i])), row, 0);
    grid->addWidget(edAmount[i], row + 1, 0);
    grid->addWidget(lbClear[i], row + 1, 1, Qt::AlignLeft);
    grid->addWidget(lbDate[i], row, 2);
    grid->addWidget(dtpDate[i], row + 1, 2);
    grid->addWidget(gbxType[i], row, 3, 2, 1);
    Connect(edAmount[i], &QLineEdit::textChanged, this, [this, i] { amountChange(i); });
    // Only the amount is reset here; the text change it causes runs amountChange, which hides the
    // slot's date and kind and raises the balance.
    Connect(lbClear[i], &QToolButton::clicked, this, [this, i] { edAmount[i]->setValue(Money()); });
  }
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  grid->addWidget(btOk, 8, 3, Qt::AlignRight);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
  Connect(btPayoff, &QPushButton::clicked, this, [this] { btPayoffClick(); });
}

void TfrmBookingsRemain::SetData(int tourOperId, Money total, const TPayments& payments) {
  tourOperId_ = tourOperId;
  total_ = total;
  payments_ = payments;
}

Money TfrmBookingsRemain::typed(int i) const { return edAmount[i]->amount(); }

// The codes must match those GetData writes: 0 cash, 1 credit, 2 bank. Any other stored value
// checks the credit button and so comes back as 1.
void TfrmBookingsRemain::setKind(int i, int type) {
  if (type == 0) rbCash[i]->setChecked(true);
  else if (type == 2) rbBank[i]->setChecked(true);
  else rbCredit[i]->setChecked(true);
}

void TfrmBookingsRemain::FormShow() {
  today_ = Today();
  edGrandTotal->setValue(total_);
  for (int i = 0; i < 3; ++i) {
    // Signals stay blocked while the slots are filled, otherwise amountChange would compute a
    // balance from slots that are only partly loaded. The loop at the end calls it for each slot
    // once all three are in place.
    const QSignalBlocker block(edAmount[i]);
    rbCredit[i]->setChecked(true);
    dtpDate[i]->setDate(today_);
    // Holding the stored amount here keeps amountChange from taking it for a new payment and
    // replacing its stored date with today's.
    kept_[i] = payments_[i].amount;
    edAmount[i]->setValue(payments_[i].amount);
    if (!payments_[i].amount.isZero()) {
      dtpDate[i]->setDate(payments_[i].date);
      setKind(i, payments_[i].type);
    }
  }
  // Read from the pickers and not from payments_, since a picker moves a date outside its range to
  // the nearest limit. A payment stored for 10-03-2014 shows as 01-01-2015; if that is left alone,
  // GetData finds the picker unchanged and returns 10-03-2014.
  for (int i = 0; i < 3; ++i) shownDate_[i] = dtpDate[i]->date();
  // The focus goes to the deposit if it is empty, else to the first pay-off if that is empty, else
  // to the second, filled or not.
  const int first = payments_[0].amount.isZero() ? 0 : payments_[1].amount.isZero() ? 1 : 2;
  edAmount[first]->setFocus();
  for (int i = 0; i < 3; ++i) amountChange(i);
}

void TfrmBookingsRemain::amountChange(int i) {
  // A payment entered here is dated today until the user picks another date.
  if (kept_[i].isZero() && !typed(i).isZero()) dtpDate[i]->setDate(today_.isValid() ? today_ : Today());
  // Has to follow the test above, which needs the previous amount. Typing 50 into an empty slot
  // sets the date at the "5"; at the "50" kept_ is already 5, so a date picked by the user
  // survives further edits of the amount.
  kept_[i] = typed(i);
  const Money remain = total_ - typed(0) - typed(1) - typed(2);
  edRemain->setValue(remain);
  const bool shown = typed(i) > Money();
  lbDate[i]->setVisible(shown);
  dtpDate[i]->setVisible(shown);
  gbxType[i]->setVisible(shown);
  btPayoff->setEnabled(remain > Money());
}

void TfrmBookingsRemain::btPayoffClick() {
  const TPayments now = GetData();
  const int slot = PayOffSlot(total_, now);
  if (slot < 0) return;
  const Money remain = RemainOf(total_, now);
  // The balance is added to what the slot already holds. With a total of 300, a deposit of 100 and
  // 50 in the slot, the remaining 150 makes it 200.
  edAmount[slot]->setValue(now[slot].amount + remain);
  // Needed besides the dating in amountChange, which acts only on a slot that was empty: a slot
  // topped up from 50 to 200 would otherwise keep its earlier date.
  dtpDate[slot]->setDate(today_);
  edAmount[slot]->setFocus();
}

void TfrmBookingsRemain::btOkClick() {
  if (AmountsValid(this)) accept();
}

TPayments TfrmBookingsRemain::GetData() const {
  TPayments p{};
  for (int i = 0; i < 3; ++i) {
    p[i].amount = typed(i);
    p[i].date = p[i].amount.isZero() ? DayZero() : dtpDate[i]->date();
    // A stored date the picker cannot show (before its first day) comes back as it was, unless
    // the user picked another one.
    if (!p[i].amount.isZero() && !payments_[i].amount.isZero() && dtpDate[i]->date() == shownDate_[i])
      p[i].date = payments_[i].date;
    p[i].type = rbCash[i]->isChecked() ? 0 : rbBank[i]->isChecked() ? 2 : 1;
  }
  return p;
}

// Returns false and leaves the booking as it was passed unless the dialog ends with OK; on true
// the record in memory carries the new payments.
bool EditBookingPayments(QWidget* owner, TBooking& booking, Money total) {
  TfrmBookingsRemain dialog(owner);
  dialog.SetData(booking.touroper_id, total, PaymentsOf(booking));
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  PutPayments(booking, dialog.GetData());
  return true;
}
