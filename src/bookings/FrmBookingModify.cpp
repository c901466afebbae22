/*
 * Lays out the window that changes a stored booking and keeps its controls in step with model_.
 * build creates the controls and connects them last; SetData has to hand over the booking before
 * FormShow fills the lists and shows the first state. From then on a change runs through Change:
 * ReadControls copies the controls into model_.Fields, a handler of the model works on them, and
 * ShowModel writes fields and totals back with signals blocked, so that showing starts no further
 * round. btChangeClick reads the controls once more, stores through the model and accepts the
 * window only after the save went through.
 */
#include "bookings/FrmBookingModify.h"

#include "common/CodeSets.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "masterdata/OpenBoardLegend.h"
#include "platform/db/DbError.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

namespace {

// Bounds the reductions and offers on both sides, from -9999 to 9999, and the calculator's amount
// from above.
const Money Top = Money::fromInt(9999);

// Shared by the boxes that show computed values; they take no focus, so Tab goes past them to the
// next box that can be typed in.
const TReadOnlyEditLook ResultLook{.minimumWidth = 90, .rightAligned = true, .noFocus = true};

QString Amount(Money m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }

// Called for each amount box after every handled change, so it compares amounts and not texts:
// rewriting an equal amount would replace what the user is in the middle of typing.
void ShowAmount(TMoneyEdit* e, Money m) {
  // A box keeps what is being typed into it as long as it stands for the same amount.
  if (e->amount() != m) e->setValue(m);
}

void Read(TMoneyEdit* e, Money& into) { into = e->amount(); }

// The caller's grid pointer is taken by reference and moved to the new group's grid. build passes
// the same g each time, so its later g-> calls land in the group made last.
QGroupBox* Group(QWidget* parent, const QString& caption, QGridLayout*& grid) {
  auto* g = new QGroupBox(caption, parent);
  grid = new QGridLayout(g);
  grid->setVerticalSpacing(2);
  return g;
}

}  // namespace

// Only creates the controls; the lists and the booking's values come in FormShow, when SetData has
// filled the model.
TFrmBookingModify::TFrmBookingModify(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("FrmBookingModify"));
  setWindowTitle(QStringLiteral("Αλλαγή κράτησης"));
  build();
}

