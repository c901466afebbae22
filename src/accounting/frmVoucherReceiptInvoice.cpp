/*
 * Lets the operator look over and adjust a group's check-out documents, held in a
 * TCheckOutDocuments that the caller owns. ShowCheckOutDocuments hands the model over through
 * SetData before the dialog is shown, and FormShow copies it into the controls. From then on an
 * edit is passed to the model, and the figures it can move are read back by ShowNumbers and
 * ShowTotals, so no amount is computed here beyond a line's sum and the food percentage. The
 * filling_ flag keeps FormShow's own writes from being taken for edits, and captions_ lets a
 * control be hidden together with its caption.
 */
#include "accounting/frmVoucherReceiptInvoice.h"

#include "accounting/OpenCheckOutDocuments.h"
#include "common/NumberFormat.h"
#include "common/Board.h"
#include "common/ParamsGeneral.h"
#include "common/Printouts.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QString Amount(Money m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }
}  // namespace

// Builds the controls empty, because docs_ is still null here; texts, values and the final
// stay-tax range come in FormShow. The handlers are connected last, so the setup above them cannot
// fire one.
TfrmVoucherReceiptInvoice::TfrmVoucherReceiptInvoice(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmVoucherReceiptInvoice"));
  setWindowTitle(QStringLiteral("Εκτύπωση Απόδειξης / Τιμολογίου - Περιβαλλοντικό τέλος"));
  auto* main = new QVBoxLayout(this);

  auto* head = new QGridLayout;
  edBookingNum = MakeReadOnlyEdit(this, QStringLiteral("edBookingNum"), {.maximumWidth = 150});
  edTouroper = MakeReadOnlyEdit(this, QStringLiteral("edTouroper"), {.maximumWidth = 200});
  edGuestName = MakeReadOnlyEdit(this, QStringLiteral("edGuestName"), {.maximumWidth = 260});
  // QLineEdit applies the limit to text set by code too, so a lead name of more than 40 characters
  // is cut on screen; the booking itself keeps it whole.
  edGuestName->setMaxLength(40);
  edArrival = MakeReadOnlyEdit(this, QStringLiteral("edArrival"), {.maximumWidth = 80});
  edDeparture = MakeReadOnlyEdit(this, QStringLiteral("edDeparture"), {.maximumWidth = 80});
  edDays = MakeReadOnlyEdit(this, QStringLiteral("edDays"), {.maximumWidth = 50, .rightAligned = true});
  PlaceUnderCaption(*head, 0, 0, QStringLiteral("Αρ. Κράτησης"), edBookingNum);
  PlaceUnderCaption(*head, 0, 1, QStringLiteral("Πράκτορας"), edTouroper);
  PlaceUnderCaption(*head, 0, 2, QStringLiteral("Όνομα πρώτου πελάτη"), edGuestName);
  PlaceUnderCaption(*head, 0, 3, QStringLiteral("Άφιξη"), edArrival);
  PlaceUnderCaption(*head, 0, 4, QStringLiteral("Αναχώρηση"), edDeparture);
  PlaceUnderCaption(*head, 0, 5, QStringLiteral("Ημέρες"), edDays);
  main->addLayout(head);

  auto* numbers = new QGridLayout;
  edVoucher1 = MakeReadOnlyEdit(this, QStringLiteral("edVoucher1"), {.maximumWidth = 60});
  edSeries1 = MakeReadOnlyEdit(this, QStringLiteral("edSeries1"), {.maximumWidth = 50});
  edVoucherNum1 = MakeReadOnlyEdit(this, QStringLiteral("edVoucherNum1"), {.maximumWidth = 80, .rightAligned = true});
  edOvernightTaxNumber1 =
      MakeReadOnlyEdit(this, QStringLiteral("edOvernightTaxNumber1"), {.maximumWidth = 80, .rightAligned = true});
  // The position in this list is the document kind handed to SetDocumentKind: 0 is the receipt, 1
  // the invoice. Reordering the entries would change what is issued.
  cbxDocumentKind = MakeComboBox(this, QStringLiteral("cbxDocumentKind"),
                                 {QStringLiteral("Απόδειξη (ΑΠΥ)"), QStringLiteral("Τιμολόγιο (ΤΠΥ)")});
  txtOverbooking = MakeLabel(this, QStringLiteral("txtOverbooking"), QStringLiteral("Overbooking"), true);
  edVoucher2 = MakeReadOnlyEdit(this, QStringLiteral("edVoucher2"), {.maximumWidth = 60});
  edSeries2 = MakeReadOnlyEdit(this, QStringLiteral("edSeries2"), {.maximumWidth = 50});
  edVoucherNum2 = MakeReadOnlyEdit(this, QStringLiteral("edVoucherNum2"), {.maximumWidth = 80, .rightAligned = true});
  edOvernightTaxNumber2 =
      MakeReadOnlyEdit(this, QStringLiteral("edOvernightTaxNumber2"), {.maximumWidth = 80, .rightAligned = true});
  PlaceUnderCaption(*numbers, 0, 0, QStringLiteral("Παραστ"), edVoucher1);
  PlaceUnderCaption(*numbers, 0, 1, QStringLiteral("Σειρά"), edSeries1);
  PlaceUnderCaption(*numbers, 0, 2, QStringLiteral("Αριθμός"), edVoucherNum1);
  PlaceUnderCaption(*numbers, 0, 3, QStringLiteral("Περιβ.Τ."), edOvernightTaxNumber1);
  // The caption stands in row 0 with its edit beneath it in row 1, so it can be fetched from the
  // grid as well as taken from the return value of PlaceUnderCaption, as the lines below do. Only
  // controls entered in captions_ lose their caption when setShown hides them.
  captions_[edOvernightTaxNumber1] = numbers->itemAtPosition(0, 3)->widget();
  captions_[cbxDocumentKind] = PlaceUnderCaption(*numbers, 0, 4, QStringLiteral("Είδος παραστατικού"), cbxDocumentKind);
  numbers->addWidget(txtOverbooking, 1, 5);
  captions_[edVoucher2] = PlaceUnderCaption(*numbers, 0, 6, QStringLiteral("Παραστ"), edVoucher2);
  captions_[edSeries2] = PlaceUnderCaption(*numbers, 0, 7, QStringLiteral("Σειρά"), edSeries2);
  captions_[edVoucherNum2] = PlaceUnderCaption(*numbers, 0, 8, QStringLiteral("Αριθμός"), edVoucherNum2);
  captions_[edOvernightTaxNumber2] =
      PlaceUnderCaption(*numbers, 0, 9, QStringLiteral("Περιβ.Τ."), edOvernightTaxNumber2);
  // An empty last column takes the spare width, so the edits stay together at the left when the
  // partner's fields are hidden.
  numbers->setColumnStretch(10, 1);
  main->addLayout(numbers);

  auto* lines = new QGridLayout;
  // Each column of the room table is a read-only memo of fixed width, the same as the maximum
  // width of the total below it (95 over 95 for the net and VAT columns), which keeps the totals
  // in line with their figures.
  auto memo = [this](const char* name, int width) {
    QPlainTextEdit* m = MakeMemo(this, QString::fromLatin1(name), true);
    m->setFixedWidth(width);
    m->setMinimumHeight(150);
    return m;
  };
  memRoomNum = memo("memRoomNum", 70);
  memRoomType = memo("memRoomType", 200);
  memPax = memo("memPax", 50);
  memAccommNet = memo("memAccommNet", 95);
  memAccommVat = memo("memAccommVat", 95);
  memFoodNet = memo("memFoodNet", 95);
  memFoodVat = memo("memFoodVat", 95);
  memTotal = memo("memTotal", 105);
  lblRoomsVat = MakeLabel(this, QStringLiteral("lblRoomsVat"), {});
  lblFoodVat = MakeLabel(this, QStringLiteral("lblFoodVat"), {});
  // The labels are empty until FormShow writes the rates, so room for the widest text, "100%", is
  // reserved now.
  for (QLabel* l : {lblRoomsVat, lblFoodVat})
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
  PlaceUnderCaption(*lines, 1, 0, QStringLiteral("Δωμάτιο"), memRoomNum);
  PlaceUnderCaption(*lines, 1, 1, QStringLiteral("Τύπος Δωματίου"), memRoomType);
  PlaceUnderCaption(*lines, 1, 2, QStringLiteral("Ατομα"), memPax);
  // Row 0 of this grid holds the group titles and VAT rates, row 1 the captions, row 2 the memos
  // and row 3 the totals. A control placed with row 1 therefore lands in row 2.
  lines->addWidget(MakeLabel(this, {}, QStringLiteral("Διαμονή"), true), 0, 3, Qt::AlignRight);
  lines->addWidget(lblRoomsVat, 0, 4, Qt::AlignLeft);
  PlaceUnderCaption(*lines, 1, 3, QStringLiteral("Καθαρό"), memAccommNet);
  PlaceUnderCaption(*lines, 1, 4, QStringLiteral("ΦΠΑ"), memAccommVat);
  lines->addWidget(MakeLabel(this, {}, QStringLiteral("Διατροφή"), true), 0, 5, Qt::AlignRight);
  lines->addWidget(lblFoodVat, 0, 6, Qt::AlignLeft);
  PlaceUnderCaption(*lines, 1, 5, QStringLiteral("Καθαρό"), memFoodNet);
  PlaceUnderCaption(*lines, 1, 6, QStringLiteral("ΦΠΑ"), memFoodVat);
  PlaceUnderCaption(*lines, 1, 7, QStringLiteral("Μ.Σύνολο"), memTotal);
  edRoomsTotal = MakeReadOnlyEdit(this, QStringLiteral("edRoomsTotal"), {.maximumWidth = 70, .rightAligned = true});
  edPax = MakeReadOnlyEdit(this, QStringLiteral("edPax"), {.maximumWidth = 50, .rightAligned = true});
  edRoomsNet = MakeReadOnlyEdit(this, QStringLiteral("edRoomsNet"), {.maximumWidth = 95, .rightAligned = true});
  edRoomsVat = MakeReadOnlyEdit(this, QStringLiteral("edRoomsVat"), {.maximumWidth = 95, .rightAligned = true});
  edFoodNet = MakeReadOnlyEdit(this, QStringLiteral("edFoodNet"), {.maximumWidth = 95, .rightAligned = true});
  edFoodVat = MakeReadOnlyEdit(this, QStringLiteral("edFoodVat"), {.maximumWidth = 95, .rightAligned = true});
  edGrandTotal = MakeReadOnlyEdit(this, QStringLiteral("edGrandTotal"), {.maximumWidth = 105, .rightAligned = true});
  lines->addWidget(edRoomsTotal, 3, 0);
  lines->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτια / Σύν.Ατόμ.")), 3, 1, Qt::AlignRight);
  lines->addWidget(edPax, 3, 2);
  lines->addWidget(edRoomsNet, 3, 3);
  lines->addWidget(edRoomsVat, 3, 4);
  lines->addWidget(edFoodNet, 3, 5);
  lines->addWidget(edFoodVat, 3, 6);
  lines->addWidget(edGrandTotal, 3, 7);
  main->addLayout(lines);

  auto* bottom = new QGridLayout;
  edTotalNet = MakeReadOnlyEdit(this, QStringLiteral("edTotalNet"), {.maximumWidth = 105, .rightAligned = true});
  edTotalVat = MakeReadOnlyEdit(this, QStringLiteral("edTotalVat"), {.maximumWidth = 105, .rightAligned = true});
  edRoomChargePercent = MakeSpinEdit(this, QStringLiteral("edRoomChargePercent"), 0, 100);
  edFoodChargePercent =
      MakeReadOnlyEdit(this, QStringLiteral("edFoodChargePercent"), {.maximumWidth = 60, .rightAligned = true});
  cbExpedia = MakeCheckBox(this, QStringLiteral("cbExpedia"), QStringLiteral("Αφαίρ. προμήθειας"));
  // A provisional range: FormShow narrows it to what the model allows for this group.
  edRoomsOvernightTax = MakeSpinEdit(this, QStringLiteral("edRoomsOvernightTax"), 0, MaxVoucherLines);
  edOvernightTax = MakeReadOnlyEdit(this, QStringLiteral("edOvernightTax"), {.maximumWidth = 80, .rightAligned = true});
  edOvernightTaxTotal =
      MakeReadOnlyEdit(this, QStringLiteral("edOvernightTaxTotal"), {.maximumWidth = 90, .rightAligned = true});
  // The index in PaymentChoices is what the model keeps as PaymentChoice, in both directions, so
  // the two must agree on the order.
  cbxPaymentVoucher = MakeComboBox(this, QStringLiteral("cbxPaymentVoucher"), PaymentChoices());
  dtpIssueDate = MakeDateEdit(this, QStringLiteral("dtpIssueDate"), QStringLiteral("dd/MM/yyyy"));
  PlaceUnderCaption(*bottom, 0, 0, QStringLiteral("Καθαρό"), edTotalNet);
  PlaceUnderCaption(*bottom, 0, 1, QStringLiteral("ΦΠΑ"), edTotalVat);
  PlaceUnderCaption(*bottom, 0, 2, QStringLiteral("Διανυκτ %"), edRoomChargePercent);
  PlaceUnderCaption(*bottom, 0, 3, QStringLiteral("Διατρ %"), edFoodChargePercent);
  bottom->addWidget(cbExpedia, 1, 4);
  PlaceUnderCaption(*bottom, 0, 5, QStringLiteral("Δωμ. Π.Τ."), edRoomsOvernightTax);
  PlaceUnderCaption(*bottom, 0, 6, QStringLiteral("Περιβ. Τ."), edOvernightTax);
  PlaceUnderCaption(*bottom, 0, 7, QStringLiteral("Σύνολο"), edOvernightTaxTotal);
  PlaceUnderCaption(*bottom, 2, 0, QStringLiteral("Εξόφληση παραστατικού"), cbxPaymentVoucher, 2);
  PlaceUnderCaption(*bottom, 2, 2, QStringLiteral("Ημερομ. έκδοσης"), dtpIssueDate, 2);
  cbProceedToCheckout =
      MakeCheckBox(this, QStringLiteral("cbProceedToCheckout"), QStringLiteral("Να γίνει και αναχώρηση του δωματίου"));
  bottom->addWidget(cbProceedToCheckout, 3, 4, 1, 3);
  main->addLayout(bottom);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btPrint = AddButton(*buttons, this, QStringLiteral("btPrint"), QStringLiteral("Εκτύπωση"));
  btPrint->setVisible(false);
  btPrint->setEnabled(false);
  btPrintPDF = AddButton(*buttons, this, QStringLiteral("btPrintPDF"), QStringLiteral("Σώσιμο PDF"));
  btOK = AddButton(*buttons, this, QStringLiteral("btOK"), QStringLiteral("Συνέχεια"));
  // A QDialog may give Enter to an auto-default button; with these two switched off, Enter in a
  // field cannot start a print.
  for (QPushButton* b : {btPrint, btPrintPDF}) b->setAutoDefault(false);
  main->addLayout(buttons);

  Connect(edRoomChargePercent, &QSpinBox::valueChanged, this, [this] { edRoomChargePercentChange(); });
  Connect(cbExpedia, &QCheckBox::toggled, this, [this] { cbExpediaChange(); });
  Connect(edRoomsOvernightTax, &QSpinBox::valueChanged, this, [this] { edRoomsOvernightTaxChange(); });
  Connect(cbxPaymentVoucher, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (filling_ || !docs_) return;
    docs_->SetPaymentChoice(i);
  });
  // Changing the kind can change both the payment choice and the numbering in the model, so both
  // are read back afterwards. The amounts are not redrawn here.
  Connect(cbxDocumentKind, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (filling_ || !docs_) return;
    docs_->SetDocumentKind(i);
    {
      // Without the blocker, showing the model's payment choice would run the handler above and
      // send the same choice back as if the operator had picked it. The inner braces end the
      // blocking before the numbers are shown.
      const QSignalBlocker block(cbxPaymentVoucher);
      cbxPaymentVoucher->setCurrentIndex(docs_->PaymentChoice);
    }
    ShowNumbers();
  });
  Connect(dtpIssueDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (filling_ || !docs_) return;
    docs_->SetIssueDate(d);
  });
  // Needs no filling_ check: while FormShow fills the box, the value that comes back is the one
  // just read from the model.
  Connect(cbProceedToCheckout, &QCheckBox::toggled, this, [this](bool on) {
    if (docs_) docs_->SetProceedToCheckout(on);
  });
  // The argument selects the output in btPrintClick: 1 for the printer, 2 for a PDF.
  Connect(btPrint, &QPushButton::clicked, this, [this] { btPrintClick(1); });
  Connect(btPrintPDF, &QPushButton::clicked, this, [this] { btPrintClick(2); });
  // Accepting only closes the dialog; the edits are already in the model, and the caller acts on
  // the result of ShowCheckOutDocuments.
  Connect(btOK, &QPushButton::clicked, this, [this] { accept(); });
}

