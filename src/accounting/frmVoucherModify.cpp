/*
 * Corrects one issued receipt or invoice. OpenDocumentCorrection reads the stored row, hands it
 * over with SetData and shows the window; FormShow spreads the row over the controls, and
 * btOKClick gathers them into a correction that is saved along with the row as it was read.
 * Amounts are edited with VAT included, and the total is worked out anew at each change.
 */
#include "accounting/frmVoucherModify.h"

#include "accounting/OpenDocumentCorrection.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Positions are the stored payment codes: 0 cash, 1 card, 2 bank transfer, 3 on credit.
const QStringList PaymentItems = {QStringLiteral("Μετρητά"), QStringLiteral("Πιστωτική"), QStringLiteral("Έμβασμα"),
                                  QStringLiteral("Επί πιστώση")};
// Upper limit for each of the two charges, not for their total.
const Money MaxAmount = Money::fromInt(99999);
}  // namespace

TfrmVoucherModify::TfrmVoucherModify(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmVoucherModify"));
  setWindowTitle(QStringLiteral("Παραστατικό"));
  auto* grid = new QGridLayout(this);
  edVoucherType = MakeReadOnlyEdit(this, QStringLiteral("edVoucherType"), {.maximumWidth = 90});
  edVoucherNumber = MakeReadOnlyEdit(this, QStringLiteral("edVoucherNumber"), {.maximumWidth = 140});
  edBookingNumber = MakeReadOnlyEdit(this, QStringLiteral("edBookingNumber"), {.minimumWidth = 160});
  dblcbTouroper = MakeLookupCombo(this, QStringLiteral("dblcbTouroper"));
  dblcbTouroper->setMinimumWidth(260);
  edLeaderName = MakeTextEdit(this, QStringLiteral("edLeaderName"), 80, 0, TLetters::Capitals);
  edLeaderName->setMinimumWidth(300);
  edRoomsCharge = MakeMoneyEdit(this, QStringLiteral("edRoomsCharge"), Money(), MaxAmount);
  edFoodCharge = MakeMoneyEdit(this, QStringLiteral("edFoodCharge"), Money(), MaxAmount);
  for (TMoneyEdit* e : {edRoomsCharge, edFoodCharge}) e->setAlignment(Qt::AlignRight);
  edTotal = MakeReadOnlyEdit(this, QStringLiteral("edTotal"), {.maximumWidth = 120, .rightAligned = true});
  cbxPayment = MakeComboBox(this, QStringLiteral("cbxPayment"), PaymentItems);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("ΟΚ"));
  btOK->setDefault(true);

  // Each caption takes the given row and its field the one below, which is why the rows go up in
  // twos and the OK button sits in row 9, level with the payment box.
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Τύπος"), edVoucherType);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Παραστατικό"), edVoucherNumber);
  PlaceUnderCaption(*grid, 0, 2, QStringLiteral("Αρ. Κράτησης"), edBookingNumber);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Πράκτορας"), dblcbTouroper, 3)
      ->setObjectName(QStringLiteral("lbTouroper"));
  PlaceUnderCaption(*grid, 4, 0, QStringLiteral("Όνομα πελάτη"), edLeaderName, 3);
  PlaceUnderCaption(*grid, 6, 0, QStringLiteral("Διαμονή"), edRoomsCharge);
  PlaceUnderCaption(*grid, 6, 1, QStringLiteral("Διατροφή"), edFoodCharge);
  PlaceUnderCaption(*grid, 6, 2, QStringLiteral("Σύνολο"), edTotal);
  PlaceUnderCaption(*grid, 8, 0, QStringLiteral("Εξόφληση"), cbxPayment)->setObjectName(QStringLiteral("txtPayment"));
  grid->addWidget(btOK, 9, 2, Qt::AlignRight);

  // Either charge changes the total, so both fields share one handler.
  for (TMoneyEdit* e : {edRoomsCharge, edFoodCharge})
    Connect(e, &QLineEdit::textChanged, this, [this] { edRoomsChargeChange(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// Has to be called before the window is shown, because FormShow reads these members. Any hotel
// number other than 2 is taken as 1.
void TfrmVoucherModify::SetData(bool isInvoice, const TVoucherLine& line, int hotel) {
  isInvoice_ = isInvoice;
  line_ = line;
  hotel_ = hotel == 2 ? 2 : 1;
}

void TfrmVoucherModify::FormShow() {
  // The operators must be in the list before setKeyValue below can pick the document's one.
  dblcbTouroper->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM touroper ORDER BY display_order"),
                                       QStringLiteral("touroper_id"), QStringLiteral("display_name")));
  // The stored code is also the position in PaymentItems, so 2 selects the bank transfer. A code
  // outside 0 to 3 leaves the box without a choice instead of showing a wrong one.
  cbxPayment->setCurrentIndex(line_.payment >= 0 && line_.payment < PaymentItems.size() ? line_.payment : -1);
  edVoucherType->setText(isInvoice_ ? QStringLiteral("ΤΠΥ") : QStringLiteral("ΑΠΥ"));
  edVoucherNumber->setText(line_.series + QStringLiteral(" ") + QString::number(line_.number));
  edBookingNumber->setText(line_.booking_number);
  dblcbTouroper->setKeyValue(line_.touroper_id);
  edLeaderName->setText(line_.guest_name);
  // The row keeps net and VAT apart while the user edits the sum: 100.00 net and 13.00 VAT show as
  // 113.00.
  edRoomsCharge->setValue(line_.rooms_net + line_.rooms_vat);
  edFoodCharge->setValue(line_.food_net + line_.food_vat);
  // Setting the amounts may already have fired the handler, but a field whose text didn't change
  // fires nothing, so the total is set here in any case.
  edRoomsChargeChange();
}

// The total goes through SplitCorrectedAmounts instead of a plain addition, so it is the sum of
// the parts that the split yields.
void TfrmVoucherModify::edRoomsChargeChange() {
  edTotal->setText(ShortestAmountText(SplitCorrectedAmounts(edRoomsCharge->amount(), edFoodCharge->amount()).Total()));
}

void TfrmVoucherModify::btOKClick() {
  if (!AmountsValid(this)) return;
  TVoucherCorrection c;
  // No chosen operator is passed on as 0, and an empty payment box as -1.
  c.touroper_id = dblcbTouroper->keyValue().value_or(0);
  c.guest_name = edLeaderName->text();
  c.payment = cbxPayment->currentIndex();
  c.roomsGross = edRoomsCharge->amount();
  c.foodGross = edFoodCharge->amount();
  // A refusal or a server error is shown by the guard and the window stays with what was typed.
  SaveVoucherCorrection(db_, isInvoice_, hotel_, line_, c);
  accept();
}

// Returns true only if a correction was saved, so the caller knows whether its list needs reading
// again. The row is read by its id at this moment, not taken from the caller's list, which may be
// out of date.
bool OpenDocumentCorrection(QWidget* owner, DbConnection& db, bool isInvoice, int hotel, int rowId) {
  TVoucherLine line;
  if (!ReadVoucherRow(db, isInvoice, hotel, rowId, line)) {
    Dialogs().message(
        QStringLiteral("Η γραμμή του παραστατικού δεν βρέθηκε: ίσως διαγράφηκε από άλλο σταθμό εργασίας."));
    return false;
  }
  TfrmVoucherModify w(db, owner);
  w.SetData(isInvoice, line, hotel);
  return ShowModal(w) == QDialog::Accepted;
}