// The order matters in three places: the loops over findChildren reach just the amount boxes that
// exist by then, the lambdas place controls in whichever group g points to when they are called,
// and the handlers are connected last, so that setting up the controls runs none of them.
void TFrmBookingModify::build() {
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* middle = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  auto* results = new QVBoxLayout;
  for (QVBoxLayout* c : {left, middle, right, results}) columns->addLayout(c);

  // The booking: hotel, operator, dates, room and persons.
  QGridLayout* g = nullptr;
  left->addWidget(Group(this, QStringLiteral("Κράτηση"), g));
  cbxHotelName = MakeComboBox(this, QStringLiteral("cbxHotelName"));
  // A captioned control takes two grid rows, the caption's and the one below it, so the next
  // captioned row here is 2, then 4 and so on.
  PlaceUnderCaption(*g, 0, 0, QStringLiteral("Ξενοδοχείο"), cbxHotelName, 3);
  dblcbTourOper = MakeLookupCombo(this, QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMaxVisibleItems(20);
  PlaceUnderCaption(*g, 2, 0, QStringLiteral("Πράκτορας"), dblcbTourOper, 3);
  edBookingNumber = MakeTextEdit(this, QStringLiteral("edBookingNumber"), BookingTable(),
                                 QStringLiteral("booking_number"), 30, TLetters::Capitals);
  PlaceUnderCaption(*g, 4, 0, QStringLiteral("Αριθμός Κράτησης"), edBookingNumber, 2);
  dtpBookingDate = MakeDateEdit(this, QStringLiteral("dtpBookingDate"));
  ReadWhenTypedWhole(dtpBookingDate);
  dtpBookingDate->setMinimumDate(QDate(2018, 1, 1));
  PlaceUnderCaption(*g, 4, 2, QStringLiteral("Ημερ. Κράτησης"), dtpBookingDate);
  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"));
  ReadWhenTypedWhole(dtpArrival);
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"));
  ReadWhenTypedWhole(dtpDeparture);
  for (QDateEdit* d : {dtpArrival, dtpDeparture}) d->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  // The captions of arrival, departure and days are kept in members because FormShow enables or
  // disables them together with their controls.
  lbArrival = PlaceUnderCaption(*g, 6, 0, QStringLiteral("Άφιξη"), dtpArrival);
  lbDeparture = PlaceUnderCaption(*g, 6, 1, QStringLiteral("Αναχώρηση"), dtpDeparture);
  // The lower bound of 1 keeps a stay at one night or more.
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), 1, 999, 1);
  ReadWhenTypedWhole(edDays);
  lbDays = PlaceUnderCaption(*g, 6, 2, QStringLiteral("Ημέρες"), edDays);
  edRoom = new QLineEdit(this);
  edRoom->setObjectName(QStringLiteral("edRoom"));
  edRoomTypeName = new QLineEdit(this);
  edRoomTypeName->setObjectName(QStringLiteral("edRoomTypeName"));
  // Both boxes are filled from the model and cannot be typed in; without focus they also stay out
  // of the Tab order.
  for (QLineEdit* e : {edRoom, edRoomTypeName}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  PlaceUnderCaption(*g, 8, 0, QStringLiteral("Δωμάτιο"), edRoom);
  PlaceUnderCaption(*g, 8, 1, QStringLiteral("Τύπος δωματίου"), edRoomTypeName, 2);
  // Zero adults can be entered here, since a value may pass through 0 while it is changed; the
  // model's edPaxExit judges the persons when the entry is finished.
  edPax = MakeSpinEdit(this, QStringLiteral("edPax"), 0, 6);
  edInf = MakeSpinEdit(this, QStringLiteral("edInf"), 0, 4);
  edBaby = MakeSpinEdit(this, QStringLiteral("edBaby"), 0, 4);
  PlaceUnderCaption(*g, 10, 0, QStringLiteral("Άτομα"), edPax);
  PlaceUnderCaption(*g, 10, 1, QStringLiteral("Παιδιά"), edInf);
  PlaceUnderCaption(*g, 10, 2, QStringLiteral("Μωρά"), edBaby);
  QStringList boards;
  // The items keep the order of BoardCodes, because the model works with the item's index
  // (BoardItem) and not with its text.
  for (const auto& code : BoardCodes) boards << QString::fromLatin1(code.data(), int(code.size()));
  cbxFood = MakeComboBox(this, QStringLiteral("cbxFood"), boards);
  PlaceUnderCaption(*g, 12, 0, QStringLiteral("Διατροφή"), cbxFood);
  txtFood = MakeButton(this, QStringLiteral("txtFood"), QStringLiteral("Δ"), QStringLiteral("Κατηγορίες φαγητού"));
  txtFood->setFlat(true);
  // In a dialog an auto-default button takes Enter while it has the focus; switched off, Enter
  // stays with btCalc.
  txtFood->setAutoDefault(false);
  txtFood->setFixedWidth(28);
  // Row 13 is the row of cbxFood itself, whose caption stands in row 12, so the button comes right
  // beside the combo box.
  g->addWidget(txtFood, 13, 1, Qt::AlignLeft);

  // Requests for the room.
  left->addWidget(Group(this, QStringLiteral("Αιτήματα δωματίου"), g));
  // The position in these two arrays is the request's index in Fields.Requests and in the model's
  // SetRequest. Reordering them would tie a check box to another request.
  const char* requestNames[] = {"cbGroundFloor", "cbHighFloor", "cbPoolView",
                                "cbSeaView",     "cbDoubleBed", "cbSingleBeds"};
  const char* requestCaptions[] = {"Ισόγειο", "Όροφος", "Πισίνα", "Θάλασσα", "Διπλό Κρ", "Μονά Κρ"};
  for (int i = 0; i < 6; ++i) {
    cbRequest[size_t(i)] =
        MakeCheckBox(this, QString::fromLatin1(requestNames[i]), QString::fromUtf8(requestCaptions[i]));
    // Two boxes a row: index 3 goes to row 1, column 1, and index 5 to row 2, column 1, which
    // leaves row 3 for the A/C and the safe box.
    g->addWidget(cbRequest[size_t(i)], i / 2, i % 2);
  }
  cbAC = MakeCheckBox(this, QStringLiteral("cbAC"), QStringLiteral("A/C"));
  cbSafeBox = MakeCheckBox(this, QStringLiteral("cbSafeBox"), QStringLiteral("Safe Box"));
  g->addWidget(cbAC, 3, 0);
  g->addWidget(cbSafeBox, 3, 1);
  left->addStretch();

  // Names, contact, requests and note.
  middle->addWidget(Group(this, QStringLiteral("Ονόματα - Επικοινωνία"), g));
  edLeadName = MakeTextEdit(this, QStringLiteral("edLeadName"), BookingTable(), QStringLiteral("lead_name"), 40,
                            TLetters::Capitals);
  edLeadName->setMinimumWidth(230);
  PlaceUnderCaption(*g, 0, 0, QStringLiteral("Όνομα τιμολόγισης"), edLeadName, 2);
  for (int i = 0; i < 4; ++i) {
    // The loop counts from 0 while columns and object names count from 1: i = 0 gives name_1 and
    // edName1.
    const QString column = QStringLiteral("name_%1").arg(i + 1);
    edName[size_t(i)] =
        MakeTextEdit(this, QStringLiteral("edName%1").arg(i + 1), BookingTable(), column, 40, TLetters::Capitals);
    // The four names take rows 2 to 9, two each (i = 3 gives row 8 for the caption), so the
    // contact fields can begin at row 10.
    PlaceUnderCaption(*g, 2 + 2 * i, 0, QStringLiteral("Όνομα %1").arg(i + 1), edName[size_t(i)], 2);
  }
  edEmail = MakeTextEdit(this, QStringLiteral("edEmail"), BookingTable(), QStringLiteral("email"), 40);
  edPhone = MakeTextEdit(this, QStringLiteral("edPhone"), BookingTable(), QStringLiteral("phone"), 20);
  PlaceUnderCaption(*g, 10, 0, QStringLiteral("e-mail"), edEmail);
  PlaceUnderCaption(*g, 10, 1, QStringLiteral("Τηλέφωνο"), edPhone);
  edRequest = MakeTextEdit(this, QStringLiteral("edRequest"), BookingTable(), QStringLiteral("request"), 80,
                           TLetters::Capitals);
  edNote = MakeTextEdit(this, QStringLiteral("edNote"), BookingTable(), QStringLiteral("note"), 80, TLetters::Capitals);
  const QString maidHint = QStringLiteral("*Κείμενο* = Σημειωση για τις καμαριέρες");
  PlaceUnderCaption(*g, 12, 0, QStringLiteral("Αιτήματα"), edRequest, 2);
  g->addWidget(MakeLabel(this, {}, maidHint), 14, 0, 1, 2);
  PlaceUnderCaption(*g, 15, 0, QStringLiteral("Σημείωση"), edNote, 2);
  g->addWidget(MakeLabel(this, {}, maidHint), 17, 0, 1, 2);

  // Document kind and commission.
  middle->addWidget(Group(this, QStringLiteral("Παραστατικό - Προμήθεια"), g));
  // The order of the captions is the meaning of VoucherType in the model: 0 for the receipt, 1 for
  // the invoice.
  rbgVoucherType =
      new TRadioGroup(QStringLiteral("Εκδίδεται"), {QStringLiteral("Απόδειξη"), QStringLiteral("Τιμολόγιο")}, this);
  rbgVoucherType->setObjectName(QStringLiteral("rbgVoucherType"));
  g->addWidget(rbgVoucherType, 0, 0, 4, 1);
  edCommission = MakeReadOnlyEdit(this, QStringLiteral("edCommission"), ResultLook);
  edCommission->setMinimumWidth(50);
  edCommissionAmmount = MakeReadOnlyEdit(this, QStringLiteral("edCommissionAmmount"), ResultLook);
  edNetAmmount = MakeReadOnlyEdit(this, QStringLiteral("edNetAmmount"), ResultLook);
  PlaceUnderCaption(*g, 0, 1, QStringLiteral("Προμήθεια %"), edCommission);
  PlaceUnderCaption(*g, 0, 2, QStringLiteral("Προμήθεια"), edCommissionAmmount);
  PlaceUnderCaption(*g, 2, 2, QStringLiteral("Καθαρό"), edNetAmmount);
  cbDetachCommission = MakeCheckBox(this, QStringLiteral("cbDetachCommission"), QStringLiteral("Πληρωμένη"));
  g->addWidget(cbDetachCommission, 3, 1);
  middle->addStretch();

  // The accommodation: periods, reductions and offers.
  right->addWidget(Group(this, QStringLiteral("Διαμονή"), g));
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Ημέρες")), 0, 1);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Τιμή")), 0, 2);
  // Row 0 holds the column headings, so period i + 1 stands in grid row i + 1 while its controls
  // sit at array index i.
  for (int i = 0; i < 3; ++i) {
    edPeriodDays[size_t(i)] = MakeBlankZeroSpinEdit(this, QStringLiteral("edDays%1").arg(i + 1), 0, 999);
    // The visible caption is a label shared by the column, so each box gets its own full name.
    SetFieldCaption(edPeriodDays[size_t(i)], QStringLiteral("Ημέρες περιόδου %1").arg(i + 1));
    edRate[size_t(i)] = MakeMoneyEdit(this, QStringLiteral("edRate%1").arg(i + 1), Money(), Money::fromInt(999));
    g->addWidget(MakeLabel(this, {}, QStringLiteral("Περίοδος %1").arg(i + 1)), i + 1, 0);
    g->addWidget(edPeriodDays[size_t(i)], i + 1, 1);
    g->addWidget(edRate[size_t(i)], i + 1, 2);
  }
  // Captures g by reference: called again after the meals group is made, it places its boxes
  // there. The range includes positive amounts because the exit handler below passes those through
  // ReductionExit.
  auto reduction = [&](const char* name, const char* caption, int row) {
    TMoneyEdit* e = MakeMoneyEdit(this, QString::fromLatin1(name), -Top, Top);
    g->addWidget(MakeLabel(this, {}, QString::fromUtf8(caption)), row, 0);
    g->addWidget(e, row, 2);
    return e;
  };
  edAccomPaxReduct = reduction("edAccomPaxReduct", "Pax Reduct", 4);
  edAccomNonRefund = reduction("edAccomNonRefund", "Non Refundable", 5);
  edAccomEarlyBook = reduction("edAccomEarlyBook", "Early booking", 6);
  edAccomOpaque = reduction("edAccomOpaque", "Opaque", 7);

  right->addWidget(Group(this, QStringLiteral("Προσφορές"), g));
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Διαμονή")), 0, 1);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Διατροφή")), 0, 2);
  for (int i = 0; i < 3; ++i) {
    // For i = 0 the offer's name belongs to the column discount_1_name; its two amounts beside it
    // are the parts for accommodation and for food.
    const QString column = QStringLiteral("discount_%1_name").arg(i + 1);
    edDisc[size_t(i)] = MakeTextEdit(this, QStringLiteral("edDisc%1").arg(i + 1), BookingTable(), column, 40);
    edAccomDiscAmmount[size_t(i)] = MakeMoneyEdit(this, QStringLiteral("edAccomDisc%1Ammount").arg(i + 1), -Top, Top);
    edFoodDiscAmmount[size_t(i)] = MakeMoneyEdit(this, QStringLiteral("edFoodDisc%1Ammount").arg(i + 1), -Top, Top);
    g->addWidget(edDisc[size_t(i)], i + 1, 0);
    g->addWidget(edAccomDiscAmmount[size_t(i)], i + 1, 1);
    g->addWidget(edFoodDiscAmmount[size_t(i)], i + 1, 2);
  }

  right->addWidget(Group(this, QStringLiteral("Διατροφή"), g));
  edFoodDays = MakeBlankZeroSpinEdit(this, QStringLiteral("edFoodDays"), 0, 999);
  SetFieldCaption(edFoodDays, QStringLiteral("Ημέρες διατροφής"));
  edFoodRate = MakeMoneyEdit(this, QStringLiteral("edFoodRate"), Money(), Money::fromInt(999));
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Ημέρες")), 0, 1);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Τιμή")), 0, 2);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Διατροφή")), 1, 0);
  g->addWidget(edFoodDays, 1, 1);
  g->addWidget(edFoodRate, 1, 2);
  // g now points to the meals group, so the same lambda fills that group from row 2 on.
  edFoodNonRefund = reduction("edFoodNonRefund", "Non Refundable", 2);
  edFoodEarlyBook = reduction("edFoodEarlyBook", "Early booking", 3);
  edFoodOpaque = reduction("edFoodOpaque", "Opaque", 4);
  right->addStretch();

  // Results, correction, stay tax, the calculator and the buttons.
  // Amount boxes wide enough for "-9999.00" in every group.
  for (TMoneyEdit* e : findChildren<TMoneyEdit*>())
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-9999.000")) + 12);
  // Runs after the amount boxes got their widths, and concerns the offers' names alone.
  for (TTextEdit* e : edDisc) e->setMinimumWidth(130);

  results->addWidget(Group(this, QStringLiteral("Χρέωση"), g));
  // A caption goes into the column to the left of its box, so a captioned result needs a column of
  // at least 1: the one in row 3, column 2 has its caption in column 1. An empty caption adds no
  // label.
  auto result = [&](const char* name, const QString& caption, int row, int column) {
    QLineEdit* e = MakeReadOnlyEdit(this, QString::fromLatin1(name), ResultLook);
    if (!caption.isEmpty()) g->addWidget(MakeLabel(this, {}, caption), row, column - 1);
    g->addWidget(e, row, column);
    return e;
  };
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Αρχική")), 0, 1);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Τελική")), 0, 2);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Διαμονή")), 1, 0);
  // The four charges of accommodation and food pass no caption, as the headings of row 0 and the
  // labels of column 0 already name them.
  edAccomStartPrice = result("edAccomStartPrice", {}, 1, 1);
  edAccomFinalPrice = result("edAccomFinalPrice", {}, 1, 2);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Διατροφή")), 2, 0);
  edFoodStartPrice = result("edFoodStartPrice", {}, 2, 1);
  edFoodFinalPrice = result("edFoodFinalPrice", {}, 2, 2);
  edStartPrice = result("edStartPrice", QStringLiteral("Αρχική χρέωση"), 3, 2);
  edDiscounts = result("edDiscounts", QStringLiteral("Εκπτώσεις"), 4, 2);
  // What the pricing's roundings left, inside the accommodation's final charge: shown apart from
  // the correction, which is the user's own.
  edRoundingRest = result("edRoundingRest", QStringLiteral("Στρογγυλοπ."), 5, 2);
  // Unlike the reductions, the correction may go either way, so it keeps the sign that was typed
  // and is left out of the ReductionExit loop below.
  edErrorCorrection =
      MakeMoneyEdit(this, QStringLiteral("edErrorCorrection"), -Money::fromInt(999), Money::fromInt(999));
  edErrorNote = MakeTextEdit(this, QStringLiteral("edErrorNote"), BookingTable(), QStringLiteral("error_note"), 20,
                             TLetters::Capitals);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Διόρθωση")), 6, 1);
  g->addWidget(edErrorCorrection, 6, 2);
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Σημείωση")), 7, 0);
  g->addWidget(edErrorNote, 7, 1, 1, 2);
  edBookingTotal = result("edBookingTotal", QStringLiteral("Σύνολο κράτησης"), 8, 2);
  cbOvernightTax = MakeCheckBox(this, QStringLiteral("cbOvernightTax"), QStringLiteral("Χρέωση"));
  g->addWidget(MakeLabel(this, {}, QStringLiteral("Τέλος διανυκτέρ.")), 9, 0);
  g->addWidget(cbOvernightTax, 9, 1);
  edOvernightTax = result("edOvernightTax", {}, 9, 2);
  edGrandTotal = result("edGrandTotal", QStringLiteral("Γενικό σύνολο"), 10, 2);
  QFont bold = edGrandTotal->font();
  bold.setBold(true);
  edGrandTotal->setFont(bold);

  results->addWidget(Group(this, QStringLiteral("Υπολογιστής έκπτωσης"), g));
  // These two boxes belong to the calculator alone: neither ReadControls nor ShowModel touches
  // them, so what is typed here never reaches the booking.
  edAmmount = MakeMoneyEdit(this, QStringLiteral("edAmmount"), Money(), Top);
  edPercent = MakeMoneyEdit(this, QStringLiteral("edPercent"), Money(), Money::fromInt(100));
  PlaceUnderCaption(*g, 0, 0, QStringLiteral("Ποσό"), edAmmount);
  PlaceUnderCaption(*g, 0, 1, QStringLiteral("Έκπτωση %"), edPercent);
  edResult1 = MakeReadOnlyEdit(this, QStringLiteral("edResult1"), ResultLook);
  edResult2 = MakeReadOnlyEdit(this, QStringLiteral("edResult2"), ResultLook);
  g->addWidget(edResult1, 2, 0);
  g->addWidget(edResult2, 2, 1);
  results->addStretch();
  // The names the messages give the amount boxes.
  for (size_t i = 0; i < 3; ++i) {
    // Here i starts at 0 and the caption at 1, matching the period labels on the window.
    edRate[i]->setCaption(QStringLiteral("Τιμή περιόδου %1").arg(i + 1));
    edAccomDiscAmmount[i]->setCaption(QStringLiteral("Προσφορά %1 στη διαμονή").arg(i + 1));
    edFoodDiscAmmount[i]->setCaption(QStringLiteral("Προσφορά %1 στη διατροφή").arg(i + 1));
  }
  // The same English caption occurs for accommodation and for food, so a prefix tells them apart
  // in a message; the loop at the food boxes does the same with its own prefix.
  for (auto [e, caption] : {std::pair{edAccomPaxReduct, "Pax Reduct"},
                            {edAccomNonRefund, "Non Refundable"},
                            {edAccomEarlyBook, "Early booking"},
                            {edAccomOpaque, "Opaque"}})
    e->setCaption(QStringLiteral("Διαμονή: ") + QString::fromUtf8(caption));
  for (auto [e, caption] :
       {std::pair{edFoodNonRefund, "Non Refundable"}, {edFoodEarlyBook, "Early booking"}, {edFoodOpaque, "Opaque"}})
    e->setCaption(QStringLiteral("Διατροφή: ") + QString::fromUtf8(caption));
  edFoodRate->setCaption(QStringLiteral("Τιμή διατροφής"));
  edErrorCorrection->setCaption(QStringLiteral("Διόρθωση"));
  edAmmount->setCaption(QStringLiteral("Υπολογιστής έκπτωσης: Ποσό"));
  edPercent->setCaption(QStringLiteral("Υπολογιστής έκπτωσης: Έκπτωση %"));
  auto* buttons = new QHBoxLayout;
  results->addLayout(buttons);
  btCalc = MakeButton(this, QStringLiteral("btCalc"), QStringLiteral("Επανυπολογισμός"));
  // Enter recalculates and does not save: the default button is this one, and btChange gives up
  // auto-default so that it does not take Enter while focused.
  btCalc->setDefault(true);
  btChange = MakeButton(this, QStringLiteral("btChange"), QStringLiteral("Αλλαγή"));
  btChange->setAutoDefault(false);
  buttons->addWidget(btCalc);
  buttons->addWidget(btChange);
  // The amounts the desk types stand empty while they are zero, as the form is mostly zeros.
  for (TMoneyEdit* e : findChildren<TMoneyEdit*>())
    if (!e->isReadOnly()) e->setBlankZero(true);

  // Handlers.
  Connect(cbxHotelName, &QComboBox::activated, this,
          [this](int item) { Change([&] { model_.cbxHotelNameSelect(item); }); });
  // activated comes from the user's choice and not from setting the index in code. The empty
  // handler is enough to carry the new operator into the model and show it; the reminder about the
  // document kind follows once that is done.
  Connect(dblcbTourOper, &QComboBox::activated, this, [this] {
    Change([] {});
    ShowMessage(MsgCheckVoucherKind);
  });
  // dateChanged also fires when code sets the date, which is why ShowModel has to block signals:
  // otherwise showing a date would run its handler again. The same holds for the other dates, the
  // days and the check boxes.
  Connect(dtpBookingDate, &QDateEdit::dateChanged, this,
          [this](const QDate& d) { Change([&] { model_.dtpBookingDateChange(db_, d); }); });
  Connect(dtpArrival, &QDateEdit::dateChanged, this,
          [this](const QDate& d) { Change([&] { model_.dtpArrivalChange(db_, d); }); });
  Connect(dtpDeparture, &QDateEdit::dateChanged, this,
          [this](const QDate& d) { Change([&] { model_.dtpDepartureChange(db_, d); }); });
  Connect(edDays, &QSpinBox::valueChanged, this, [this](int n) { Change([&] { model_.edDaysChange(db_, n); }); });
  Connect(cbxFood, &QComboBox::activated, this, [this](int item) { Change([&] { model_.cbxFoodChange(item); }); });
  Connect(cbOvernightTax, &QCheckBox::toggled, this,
          [this](bool on) { Change([&] { model_.cbOvernightTaxChange(on); }); });
  // The new state needs no argument: ReadControls has already put it into Fields.DetachCommission
  // when the recalculation runs.
  Connect(cbDetachCommission, &QCheckBox::toggled, this, [this] { Change([&] { model_.btCalcClick(); }); });
  // i is captured by value, as the loop variable is gone by the time a box is clicked.
  for (int i = 0; i < 6; ++i)
    Connect(cbRequest[size_t(i)], &QCheckBox::toggled, this,
            [this, i](bool on) { Change([&] { model_.SetRequest(i, on); }); });
  // Adults and children are judged when the entry is finished and not at each step. If edPaxExit
  // returns true, the focus goes back to the adults; babies are left out of this check.
  for (QSpinBox* persons : {edPax, edInf})
    OnEntryFinished(persons, this, [this] {
      Change([&] {
        if (model_.edPaxExit()) edPax->setFocus();
      });
    });
  // A reduction typed as a positive amount is replaced by what ReductionExit makes of it; zero and
  // negative amounts stay as typed, and so does a text that holds no amount. The box alone is
  // changed here: the model gets the value with the next ReadControls.
  for (TMoneyEdit* e : {edAccomPaxReduct, edAccomNonRefund, edAccomEarlyBook, edAccomOpaque, edAccomDiscAmmount[0],
                        edAccomDiscAmmount[1], edAccomDiscAmmount[2], edFoodNonRefund, edFoodEarlyBook, edFoodOpaque,
                        edFoodDiscAmmount[0], edFoodDiscAmmount[1], edFoodDiscAmmount[2]})
    OnEntryFinished(e, this, [e] {
      if (e->holdsAmount() && e->amount() > Money()) e->setValue(TBookingModifyModel::ReductionExit(e->amount()));
    });
  // Either box recomputes both results at each keystroke, always from the two current amounts.
  for (TMoneyEdit* e : {edAmmount, edPercent})
    Connect(e, &QLineEdit::textChanged, this, [this] {
      Money amount, percent;
      Read(edAmmount, amount);
      Read(edPercent, percent);
      const auto [all, part] = DiscountCalculator(amount, percent);
      edResult1->setText(Amount(all));
      edResult2->setText(Amount(part));
    });
  Connect(txtFood, &QPushButton::clicked, this,
          [this] { OpenBoardLegend(this, mapToGlobal(QPoint(txtFood->x(), txtFood->y() + 26))); });
  Connect(btCalc, &QPushButton::clicked, this, [this] { Change([&] { model_.btCalcClick(); }); });
  // The save does not go through Change, because btChangeClick catches errors itself and closes
  // the window on success.
  Connect(btChange, &QPushButton::clicked, this, [this] { btChangeClick(); });
}