// Copies the model into the controls. SetData must have come first; with no model the dialog stays
// blank and its handlers do nothing.
void TfrmVoucherReceiptInvoice::FormShow() {
  if (!docs_) return;
  // setValue, setChecked and setCurrentIndex emit the same signals as the operator's edits.
  // Without the flag, a half-filled form would start writing to the model and redrawing totals.
  filling_ = true;
  TCheckOutDocuments& d = *docs_;
  // The head describes the first booking alone, even for a group of several, and so needs the
  // group to hold at least one.
  const TBooking& first = d.Document.Bookings[0];
  edBookingNum->setText(first.booking_number);
  edTouroper->setText(d.Document.CustomerName);
  edGuestName->setText(first.lead_name);
  edArrival->setText(first.arrival.toString(QStringLiteral("dd/MM/yy")));
  edDeparture->setText(first.departure.toString(QStringLiteral("dd/MM/yy")));
  edDays->setText(QString::number(NightsOf(first)));
  lblRoomsVat->setText(QString::number(VATRooms) + QStringLiteral("%"));
  lblFoodVat->setText(QString::number(VATFood) + QStringLiteral("%"));
  edRoomChargePercent->setValue(d.RoomPercent);
  // With board index 0 the split between accommodation and food is locked. The board of the first
  // booking decides for the whole group.
  edRoomChargePercent->setEnabled(BoardIndex(first.food) != 0);
  edFoodChargePercent->setText(QString::number(100 - d.RoomPercent));
  cbExpedia->setChecked(d.DeductCommission);
  // The range goes before the value, since a spin box clamps what it is given to the range it has
  // at that moment. The max keeps the upper end from falling below the lower: a minimum of 2 with
  // a maximum of 1 gives 2 to 2.
  edRoomsOvernightTax->setRange(d.MinStayTaxRooms(), std::max(d.MinStayTaxRooms(), d.MaxStayTaxRooms()));
  edRoomsOvernightTax->setValue(d.StayTaxRooms);
  cbProceedToCheckout->setChecked(d.ProceedToCheckout);
  // The question about departure is asked only when at least one room of the group is still
  // checked in.
  cbProceedToCheckout->setVisible(d.CheckedInCount > 0);
  cbxPaymentVoucher->setCurrentIndex(d.PaymentChoice);
  dtpIssueDate->setDate(d.IssueDate);
  // Any kind other than 1 is shown as a receipt, so the combo never stands without a selection.
  cbxDocumentKind->setCurrentIndex(d.Document.DocumentKind == 1 ? 1 : 0);
  setShown(cbxDocumentKind, d.AskKind());
  txtOverbooking->setVisible(d.IsOverbooking);
  // The partner's stay-tax number is left out of this list because it also depends on the stay-tax
  // rooms; ShowTotals decides on it.
  for (QWidget* w : std::initializer_list<QWidget*>{edVoucher2, edSeries2, edVoucherNum2}) setShown(w, d.IsOverbooking);
  filling_ = false;
  ShowNumbers();
  ShowTotals();
}