// Has to be called before the window is shown, since FormShow lets the model build its fields from
// this input.
void TFrmBookingModify::SetData(const TBooking& booking, const QString& roomTypeName, int roomTypeId, int foodSetPrices,
                                int commission, bool onlineTourOper) {
  model_.SetData({booking, roomTypeName, roomTypeId, foodSetPrices, commission, onlineTourOper});
}

// The lists are filled first, then the model is prepared, and ShowModel comes last: it selects
// entries by index and key, which can succeed only when the entries are there.
void TFrmBookingModify::FormShow() {
  {
    // Clearing and refilling moves the current index; the blocker lives to the end of this block
    // and keeps those moves silent.
    const QSignalBlocker block(cbxHotelName);
    cbxHotelName->clear();
    cbxHotelName->addItems({Hotel1Data[1], Hotel2Data[1]});
  }
  // Lists only enabled operators, in display order; the key is the operator's id, which is what
  // the model stores.
  dblcbTourOper->setEntries(ReadLookup(
      db_, QStringLiteral("SELECT touroper_id, display_name FROM touroper WHERE enabled = 1 ORDER BY display_order"),
      QStringLiteral("touroper_id"), QStringLiteral("display_name")));
  model_.FormShow();
  ShowModel();
  // Set once here, as ShowModel does not write the room type's name.
  edRoomTypeName->setText(model_.In.RoomTypeName);
  lbArrival->setEnabled(model_.ArrivalEnabled);
  dtpArrival->setEnabled(model_.ArrivalEnabled);
  // The departure and the number of days describe the same end of the stay, so one flag governs
  // both, with their captions.
  for (QWidget* w : std::initializer_list<QWidget*>{lbDeparture, dtpDeparture, lbDays, edDays})
    w->setEnabled(model_.DepartureEnabled);
}

// Reading all controls first is what keeps values typed into boxes without a handler of their own,
// such as names and rates: ShowModel writes every field back afterwards and would otherwise
// overwrite them with old ones. The handler runs before Change returns, so it may capture the
// caller's arguments by reference.
template <class F>
void TFrmBookingModify::Change(F&& handler) {
  ReadControls();
  // What the handler put in place is shown even when it stopped on an error.
  struct TShowAfter {
    TFrmBookingModify* w;
    // A destructor runs on a normal return and on an exception alike. It must not let an exception
    // out itself, so ShowModel has to stay free of calls that throw.
    ~TShowAfter() { w->ShowModel(); }
  } show{this};
  handler();
}

// The dates, the days and the room are not read here. New dates and days reach the model as
// arguments of their own handlers, which can therefore still find the former values in Fields; the
// room cannot be edited in this window.
void TFrmBookingModify::ReadControls() {
  TModifyFields& f = model_.Fields;
  f.HotelItem = cbxHotelName->currentIndex();
  // Without a chosen key the model keeps the operator it had, so an empty selection does not wipe
  // the booking's operator.
  if (const auto key = dblcbTourOper->keyValue()) f.TourOperId = *key;
  f.BookingNumber = edBookingNumber->text();
  // A combo box without a selection reports -1; the model then gets item 0, the first board.
  f.BoardItem = qMax(0, cbxFood->currentIndex());
  f.Pax = edPax->value();
  f.Inf = edInf->value();
  f.Baby = edBaby->value();
  f.LeadName = edLeadName->text();
  for (size_t i = 0; i < 4; ++i) f.Names[i] = edName[i]->text();
  f.Request = edRequest->text();
  f.Note = edNote->text();
  f.Email = edEmail->text();
  f.Phone = edPhone->text();
  f.AC = cbAC->isChecked();
  f.SafeBox = cbSafeBox->isChecked();
  for (size_t i = 0; i < 6; ++i) f.Requests[i] = cbRequest[i]->isChecked();
  for (size_t i = 0; i < 3; ++i) {
    f.PeriodDays[i] = edPeriodDays[i]->value();
    // Amounts are taken as Money and not as text, so the model does not depend on how the box
    // formats them.
    Read(edRate[i], f.PeriodRates[i]);
    f.OfferNames[i] = edDisc[i]->text();
    Read(edAccomDiscAmmount[i], f.AccomOffers[i]);
    Read(edFoodDiscAmmount[i], f.FoodOffers[i]);
  }
  Read(edAccomPaxReduct, f.PaxReduct);
  Read(edAccomNonRefund, f.NonRefund);
  Read(edAccomEarlyBook, f.EarlyBook);
  Read(edAccomOpaque, f.Opaque);
  f.FoodDays = edFoodDays->value();
  Read(edFoodRate, f.FoodRate);
  Read(edFoodNonRefund, f.FoodNonRefund);
  Read(edFoodEarlyBook, f.FoodEarlyBook);
  Read(edFoodOpaque, f.FoodOpaque);
  Read(edErrorCorrection, f.ErrorCorrection);
  f.ErrorNote = edErrorNote->text();
  f.OvernightTaxCharged = cbOvernightTax->isChecked();
  f.VoucherType = rbgVoucherType->itemIndex();
  f.DetachCommission = cbDetachCommission->isChecked();
}