// A control with no entry in captions_ yields a null caption and is hidden or shown alone.
void TfrmVoucherReceiptInvoice::setShown(QWidget* control, bool shown) {
  control->setVisible(shown);
  if (QWidget* caption = captions_.value(control)) caption->setVisible(shown);
}

// Reads both documents' kinds, series and numbers from the model, which must be set. The partner's
// fields are filled even without an overbooking, as they are hidden then.
void TfrmVoucherReceiptInvoice::ShowNumbers() {
  const TCheckOutDocuments& d = *docs_;
  edVoucher1->setText(DocumentKindName(d.Document.DocumentKind));
  edSeries1->setText(d.Document.Series);
  edVoucherNum1->setText(QString::number(d.Document.Number));
  edOvernightTaxNumber1->setText(QString::number(d.Document.StayTaxNumber));
  edVoucher2->setText(DocumentKindName(d.PartnerInvoice.DocumentKind));
  edSeries2->setText(d.PartnerInvoice.Series);
  edVoucherNum2->setText(QString::number(d.PartnerInvoice.Number));
  edOvernightTaxNumber2->setText(QString::number(d.PartnerInvoice.StayTaxNumber));
}

// Redraws every amount instead of only the edited one, because a change of percentage, commission
// or stay-tax rooms can move several figures. It needs a model, which its callers check.
void TfrmVoucherReceiptInvoice::ShowTotals() {
  const TCheckOutDocuments& d = *docs_;
  QStringList rooms, types, pax, accNet, accVat, foodNet, foodVat, total;
  // Lines counts from 0 here, unlike the VoucherLines of a printed document, whose first line is
  // at 1.
  for (int i = 0; i < d.RoomCount; ++i) {
    const TVoucherLine& l = d.Lines[i];
    rooms << l.room_number;
    types << l.room_type;
    pax << QString::number(l.pax);
    accNet << Amount(l.rooms_net);
    accVat << Amount(l.rooms_vat);
    foodNet << Amount(l.food_net);
    foodVat << Amount(l.food_vat);
    // The line's total is the sum of its four parts: 100.00 and 13.00 for the room with 20.00 and
    // 2.60 for food show 135.60.
    total << Amount(l.rooms_net + l.rooms_vat + l.food_net + l.food_vat);
  }
  const std::pair<QPlainTextEdit*, QStringList*> memos[] = {
      {memRoomNum, &rooms},    {memRoomType, &types},  {memPax, &pax},         {memAccommNet, &accNet},
      {memAccommVat, &accVat}, {memFoodNet, &foodNet}, {memFoodVat, &foodVat}, {memTotal, &total}};
  // One text line per room in every memo, so the same row across the memos is the same room. A
  // room with an empty type still takes its line and keeps the rest level.
  for (const auto& [memo, text] : memos) memo->setPlainText(text->join(QLatin1Char('\n')));
  for (QPlainTextEdit* m : {memAccommNet, memAccommVat, memFoodNet, memFoodVat, memTotal, memPax}) {
    // Amounts stand right-aligned under their captions.
    QTextOption o = m->document()->defaultTextOption();
    // defaultTextOption returns a copy, so the change must be set back on the document; starting
    // from the copy keeps its other settings, such as wrapping.
    o.setAlignment(Qt::AlignRight);
    m->document()->setDefaultTextOption(o);
  }
  edRoomsTotal->setText(QString::number(d.RoomCount));
  edPax->setText(QString::number(d.PersonCount));
  edRoomsNet->setText(Amount(d.RoomsNet));
  edRoomsVat->setText(Amount(d.RoomsVat));
  edFoodNet->setText(Amount(d.FoodNet));
  edFoodVat->setText(Amount(d.FoodVat));
  edTotalNet->setText(Amount(d.TotalNet));
  edTotalVat->setText(Amount(d.TotalVat));
  edGrandTotal->setText(Amount(d.GrandTotal));
  edOvernightTax->setText(Amount(d.TaxPerNight));
  edOvernightTaxTotal->setText(Amount(d.StayTaxTotal));
  // The stay tax is numbered on one document only: the partner's when overbooked, otherwise the
  // customer's. With 0 stay-tax rooms neither number nor the tax amounts are shown.
  const bool stayTax = d.StayTaxRooms > 0;
  setShown(edOvernightTaxNumber1, stayTax && !d.IsOverbooking);
  setShown(edOvernightTaxNumber2, stayTax && d.IsOverbooking);
  edOvernightTax->setVisible(stayTax);
  edOvernightTaxTotal->setVisible(stayTax);
}

// The food share is worked out from the percentage the model holds after the call, not from the
// spin box, so both follow what was accepted: 80 for rooms leaves 20 for food.
void TfrmVoucherReceiptInvoice::edRoomChargePercentChange() {
  if (filling_ || !docs_) return;
  docs_->SetRoomPercent(edRoomChargePercent->value());
  edFoodChargePercent->setText(QString::number(100 - docs_->RoomPercent));
  ShowTotals();
}

void TfrmVoucherReceiptInvoice::cbExpediaChange() {
  if (filling_ || !docs_) return;
  docs_->SetDeductCommission(cbExpedia->isChecked());
  ShowTotals();
}

// The totals are redrawn for more than the amount: going from 0 to 1 room, or back, also shows or
// hides the stay-tax fields.
void TfrmVoucherReceiptInvoice::edRoomsOvernightTaxChange() {
  if (filling_ || !docs_) return;
  docs_->SetStayTaxRooms(edRoomsOvernightTax->value());
  ShowTotals();
}

// Prints the documents as they stand now, with the edits made so far, and leaves the dialog open.
void TfrmVoucherReceiptInvoice::btPrintClick(int tag) {
  if (!docs_) return;
  const bool pdf = tag == 2;
  const TVoucherDocument document = docs_->VoucherDocument();
  // A receipt goes out without a customer name and carries the stay-tax flag only if there are
  // stay-tax rooms and no overbooking, when the tax belongs to the partner's document. An invoice
  // gets the customer name and never the flag.
  if (docs_->Document.DocumentKind == 0)
    PrintVoucher(pdf, document, docs_->StayTaxRooms > 0 && !docs_->IsOverbooking, QString());
  else PrintVoucher(pdf, document, false, docs_->Document.CustomerName);
}

// Returns true only for "Συνέχεια". The edits reach docs as they are made, so a false result does
// not undo them and the caller must not take docs as unchanged.
bool ShowCheckOutDocuments(QWidget* owner, TCheckOutDocuments& docs) {
  TfrmVoucherReceiptInvoice dialog(owner);
  dialog.SetData(&docs);
  return ShowModal(dialog) == QDialog::Accepted;
}