// Writes the whole model and not just what changed, so a handler may alter any field without
// telling the window. It can run at any time after FormShow has filled the lists.
void TFrmBookingModify::ShowModel() {
  const TModifyFields& f = model_.Fields;
  const TModifyTotals& t = model_.Totals;
  // findChildren searches the whole tree, so the inner widgets of spin boxes and combo boxes are
  // silenced too.
  QList<QWidget*> all = findChildren<QWidget*>();
  std::vector<QSignalBlocker> blockers;
  blockers.reserve(size_t(all.size()));
  // The blockers live until the function returns and then give each widget its former signal state
  // back.
  for (QWidget* w : all) blockers.emplace_back(w);
  cbxHotelName->setCurrentIndex(f.HotelItem);
  dblcbTourOper->setKeyValue(f.TourOperId);
  // QLineEdit::setText moves the cursor to the end and drops the undo history, so a text that is
  // already right is left alone.
  if (edBookingNumber->text() != f.BookingNumber) edBookingNumber->setText(f.BookingNumber);
  dtpBookingDate->setDate(f.BookingDate);
  dtpArrival->setDate(f.Arrival);
  dtpDeparture->setDate(f.Departure);
  edDays->setValue(f.Days);
  edRoom->setText(f.Room);
  edPax->setValue(f.Pax);
  edInf->setValue(f.Inf);
  edBaby->setValue(f.Baby);
  cbxFood->setCurrentIndex(f.BoardItem);
  // The same guard for the other text boxes: without it, a change elsewhere in the window would
  // disturb the cursor in each of them.
  auto text = [](TTextEdit* e, const QString& v) {
    if (e->text() != v) e->setText(v);
  };
  text(edLeadName, f.LeadName);
  for (size_t i = 0; i < 4; ++i) text(edName[i], f.Names[i]);
  text(edRequest, f.Request);
  text(edNote, f.Note);
  text(edEmail, f.Email);
  text(edPhone, f.Phone);
  cbAC->setChecked(f.AC);
  cbSafeBox->setChecked(f.SafeBox);
  for (size_t i = 0; i < 6; ++i) cbRequest[i]->setChecked(f.Requests[i]);
  for (size_t i = 0; i < 3; ++i) {
    edPeriodDays[i]->setValue(f.PeriodDays[i]);
    ShowAmount(edRate[i], f.PeriodRates[i]);
    text(edDisc[i], f.OfferNames[i]);
    ShowAmount(edAccomDiscAmmount[i], f.AccomOffers[i]);
    ShowAmount(edFoodDiscAmmount[i], f.FoodOffers[i]);
  }
  ShowAmount(edAccomPaxReduct, f.PaxReduct);
  ShowAmount(edAccomNonRefund, f.NonRefund);
  ShowAmount(edAccomEarlyBook, f.EarlyBook);
  ShowAmount(edAccomOpaque, f.Opaque);
  edFoodDays->setValue(f.FoodDays);
  ShowAmount(edFoodRate, f.FoodRate);
  ShowAmount(edFoodNonRefund, f.FoodNonRefund);
  ShowAmount(edFoodEarlyBook, f.FoodEarlyBook);
  ShowAmount(edFoodOpaque, f.FoodOpaque);
  ShowAmount(edErrorCorrection, f.ErrorCorrection);
  text(edErrorNote, f.ErrorNote);
  cbOvernightTax->setChecked(f.OvernightTaxCharged);
  edOvernightTax->setText(Amount(f.OvernightTax));
  rbgVoucherType->setItemIndex(f.VoucherType);
  cbDetachCommission->setChecked(f.DetachCommission);

  edAccomStartPrice->setText(Amount(t.AccomStart));
  edAccomFinalPrice->setText(Amount(t.AccomFinal));
  // Without food the two boxes are left empty and not shown as 0.00, so a stay without meals can
  // be told from meals that cost nothing.
  edFoodStartPrice->setText(t.FoodShown ? Amount(t.FoodStart) : QString());
  edFoodFinalPrice->setText(t.FoodShown ? Amount(t.FoodFinal) : QString());
  edStartPrice->setText(Amount(t.StartPrice));
  edDiscounts->setText(Amount(t.Discounts));
  // A rest of zero leaves the box empty, so the line stands out only when the roundings left
  // something.
  edRoundingRest->setText(f.RoundingRest.isZero() ? QString() : Amount(f.RoundingRest));
  edBookingTotal->setText(Amount(t.BookingTotal));
  edGrandTotal->setText(Amount(t.GrandTotal));
  // Shows the commission handed over with SetData, which ReadControls never changes; 0 leaves the
  // box empty.
  edCommission->setText(model_.In.Commission != 0 ? QString::number(model_.In.Commission) : QString());
  edCommissionAmmount->setText(Amount(t.CommissionAmount));
  edNetAmmount->setText(Amount(t.NetAmount));
}

// Saves what the controls hold now, which may be newer than the last recalculation shown on the
// window.
void TFrmBookingModify::btChangeClick() {
  // Comes before ReadControls, so a box that fails the check stops the save while the model still
  // has its former fields.
  if (!AmountsValid(this)) return;
  ReadControls();
  try {
    model_.btChangeClick(db_);
  } catch (const std::exception& e) {
    // The window stays open with everything typed, for another try; a change in doubt is said so.
    ShowModel();
    // Joins the general message and the database's error on separate lines. The return after it
    // skips accept, so the user can press the button again.
    ShowMessage(DbFailureText(MsgModifySaveFailed + u'\n', e));
    return;
  }
  // Reached only when the model's save returned without an exception; the caller can then fetch
  // the stored booking through Booking().
  accept();
}
