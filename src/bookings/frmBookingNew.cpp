/*
 * Runs the new-booking window as a view over TNewBookingModel, which holds the values and the
 * pricing. A change in a control calls a setter of the model inside Change, and when that setter
 * returns or throws, ShowModel writes the model's values back into the controls. Signals are
 * blocked and showing_ is set during that write, so it does not come back as new input. The
 * constructor builds the controls before it connects them, and FormShow starts the model and fills
 * the window for the first time.
 */
#include "bookings/frmBookingNew.h"

#include "bookings/frmBookingDiscountsView.h"
#include "data/RecordTable.h"
#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "guests/OpenOffers.h"
#include "masterdata/OpenBoardLegend.h"
#include "plan/OpenPlan.h"
#include "masterdata/OpenToDoNew.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetRadioGroup.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The position of an entry is the number the model works with: choosing HB, which stands at 2,
// calls cbxFoodSelect(2), and ShowModel selects the item at board(). A new board therefore goes at
// the end, or the model has to change with it.
const char* const BoardItems[] = {"", "BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2"};
// The texts also make up object names: NREF gives btNREF, cbNREF and, for period 2, edDiscNREF2.
// Changing one renames its controls along with their captions.
const char* const DiscountNames[] = {"NREF", "EBD", "OPQ"};  // by TDiscountColumn
// Listed apart because the names cannot be formed from DiscountNames: the column called EBD there
// is EBK here. Both tables follow the same column order.
const char* const ClearNames[] = {"txtNREFClear", "txtEBKClear", "txtOPQClear"};
// The position is the number of the flag in setRequestFlag and requestFlags(), and RequestCaptions
// follows the same order. The loops over these tables count to 6, so an addition touches both
// tables and each of those loops.
const char* const RequestNames[] = {"cbGroundFloor", "cbHighFloor", "cbPoolView",
                                    "cbSeaView",     "cbDoubleBed", "cbSingleBeds"};
const char* const RequestCaptions[] = {"Ισόγειο", "Όροφος", "Πισίνα", "Θάλασσα", "Διπλό Κρεβ", "Mονά Κρεβ"};
const QString MaidsHint = QStringLiteral("*Κείμενο* = Σημειωση για τις καμαριέρες");

// Blocks the change signals of every control of a window for one scope. Only the controls
// themselves: the models and editors inside a list or a spin box keep talking to it.
class TBlockChildSignals {
public:
  // The search goes through all levels below the window, so controls inside row boxes and group
  // boxes are found as well.
  explicit TBlockChildSignals(QWidget& w) {
    for (QWidget* c : w.findChildren<QWidget*>()) {
      // Four base classes are enough here: check boxes, radio buttons and push buttons are
      // QAbstractButton, lookup lists are QComboBox, date edits are QAbstractSpinBox, and the text
      // and money edits are QLineEdit.
      const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                           qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QLineEdit*>(c);
      QWidget* owner = c->parentWidget();
      // The editor inside a spin box or an editable list is a QLineEdit too. Blocking it would cut
      // the outer control off from its own editor.
      const bool inner = owner && (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner));
      // A control that is blocked already is not recorded, so the destructor leaves it blocked.
      // With two of these objects nested, the outer one does the unblocking.
      if (control && !inner && !c->signalsBlocked()) {
        c->blockSignals(true);
        blocked_ << c;
      }
    }
  }
  ~TBlockChildSignals() {
    for (QWidget* c : blocked_) c->blockSignals(false);
  }

private:
  // Only the controls this object blocked itself. It does not own them, so they have to outlive
  // the scope.
  QList<QWidget*> blocked_;
};

// setText moves the cursor to the end and drops the selection and the undo steps. ShowModel runs
// after each typed letter, so without the comparison a letter typed in the middle of a name would
// throw the cursor to its end.
void ShowText(QLineEdit* e, const QString& text) {
  if (e->text() != text) e->setText(text);
}

// An amount into a money box; blankZero shows 0 as an empty box.
void ShowMoney(TMoneyEdit* e, const Money& m, bool blankZero = true) { e->showAmount(m, blankZero); }

void ShowChecked(QCheckBox* c, bool on) {
  if (c->isChecked() != on) c->setChecked(on);
}

// A row of controls in a box of its own, to stand in one cell of a grid.
std::pair<QWidget*, QHBoxLayout*> RowBox(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  return {box, row};
}

// The id becomes the key that keyValue() later hands to the model; the name is only what the list
// shows.
QList<TLookupEntry> Entries(const QList<TTourOper>& list) {
  QList<TLookupEntry> out;
  for (const TTourOper& t : list) out << TLookupEntry{t.touroper_id, t.display_name};
  return out;
}

// The totals are results of the pricing: shown right-aligned, passed by Tab.
const TReadOnlyEditLook TotalLook{.minimumWidth = 90, .rightAligned = true, .noFocus = true};
}  // namespace

// Controls are connected after they are built, so the starting values given while building do not
// reach the model as if the user had entered them.
TfrmBookingNew::TfrmBookingNew(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db), model_(db) {
  setObjectName(QStringLiteral("frmBookingNew"));
  setWindowTitle(QStringLiteral("Νέα κράτηση"));
  BuildControls();
  ConnectControls();
  // The window keeps to the size its layout asks for: the user cannot resize it, and it follows
  // when ShowModel hides or shows a control.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Creates and places the controls; their real values come with the first ShowModel. Qt takes the
// Tab order from the order of creation unless told otherwise, and nothing here sets another, so
// moving a block also moves its place in the Tab path.
void TfrmBookingNew::BuildControls() {
  const auto& table = BookingTable();
  auto* main = new QVBoxLayout(this);

  // ---- the booking: operator, dates, room, persons, names ----------------------------------
  auto* top = new QGridLayout;
  main->addLayout(top);
  dblcbTourOper = MakeLookupCombo(this, QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMaxVisibleItems(20);
  dblcbTourOper->setMinimumContentsLength(18);
  PlaceUnderCaption(*top, 0, 0, QStringLiteral("Πράκτορας"), dblcbTourOper, 2);
  dblcbRatesSetName = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetName"));
  dblcbRatesSetName->setMinimumContentsLength(14);
  PlaceUnderCaption(*top, 0, 2, QStringLiteral("Τιμοκατάλογος"), dblcbRatesSetName, 2);
  dtpBookingDate = MakeDateEdit(this, QStringLiteral("dtpBookingDate"));
  ReadWhenTypedWhole(dtpBookingDate);
  // The range holds for setDate as well as for typing: a day outside it is moved to the nearer
  // end. The ranges of the arrival and the departure work the same way.
  dtpBookingDate->setDateRange(QDate(2018, 1, 1), QDate(2999, 1, 1));
  PlaceUnderCaption(*top, 0, 4, QStringLiteral("Ημερ. Κράτησης"), dtpBookingDate);
  {
    auto [box, row] = RowBox(this);
    row->setSpacing(0);
    edBookingNumber = MakeTextEdit(box, QStringLiteral("edBookingNumber"), table, QStringLiteral("booking_number"), 30);
    btNewBookingNumber = MakeToolButton(box, QStringLiteral("btNewBookingNumber"), QStringLiteral("…"),
                                        QStringLiteral("Νέος αριθμός κράτησης"));
    row->addWidget(edBookingNumber);
    row->addWidget(btNewBookingNumber);
    PlaceUnderCaption(*top, 0, 5, QStringLiteral("Αριθμός Κράτησης"), box, 2);
  }

  edLeadName =
      MakeTextEdit(this, QStringLiteral("edLeadName"), table, QStringLiteral("lead_name"), 40, TLetters::Capitals);
  PlaceUnderCaption(*top, 2, 0, QStringLiteral("Όνομα τιμολόγισης"), edLeadName, 2);
  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"));
  ReadWhenTypedWhole(dtpArrival);
  dtpArrival->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  PlaceUnderCaption(*top, 2, 2, QStringLiteral("Άφιξη"), dtpArrival);
  // The limits come from the constants of TStayDates, so a change of the permitted length of stay
  // needs no edit here. The 7 shows only until ShowModel puts in the nights of the model.
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), TStayDates::MinNights, TStayDates::MaxNights, 7);
  PlaceUnderCaption(*top, 2, 3, QStringLiteral("Ημέρες"), edDays);
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"));
  ReadWhenTypedWhole(dtpDeparture);
  dtpDeparture->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  PlaceUnderCaption(*top, 2, 4, QStringLiteral("Αναχώρηση"), dtpDeparture);
  {
    auto [box, row] = RowBox(this);
    cbAC = MakeCheckBox(box, QStringLiteral("cbAC"), QStringLiteral("A/C"));
    cbSafeBox = MakeCheckBox(box, QStringLiteral("cbSafeBox"), QStringLiteral("Safe Box"));
    cbxGroup = MakeCheckBox(box, QStringLiteral("cbxGroup"), QStringLiteral("Ομάδα"));
    lbGroupRoomNumber = MakeLabel(box, QStringLiteral("lbGroupRoomNumber"), QStringLiteral("Α/Α  : "), true);
    lbSerialRoomNumber = MakeLabel(box, QStringLiteral("lbSerialRoomNumber"), QStringLiteral("1"), true);
    for (QWidget* w : std::initializer_list<QWidget*>{cbAC, cbSafeBox, cbxGroup, lbGroupRoomNumber, lbSerialRoomNumber})
      row->addWidget(w);
    row->addStretch();
    top->addWidget(box, 3, 5, 1, 2);
  }

  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  dblcbRoomType->setMinimumContentsLength(16);
  PlaceUnderCaption(*top, 4, 0, QStringLiteral("Τύπος Δωματίου"), dblcbRoomType);
  btGetFreeRooms = MakeButton(this, QStringLiteral("btGetFreeRooms"), QStringLiteral("Ελεύθ. Δωμ"));
  // In a dialog, a push button with autoDefault takes over the Enter key while it has the focus.
  // Switching it off leaves Enter to btRecallDiscounts, the default button set at the end of this
  // function.
  btGetFreeRooms->setAutoDefault(false);
  top->addWidget(btGetFreeRooms, 5, 1);
  cbxRoomNumber = MakeComboBox(this, QStringLiteral("cbxRoomNumber"));
  cbxRoomNumber->setMaxVisibleItems(20);
  cbxRoomNumber->setMinimumContentsLength(6);
  // The caption is kept in a member because ShowModel greys it together with the room list.
  Label29 = PlaceUnderCaption(*top, 4, 2, QStringLiteral("Δωμάτιο"), cbxRoomNumber);
  Label29->setObjectName(QStringLiteral("Label29"));
  {
    auto [box, row] = RowBox(this);
    QStringList items;
    for (const char* b : BoardItems) items << QString::fromLatin1(b);
    cbxFood = MakeComboBox(box, QStringLiteral("cbxFood"), items);
    txtFood = MakeToolButton(box, QStringLiteral("txtFood"), QStringLiteral("Δ"), QStringLiteral("Κατηγορίες φαγητού"));
    row->addWidget(cbxFood, 1);
    row->addWidget(txtFood);
    PlaceUnderCaption(*top, 4, 3, QStringLiteral("Διατροφή"), box);
  }
  {
    auto* box = new QWidget(this);
    auto* persons = new QGridLayout(box);
    persons->setContentsMargins(0, 0, 0, 0);
    edPax = MakeSpinEdit(box, QStringLiteral("edPax"), 0, 6, 2);
    edInf = MakeSpinEdit(box, QStringLiteral("edInf"), 0, 4);
    edBaby = MakeSpinEdit(box, QStringLiteral("edBaby"), 0, 4);
    PlaceUnderCaption(*persons, 0, 0, QStringLiteral("Άτομα"), edPax);
    PlaceUnderCaption(*persons, 0, 1, QStringLiteral("Παιδιά"), edInf);
    PlaceUnderCaption(*persons, 0, 2, QStringLiteral("Μωρά"), edBaby);
    top->addWidget(box, 4, 4, 2, 1);
  }
  {
    auto [box, row] = RowBox(this);
    cbUnallocate = MakeCheckBox(box, QStringLiteral("cbUnallocate"), QStringLiteral("Unallocated"));
    cbUnconfirmed = MakeCheckBox(box, QStringLiteral("cbUnconfirmed"), QStringLiteral("Ανεπιβεβαίωτη"));
    cbLocked = MakeCheckBox(box, QStringLiteral("cbLocked"), QStringLiteral("Κλειδωμένη"));
    row->addWidget(cbUnallocate);
    row->addWidget(cbUnconfirmed);
    row->addWidget(cbLocked);
    row->addStretch();
    top->addWidget(box, 5, 5, 1, 2);
  }

  // The names count from 1, as in the object names, the columns and the model, while the array
  // counts from 0: edName[0] is edName1, bound to column name_1.
  for (int n = 1; n <= 4; ++n) {
    edName[size_t(n - 1)] = MakeTextEdit(this, QStringLiteral("edName%1").arg(n), table,
                                         QStringLiteral("name_%1").arg(n), 40, TLetters::Capitals);
    // The four names share the seven columns of the grid: name 1 starts at column 0 and spans 2,
    // name 2 at 2 and spans 2, name 3 at 4 and spans 1, name 4 at 5 and spans 2.
    PlaceUnderCaption(*top, 6,
                      n == 1   ? 0
                      : n == 2 ? 2
                      : n == 3 ? 4
                               : 5,
                      QStringLiteral("Όνομα %1").arg(n), edName[size_t(n - 1)],
                      n == 4   ? 2
                      : n == 3 ? 1
                               : 2);
  }
  edRequest = MakeTextEdit(this, QStringLiteral("edRequest"), table, QStringLiteral("request"), 80, TLetters::Capitals);
  edRequest->setToolTip(MaidsHint);
  PlaceUnderCaption(*top, 8, 0, QStringLiteral("Αιτήματα"), edRequest, 4);
  edNote = MakeTextEdit(this, QStringLiteral("edNote"), table, QStringLiteral("note"), 80, TLetters::Capitals);
  edNote->setToolTip(MaidsHint);
  PlaceUnderCaption(*top, 8, 4, QStringLiteral("Σημείωση"), edNote, 3);
  {
    auto [box, row] = RowBox(this);
    for (int r = 0; r < 6; ++r) {
      cbRequest[size_t(r)] =
          MakeCheckBox(box, QString::fromLatin1(RequestNames[r]), QString::fromUtf8(RequestCaptions[r]));
      row->addWidget(cbRequest[size_t(r)]);
    }
    row->addStretch();
    top->addWidget(box, 11, 0, 1, 4);
  }
  edEmail = MakeTextEdit(this, QStringLiteral("edEmail"), table, QStringLiteral("email"), 40);
  PlaceUnderCaption(*top, 10, 4, QStringLiteral("e-mail"), edEmail, 2);
  edPhone = MakeTextEdit(this, QStringLiteral("edPhone"), table, QStringLiteral("phone"), 20);
  PlaceUnderCaption(*top, 10, 6, QStringLiteral("Τηλέφωνο"), edPhone);

  // ---- the price: periods, discounts, board; options; totals -------------------------------
  auto* price = new QHBoxLayout;
  main->addLayout(price);
  auto* periods = new QGridLayout;
  price->addLayout(periods);
  const QColor heading(0x80, 0, 0);
  periods->addWidget(MakeHeading(this, QStringLiteral("ΔΙΑΜΟΝΗ"), heading), 0, 0, 1, 2, Qt::AlignCenter);
  periods->addWidget(MakeHeading(this, QStringLiteral("ΕΚΠΤΩΣΕΙΣ"), heading), 0, 2, 1, 3, Qt::AlignCenter);
  auto* boardHeading = MakeHeading(this, QStringLiteral("ΔΙΑΤΡΟΦΗ"), heading);
  periods->addWidget(boardHeading, 0, 5, 1, 1, Qt::AlignCenter);
  periods->addWidget(MakeLabel(this, {}, QStringLiteral("Ημέρες")), 1, 0, Qt::AlignCenter);
  periods->addWidget(MakeLabel(this, {}, QStringLiteral("Τιμή")), 1, 1, Qt::AlignCenter);
  // The column values serve as array indexes and as offsets in the grid, and other loops of this
  // class cast the numbers 0 to 2 to them. They must therefore stay 0, 1 and 2. In the grid the
  // discounts take columns 2 to 4, after the days and the rate.
  const TDiscountColumn columns[] = {dcNonRefundable, dcEarlyBooking, dcOpaque};
  for (TDiscountColumn c : columns) {
    btFill[c] = MakeButton(this, QStringLiteral("bt") + QString::fromLatin1(DiscountNames[c]),
                           QString::fromLatin1(DiscountNames[c]));
    btFill[c]->setAutoDefault(false);
    periods->addWidget(btFill[c], 1, 2 + c);
  }
  auto* foodRateLabel = MakeLabel(this, {}, QStringLiteral("Τιμή ημέρας"));
  periods->addWidget(foodRateLabel, 1, 5, Qt::AlignCenter);
  // p is the number of the period, used in names and in calls to the model; i is its place in the
  // arrays. Rows 0 and 1 hold the headings, so period 1 stands in row 2 and period 3 in row 4.
  for (int p = 1; p <= 3; ++p) {
    const size_t i = size_t(p - 1);
    edDaysOf[i] = MakeBlankZeroSpinEdit(this, QStringLiteral("edDays%1").arg(p), 0, 100);
    SetFieldCaption(edDaysOf[i], QStringLiteral("Ημέρες περιόδου %1").arg(p));
    edRate[i] = MakeMoneyEdit(this, QStringLiteral("edRate%1").arg(p), Money(), Money::fromInt(999));
    edRate[i]->setAlignment(Qt::AlignRight);
    edRate[i]->setCaption(QStringLiteral("Τιμή περιόδου %1").arg(p));
    periods->addWidget(edDaysOf[i], 1 + p, 0);
    periods->addWidget(edRate[i], 1 + p, 1);
    for (TDiscountColumn c : columns) {
      edDisc[c][i] = MakeBlankZeroSpinEdit(
          this, QStringLiteral("edDisc%1%2").arg(QString::fromLatin1(DiscountNames[c])).arg(p), -99, 99);
      SetFieldCaption(edDisc[c][i], QString::fromLatin1(DiscountNames[c]) + QStringLiteral(" περιόδου %1").arg(p));
      periods->addWidget(edDisc[c][i], 1 + p, 2 + c);
    }
  }
  edFoodRate = MakeMoneyEdit(this, QStringLiteral("edFoodRate"), Money(), Money::fromInt(999));
  edFoodRate->setAlignment(Qt::AlignRight);
  edFoodRate->setCaption(QStringLiteral("Τιμή ημέρας διατροφής"));
  periods->addWidget(edFoodRate, 2, 5);
  {
    auto [box, row] = RowBox(this);
    // The board has no discount boxes per period as the accommodation has; a single tick for each
    // column says whether that discount applies to it.
    for (TDiscountColumn c : columns) {
      cbFoodDisc[c] = MakeCheckBox(box, QStringLiteral("cb") + QString::fromLatin1(DiscountNames[c]),
                                   QString::fromLatin1(DiscountNames[c]));
      row->addWidget(cbFoodDisc[c]);
    }
    periods->addWidget(box, 3, 5, 2, 1);
    // Whatever is listed in boardControls_ is enabled and greyed as one group by ShowModel. A new
    // control for the board has to be added to the list, as the labels and totals of the board are
    // further down.
    boardControls_ << boardHeading << foodRateLabel << edFoodRate << cbFoodDisc[0] << cbFoodDisc[1] << cbFoodDisc[2];
  }
  for (TDiscountColumn c : columns) {
    txtClear[c] = MakeToolButton(this, QString::fromLatin1(ClearNames[c]), QStringLiteral("X"),
                                 QStringLiteral("Καθαρισμός της στήλης"));
    periods->addWidget(txtClear[c], 5, 2 + c, Qt::AlignCenter);
  }

  auto* options = new QVBoxLayout;
  price->addLayout(options);
  {
    auto* group = new QGroupBox(QStringLiteral("Εκπτώσεις"), this);
    auto* col = new QVBoxLayout(group);
    cbDiscSeperate = MakeCheckBox(group, QStringLiteral("cbDiscSeperate"), QStringLiteral("Χωριστά"));
    // This tick, like that of cbReductBegin below, is only the look before the first ShowModel. No
    // signal is connected yet, so the model does not hear of it and its own starting value is the
    // one that counts.
    cbDiscSeperate->setChecked(true);
    cbDiscCumulative = MakeCheckBox(group, QStringLiteral("cbDiscCumulative"), QStringLiteral("Συσωρευτικά"));
    cbDiscNumericFirst = MakeCheckBox(group, QStringLiteral("cbDiscNumericFirst"), QStringLiteral("Πρώτα τα €"));
    col->addWidget(cbDiscSeperate);
    col->addWidget(cbDiscCumulative);
    col->addWidget(cbDiscNumericFirst);
    options->addWidget(group);
  }
  {
    auto* group = new QGroupBox(QStringLiteral("Έκπτωση ατόμου"), this);
    auto* grid = new QGridLayout(group);
    cb1PersonReduct = MakeCheckBox(group, QStringLiteral("cb1PersonReduct"), QStringLiteral("-1 Άτομο"));
    cb2PersonsReduct = MakeCheckBox(group, QStringLiteral("cb2PersonsReduct"), QStringLiteral("-2 Άτομα"));
    cbReductBegin = MakeCheckBox(group, QStringLiteral("cbReductBegin"), QStringLiteral("Αφαίρ.Αρχή"));
    cbReductBegin->setChecked(true);
    cbReductEnd = MakeCheckBox(group, QStringLiteral("cbReductEnd"), QStringLiteral("Αφαίρ.Τέλος"));
    grid->addWidget(cb1PersonReduct, 0, 0);
    grid->addWidget(cb2PersonsReduct, 1, 0);
    grid->addWidget(cbReductBegin, 0, 1);
    grid->addWidget(cbReductEnd, 1, 1);
    options->addWidget(group);
  }
  cbOffersDisable = MakeCheckBox(this, QStringLiteral("cbOffersDisable"), QStringLiteral("Απενεργ. εκπτώσεων"));
  options->addWidget(cbOffersDisable);
  options->addStretch();

  auto* terms = new QGridLayout;
  price->addLayout(terms);
  {
    auto* row = new QHBoxLayout;
    edCommission = MakeSpinEdit(this, QStringLiteral("edCommission"), 0, 100);
    cbCommissionDetached = MakeCheckBox(this, QStringLiteral("cbCommissionDetached"), QStringLiteral("Πληρωμένη"));
    row->addWidget(MakeFieldLabel(this, QStringLiteral("Προμήθεια"), edCommission));
    row->addWidget(edCommission);
    row->addWidget(MakeLabel(this, {}, QStringLiteral("%")));
    row->addWidget(cbCommissionDetached);
    row->addStretch();
    terms->addLayout(row, 0, 0, 1, 3);
  }
  // Takes amounts below zero too, unlike the rates and the environment tax, which start from zero.
  edErrorCorrection =
      MakeMoneyEdit(this, QStringLiteral("edErrorCorrection"), -Money::fromInt(999), Money::fromInt(999));
  edErrorCorrection->setAlignment(Qt::AlignRight);
  edErrorCorrection->setCaption(QStringLiteral("Διόρθωση σφάλματος"));
  txtCorrErrorClear = MakeToolButton(this, QStringLiteral("txtCorrErrorClear"), QStringLiteral("X"),
                                     QStringLiteral("Καθαρισμός της διόρθωσης"));
  edErrorNote =
      MakeTextEdit(this, QStringLiteral("edErrorNote"), table, QStringLiteral("error_note"), 20, TLetters::Capitals);
  {
    auto [box, row] = RowBox(this);
    row->addWidget(edErrorCorrection);
    row->addWidget(txtCorrErrorClear);
    PlaceUnderCaption(*terms, 1, 0, QStringLiteral("Διόρθωση σφάλματος"), box);
  }
  PlaceUnderCaption(*terms, 1, 1, QStringLiteral("Σημείωση"), edErrorNote, 2);
  {
    auto [box, row] = RowBox(this);
    cbOvernightTax = MakeCheckBox(box, QStringLiteral("cbOvernightTax"), {});
    edOvernightTax = MakeMoneyEdit(box, QStringLiteral("edOvernightTax"), Money(), Money::fromInt(999));
    edOvernightTax->setAlignment(Qt::AlignRight);
    edOvernightTax->setCaption(QStringLiteral("Τέλος περιβάλλοντος"));
    row->addWidget(cbOvernightTax);
    row->addWidget(edOvernightTax);
    PlaceUnderCaption(*terms, 3, 0, QStringLiteral("Τέλος περιβάλλοντος"), box);
  }
  cbxHotelName = MakeComboBox(this, QStringLiteral("cbxHotelName"));
  cbxHotelName->setMinimumContentsLength(16);
  PlaceUnderCaption(*terms, 3, 1, QStringLiteral("Ξενοδοχείο"), cbxHotelName, 2);
  // The position of an item is the voucher type in the model: 0 for the receipt, 1 for the
  // invoice. Changing the order of the captions would change the meaning of the stored choice.
  rbgVoucherType =
      new TRadioGroup(QStringLiteral("Εκδίδεται"), {QStringLiteral("Απόδειξη"), QStringLiteral("Τιμολόγιο")}, this);
  rbgVoucherType->setObjectName(QStringLiteral("rbgVoucherType"));
  terms->addWidget(rbgVoucherType, 5, 0, 2, 1);

  auto* totals = new QGridLayout;
  terms->addLayout(totals, 5, 1, 2, 2);
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Αρχική"), true), 0, 1, Qt::AlignCenter);
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Τελική"), true), 0, 2, Qt::AlignCenter);
  edAccomStartTotal = MakeReadOnlyEdit(this, QStringLiteral("edAccomStartTotal"), TotalLook);
  edAccomFinalTotal = MakeReadOnlyEdit(this, QStringLiteral("edAccomFinalTotal"), TotalLook);
  edFoodStartTotal = MakeReadOnlyEdit(this, QStringLiteral("edFoodStartTotal"), TotalLook);
  edFoodFinalTotal = MakeReadOnlyEdit(this, QStringLiteral("edFoodFinalTotal"), TotalLook);
  edBookStartTotal = MakeReadOnlyEdit(this, QStringLiteral("edBookStartTotal"), TotalLook);
  edBookFinalTotal = MakeReadOnlyEdit(this, QStringLiteral("edBookFinalTotal"), TotalLook);
  auto* foodTotalLabel = MakeLabel(this, {}, QStringLiteral("Διατροφή"));
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Διαμονή")), 1, 0);
  totals->addWidget(edAccomStartTotal, 1, 1);
  totals->addWidget(edAccomFinalTotal, 1, 2);
  totals->addWidget(foodTotalLabel, 2, 0);
  totals->addWidget(edFoodStartTotal, 2, 1);
  totals->addWidget(edFoodFinalTotal, 2, 2);
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Σύνολο"), true), 3, 0);
  totals->addWidget(edBookStartTotal, 3, 1);
  totals->addWidget(edBookFinalTotal, 3, 2);
  // The totals of the board are greyed with its rate and its ticks.
  boardControls_ << foodTotalLabel << edFoodStartTotal << edFoodFinalTotal;
  edCommissionAmmount = MakeReadOnlyEdit(this, QStringLiteral("edCommissionAmmount"), TotalLook);
  edNetAmmount = MakeReadOnlyEdit(this, QStringLiteral("edNetAmmount"), TotalLook);
  edGrandTotal = MakeReadOnlyEdit(this, QStringLiteral("edGrandTotal"), TotalLook);
  QFont bold = edGrandTotal->font();
  bold.setBold(true);
  edGrandTotal->setFont(bold);
  // Not connected to the model: a sum worked out here stays in the box alone. The next ShowModel
  // with totals to show replaces it with the grand total.
  CalcEdit1 = MakeMoneyEdit(this, QStringLiteral("CalcEdit1"), -Money::fromInt(9999999), Money::fromInt(9999999));
  CalcEdit1->setAlignment(Qt::AlignRight);
  CalcEdit1->setCaption(QStringLiteral("Υπολογισμός τελικής τιμής"));
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Προμήθεια")), 4, 0);
  totals->addWidget(edCommissionAmmount, 4, 2);
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Καθαρό")), 5, 0);
  totals->addWidget(edNetAmmount, 5, 2);
  totals->addWidget(MakeLabel(this, {}, QStringLiteral("Τελική τιμή"), true), 6, 0);
  totals->addWidget(edGrandTotal, 6, 2);
  totals->addWidget(CalcEdit1, 6, 1);

  // ---- buttons ------------------------------------------------------------------------------
  auto* buttons = new QHBoxLayout;
  main->addLayout(buttons);
  Image1 =
      MakeToolButton(this, QStringLiteral("Image1"), QStringLiteral("✎"), QStringLiteral("Υπενθύμιση για την κράτηση"));
  buttons->addWidget(Image1);
  btShowPlan = MakeButton(this, QStringLiteral("btShowPlan"), QStringLiteral("Πλάνο"));
  btOffers = MakeButton(this, QStringLiteral("btOffers"), QStringLiteral("Προσφορές"));
  // These two buttons open other windows and change nothing in the model, so they are connected
  // here directly and do not pass through Change.
  Connect(btShowPlan, &QPushButton::clicked, this, [this] { ShowBookingsPlan(this, db_); });
  Connect(btOffers, &QPushButton::clicked, this, [this] { ShowOffersView(this, db_); });
  buttons->addWidget(btShowPlan);
  buttons->addWidget(btOffers);
  buttons->addStretch();
  btDiscountsDetails = MakeButton(this, QStringLiteral("btDiscountsDetails"), QStringLiteral("Ανάλυση"));
  btRecallDiscounts = MakeButton(this, QStringLiteral("btRecallDiscounts"), QStringLiteral("Εύρεση τιμών - Κόστος"));
  btReCalc = MakeButton(this, QStringLiteral("btReCalc"), QStringLiteral("Επανυπολογισμός"));
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
  // None of the four takes over Enter by having the focus, so Enter does not insert a booking by
  // accident.
  for (QPushButton* b : {btDiscountsDetails, btRecallDiscounts, btReCalc, btInsert}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  // Enter looks up the prices.
  btRecallDiscounts->setDefault(true);
  // Off until ShowModel asks ReCalcEnabled().
  btReCalc->setEnabled(false);
}

// The edit's text as it stands, not the signal's: an edit that puts typed letters in capitals
// sets its text again while the typing's own signal is still on its way, and that signal then
// carries the letters as typed; taking it would put them back into the model and the edit.
void TfrmBookingNew::ConnectText(QLineEdit* edit, std::function<void(const QString&)> set) {
  // The connection keeps its own copies of edit and set, because the caller's function object is
  // gone by the time the user types. The inner lambda can hold references, since Change calls it
  // before it returns.
  Connect(edit, &QLineEdit::textChanged, this,
          [this, edit, set](const QString&) { Change([&] { set(edit->text()); }); });
}

// Never a piece of what is being typed: "1.234,56" leaves the model the amount held before, not
// the 1.23 its beginning reads as (the user is told when leaving the box).
void TfrmBookingNew::ConnectMoney(TMoneyEdit* edit, std::function<void(const Money&)> set) {
  Connect(edit, &QLineEdit::textChanged, this, [this, edit, set] { Change([&] { set(edit->amount()); }); });
}

// Needs the controls to exist, so it runs after BuildControls. The handlers hold a reference to
// model_, a member that lives as long as the window. They store the value and leave the
// consequences to the model; what it alters in other fields appears through the ShowModel that
// ends each Change.
void TfrmBookingNew::ConnectControls() {
  TNewBookingModel& m = model_;
  // With nothing chosen the list has no key, and the model is given 0.
  const auto key = [](TLookupCombo* c) { return c->keyValue().value_or(0); };
  Connect(dblcbTourOper, &QComboBox::currentIndexChanged, this,
          [this, &m, key] { Change([&] { m.dblcbTourOperSelect(key(dblcbTourOper)); }); });
  Connect(dblcbRatesSetName, &QComboBox::currentIndexChanged, this,
          [this, &m, key] { Change([&] { m.dblcbRatesSetNameSelect(key(dblcbRatesSetName)); }); });
  Connect(dtpBookingDate, &QDateEdit::dateChanged, this,
          [this, &m](const QDate& d) { Change([&] { m.setBookingDate(d); }); });
  ConnectText(edBookingNumber, [&m](const QString& s) { m.setBookingNumber(s); });
  Connect(btNewBookingNumber, &QToolButton::clicked, this,
          [this, &m] { Change([&] { m.btNewBookingNumberClick(); }); });
  ConnectText(edLeadName, [&m](const QString& s) { m.setLeadName(s); });
  for (int n = 1; n <= 4; ++n) ConnectText(edName[size_t(n - 1)], [&m, n](const QString& s) { m.setName(n, s); });
  // Arrival, nights and departure each have a setter of their own in the model. The window does no
  // date arithmetic; it shows all three again after any of them changes.
  Connect(dtpArrival, &QDateEdit::dateChanged, this, [this, &m](const QDate& d) { Change([&] { m.setArrival(d); }); });
  Connect(edDays, &QSpinBox::valueChanged, this, [this, &m](int n) { Change([&] { m.setNights(n); }); });
  Connect(dtpDeparture, &QDateEdit::dateChanged, this,
          [this, &m](const QDate& d) { Change([&] { m.setDeparture(d); }); });
  Connect(cbAC, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setAC(on); }); });
  Connect(cbSafeBox, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setSafeBox(on); }); });
  Connect(cbxGroup, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setGroup(on); }); });
  Connect(dblcbRoomType, &QComboBox::currentIndexChanged, this,
          [this, &m, key] { Change([&] { m.dblcbRoomTypeSelect(key(dblcbRoomType)); }); });
  Connect(btGetFreeRooms, &QPushButton::clicked, this, [this, &m] {
    Change([&] { m.btGetFreeRoomsClick(); });
    // Moves on to the persons once the search is done. If the search throws, this line is not
    // reached and the focus stays where it was.
    edPax->setFocus();
  });
  // The room travels as its text and not as its position, because the list of rooms is refilled
  // from the model and a position may then mean another room.
  Connect(cbxRoomNumber, &QComboBox::currentIndexChanged, this,
          [this, &m] { Change([&] { m.cbxRoomNumberSelect(cbxRoomNumber->currentText()); }); });
  // A list with nothing chosen reports -1, which is not a board number; it is passed on as 0.
  Connect(cbxFood, &QComboBox::currentIndexChanged, this,
          [this, &m](int i) { Change([&] { m.cbxFoodSelect(std::max(i, 0)); }); });
  Connect(txtFood, &QToolButton::clicked, this, [this] { txtFoodClick(); });
  Connect(edPax, &QSpinBox::valueChanged, this, [this, &m](int n) { Change([&] { m.setPax(n); }); });
  Connect(edInf, &QSpinBox::valueChanged, this, [this, &m](int n) { Change([&] { m.setInf(n); }); });
  Connect(edBaby, &QSpinBox::valueChanged, this, [this, &m](int n) { Change([&] { m.setBaby(n); }); });
  // valueChanged already stores the numbers as they change. leavePersons waits until the entry is
  // finished, so that it does not act on a number still being typed. The babies box does not
  // trigger it.
  for (QSpinBox* persons : {edPax, edInf})
    OnEntryFinished(persons, this, [this, &m] {
      // leavePersons may alter the number of persons. Comparing it before and after tells whether
      // it did, and then the focus goes back to edPax so that the user notices the new number.
      const int before = m.pax();
      Change([&] { m.leavePersons(); });
      if (m.pax() != before) edPax->setFocus();
    });
  Connect(cbUnallocate, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setUnallocated(on); }); });
  Connect(cbUnconfirmed, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setUnconfirmed(on); }); });
  Connect(cbLocked, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setLocked(on); }); });
  ConnectText(edRequest, [&m](const QString& s) { m.setRequest(s); });
  ConnectText(edNote, [&m](const QString& s) { m.setNote(s); });
  for (int r = 0; r < 6; ++r)
    Connect(cbRequest[size_t(r)], &QCheckBox::toggled, this,
            [this, &m, r](bool on) { Change([&] { m.setRequestFlag(r, on); }); });
  // Addresses are kept in small letters.
  ConnectText(edEmail, [&m](const QString& s) { m.setEmail(s.toLower()); });
  ConnectText(edPhone, [&m](const QString& s) { m.setPhone(s); });

  // p and c are captured by value, as each connection must keep its own period and column after
  // the loop has moved on. The box edDisc[2][0] thus calls setDiscount(TDiscountColumn(2), 1, v).
  for (int p = 1; p <= 3; ++p) {
    const size_t i = size_t(p - 1);
    Connect(edDaysOf[i], &QSpinBox::valueChanged, this,
            [this, &m, p](int d) { Change([&] { m.setPeriodDays(p, d); }); });
    ConnectMoney(edRate[i], [&m, p](const Money& r) { m.setPeriodRate(p, r); });
    for (int c = 0; c < 3; ++c)
      Connect(edDisc[size_t(c)][i], &QSpinBox::valueChanged, this,
              [this, &m, c, p](int v) { Change([&] { m.setDiscount(TDiscountColumn(c), p, v); }); });
  }
  // Three controls work on each column: one button fills it, another clears it, and the tick
  // applies the discount to the board. Fill and clear go through the model, and the boxes of the
  // periods change only when ShowModel writes them.
  for (int c = 0; c < 3; ++c) {
    const auto column = TDiscountColumn(c);
    Connect(btFill[size_t(c)], &QPushButton::clicked, this,
            [this, &m, column] { Change([&] { m.btFillDiscountClick(column); }); });
    Connect(txtClear[size_t(c)], &QToolButton::clicked, this,
            [this, &m, column] { Change([&] { m.txtDiscountClearClick(column); }); });
    Connect(cbFoodDisc[size_t(c)], &QCheckBox::toggled, this,
            [this, &m, column](bool on) { Change([&] { m.setFoodDiscount(column, on); }); });
  }
  // The window sets no rule between these ticks or those of the person reduction below. If the
  // model lets one switch another off, that appears at the ShowModel which follows.
  Connect(cbDiscSeperate, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setDiscSeparate(on); }); });
  Connect(cbDiscCumulative, &QCheckBox::toggled, this,
          [this, &m](bool on) { Change([&] { m.setDiscCumulative(on); }); });
  Connect(cbDiscNumericFirst, &QCheckBox::toggled, this,
          [this, &m](bool on) { Change([&] { m.setDiscNumericFirst(on); }); });
  Connect(cb1PersonReduct, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setReduct1(on); }); });
  Connect(cb2PersonsReduct, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setReduct2(on); }); });
  Connect(cbReductBegin, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setReductBegin(on); }); });
  Connect(cbReductEnd, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setReductEnd(on); }); });
  ConnectMoney(edFoodRate, [&m](const Money& r) { m.setFoodRate(r); });
  Connect(edCommission, &QSpinBox::valueChanged, this,
          [this, &m](int v) { Change([&] { m.setCommissionPercent(v); }); });
  Connect(cbCommissionDetached, &QCheckBox::toggled, this,
          [this, &m](bool on) { Change([&] { m.setCommissionDetached(on); }); });
  ConnectMoney(edErrorCorrection, [&m](const Money& a) { m.setErrorCorrection(a); });
  // Clears through the model and not by emptying the edit, so the model decides what goes with the
  // correction.
  Connect(txtCorrErrorClear, &QToolButton::clicked, this, [this, &m] { Change([&] { m.txtCorrErrorClearClick(); }); });
  ConnectText(edErrorNote, [&m](const QString& s) { m.setErrorNote(s); });
  Connect(cbOvernightTax, &QCheckBox::toggled, this, [this, &m](bool on) { Change([&] { m.setOvernightTax(on); }); });
  ConnectMoney(edOvernightTax, [&m](const Money& t) { m.setOvernightTaxAmount(t); });
  for (int k = 0; k < rbgVoucherType->count(); ++k)
    Connect(rbgVoucherType->item(k), &QRadioButton::toggled, this, [this, &m, k](bool on) {
      // Switching between two radio buttons sends two signals, off for the old one and on for the
      // new one. Only the second carries the choice; without the test the model would be set
      // twice, first to the item being left.
      if (on) Change([&] { m.setVoucherType(k); });
    });
  Connect(cbxHotelName, &QComboBox::currentIndexChanged, this, [this, &m](int i) {
    // -1 means that no hotel is chosen and is not passed on as an item number, so the model keeps
    // the hotel it has.
    if (i >= 0) Change([&] { m.cbxHotelNameSelect(i); });
  });
  Connect(cbOffersDisable, &QCheckBox::toggled, this,
          [this, &m](bool on) { Change([&] { m.setOffersDisabled(on); }); });

  Connect(btRecallDiscounts, &QPushButton::clicked, this, [this, &m] { Change([&] { m.btRecallDiscountsClick(); }); });
  Connect(btReCalc, &QPushButton::clicked, this, [this, &m] { Change([&] { m.btReCalcClick(); }); });
  Connect(btInsert, &QPushButton::clicked, this, [this, &m] {
    // A money box with an unfinished amount leaves the earlier one in the model. Inserting at that
    // moment would store a figure other than the one on the screen, so the check of the boxes
    // comes first and a refusal skips the insert.
    if (AmountsValid(this)) Change([&] { m.btInsertClick(); });
  });
  Connect(btDiscountsDetails, &QPushButton::clicked, this, [this] { btDiscountsDetailsClick(); });
  Connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
}

// Does not refresh the controls, so it belongs before the window is shown; the Change in FormShow
// then brings the model's values to the screen.
void TfrmBookingNew::SetPresets(const TNewBookingPresets& presets) { model_.SetPresets(presets); }

void TfrmBookingNew::FormShow() {
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // The middle of the free area less half the window gives the top left corner. For a free area
    // of 1920 by 1040 at the origin the middle is 959, 519, and a window of 1200 by 800 goes to
    // 359, 119.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  // Runs inside Change so that the controls are filled from the model even when its start ends
  // with an error.
  Change([&] { model_.FormShow(); });
}

// Accepting, rejecting and closing the window all arrive here, which makes it the one place to ask
// about an insert in doubt. An empty answer from DoubtWayOut keeps the window open; otherwise it
// closes with the result given back, which need not be the one asked for.
void TfrmBookingNew::done(int result) {
  if (const auto out = DoubtWayOut(db_, model_.InsertDoubt(), result)) TFormDialog::done(*out);
}

// The path by which the controls change the model. The function given is called before this
// returns, so it may refer to local variables of its caller. An error goes on to the caller after
// the controls have been refreshed.
void TfrmBookingNew::Change(const std::function<void()>& change) {
  if (showing_) return;  // a control set while the model's values are shown
  // The model's values go into the controls whatever the change ended with (a message, an
  // error of the database): the window never shows what the model does not hold.
  struct TShowAfter {
    TfrmBookingNew* w;
    // Runs on a normal return and while an exception passes through. A destructor is noexcept by
    // default, so an exception leaving ShowModel here would end the program; code added to
    // ShowModel must not let one out.
    ~TShowAfter() { w->ShowModel(); }
  } after{this};
  change();
}

// Brings the choices of the lists up to date, without selecting anything. It is called from
// ShowModel while signals are blocked, so emptying a list does not reach the model as a choice of
// nothing.
void TfrmBookingNew::FillLists() {
  QList<TLookupEntry> sets;
  for (const auto& s : model_.ratesSets()) sets << TLookupEntry{s.Id, s.Name};
  QList<TLookupEntry> types;
  for (const TRoomType& t : model_.roomTypes()) types << TLookupEntry{t.room_type_id, t.room_type_name};
  const QList<TLookupEntry> opers = Entries(model_.tourOpers());
  // Reads the entries back from the list and refills it only when they differ. This runs after
  // each change in the window, even a single letter, and a refill would lose the current selection
  // each time. Ids and texts are both read, so a new name under the same id can be noticed.
  const auto fill = [](TLookupCombo* c, const QList<TLookupEntry>& entries) {
    QList<TLookupEntry> shown;
    for (int i = 0; i < c->count(); ++i) shown << TLookupEntry{c->itemData(i).toInt(), c->itemText(i)};
    if (shown != entries) c->setEntries(entries);
  };
  fill(dblcbTourOper, opers);
  fill(dblcbRatesSetName, sets);
  fill(dblcbRoomType, types);
  QStringList hotels;
  for (const QString& h : model_.hotelNames()) hotels << h;
  QStringList shownHotels;
  for (int i = 0; i < cbxHotelName->count(); ++i) shownHotels << cbxHotelName->itemText(i);
  if (shownHotels != hotels) {
    // Clearing also drops the selection. ShowModel sets it again from hotelItem() once the lists
    // are filled.
    cbxHotelName->clear();
    cbxHotelName->addItems(hotels);
  }
}

// Copies the model into the controls, never the other way. It may run many times over with no
// effect of its own: texts, ticks and lists that already match are left alone.
void TfrmBookingNew::ShowModel() {
  // Works together with the blocked signals: should a signal still get through, Change sees this
  // flag and ignores it.
  showing_ = true;
  TBlockChildSignals blocked(*this);
  const TNewBookingModel& m = model_;
  // Has to come before the selections below, since a key can be selected only when its entry is in
  // the list, and a refill would undo a selection made earlier.
  FillLists();
  const auto choose = [](TLookupCombo* c, int key) {
    // Leaves a list alone when it already stands on the key. When setKeyValue reports that it
    // could not select the key, the list is set to nothing, so that it does not go on showing the
    // previous choice as if the model held it.
    if (c->keyValue() != std::optional<int>(key) && !c->setKeyValue(key)) c->setCurrentIndex(-1);
  };
  choose(dblcbTourOper, m.tourOperId());
  choose(dblcbRatesSetName, m.ratesSetId());
  choose(dblcbRoomType, m.roomTypeId());
  // A date edit has no empty state, so with no valid date in the model it keeps the one it shows.
  if (m.bookingDate().isValid()) dtpBookingDate->setDate(m.bookingDate());
  ShowText(edBookingNumber, m.bookingNumber());
  ShowText(edLeadName, m.leadName());
  for (int n = 1; n <= 4; ++n) ShowText(edName[size_t(n - 1)], m.name(n));
  // These three are read from the one stay of the model, so they agree with each other: 7 nights
  // from the 10th show a departure on the 17th.
  dtpArrival->setDate(m.stay().arrival());
  edDays->setValue(m.stay().nights());
  dtpDeparture->setDate(m.stay().departure());
  ShowChecked(cbAC, m.ac());
  ShowChecked(cbSafeBox, m.safeBox());
  ShowChecked(cbxGroup, m.Group());
  // The serial number of the room has a meaning only within a group, so it and its label are
  // hidden for a single booking.
  lbGroupRoomNumber->setVisible(m.Group());
  lbSerialRoomNumber->setVisible(m.Group());
  lbSerialRoomNumber->setText(QString::number(m.GroupSerial()));

  QStringList shownRooms;
  for (int i = 0; i < cbxRoomNumber->count(); ++i) shownRooms << cbxRoomNumber->itemText(i);
  // As with the other lists, refilled only when the rooms differ. The selection is set afterwards,
  // because clear() drops it.
  if (shownRooms != m.rooms()) {
    cbxRoomNumber->clear();
    cbxRoomNumber->addItems(m.rooms());
  }
  // indexOf gives -1 for a room missing from the list, so an unknown room and no room both leave
  // the list without a choice.
  cbxRoomNumber->setCurrentIndex(m.roomNumber().isEmpty() ? -1 : m.rooms().indexOf(m.roomNumber()));
  for (QWidget* w : std::initializer_list<QWidget*>{Label29, cbxRoomNumber, btGetFreeRooms})
    w->setEnabled(m.RoomChoiceEnabled());
  // The board number is the position in BoardItems, the reverse of what the list sends when the
  // user chooses.
  cbxFood->setCurrentIndex(m.board());
  for (QWidget* w : boardControls_) w->setEnabled(m.BoardControlsEnabled());
  edPax->setValue(m.pax());
  edInf->setValue(m.inf());
  edBaby->setValue(m.baby());
  ShowChecked(cbUnallocate, m.unallocated());
  ShowChecked(cbUnconfirmed, m.unconfirmed());
  ShowChecked(cbLocked, m.locked());
  ShowText(edRequest, m.request());
  ShowText(edNote, m.note());
  for (int r = 0; r < 6; ++r) ShowChecked(cbRequest[size_t(r)], m.requestFlags()[size_t(r)]);
  ShowText(edEmail, m.email());
  ShowText(edPhone, m.phone());

  for (int p = 1; p <= 3; ++p) {
    const size_t i = size_t(p - 1);
    edDaysOf[i]->setValue(m.periodDays(p));
    // A zero rate is left blank only when the period has no days. With 0 days the box is empty;
    // with 7 days at a rate of 0 the zero is shown, so a period that counts but has no price can
    // be seen.
    ShowMoney(edRate[i], m.periodRate(p), m.periodDays(p) == 0);
    for (int c = 0; c < 3; ++c) edDisc[size_t(c)][i]->setValue(m.discount(TDiscountColumn(c), p));
  }
  for (int c = 0; c < 3; ++c) ShowChecked(cbFoodDisc[size_t(c)], m.foodDiscount(TDiscountColumn(c)));
  ShowChecked(cbDiscSeperate, m.discSeparate());
  ShowChecked(cbDiscCumulative, m.discCumulative());
  ShowChecked(cbDiscNumericFirst, m.discNumericFirst());
  ShowChecked(cb1PersonReduct, m.reduct1());
  ShowChecked(cb2PersonsReduct, m.reduct2());
  ShowChecked(cbReductBegin, m.reductBegin());
  ShowChecked(cbReductEnd, m.reductEnd());
  ShowMoney(edFoodRate, m.foodRate());
  edCommission->setValue(m.commissionPercent());
  ShowChecked(cbCommissionDetached, m.commissionDetached());
  ShowMoney(edErrorCorrection, m.errorCorrection());
  ShowText(edErrorNote, m.errorNote());
  ShowChecked(cbOvernightTax, m.overnightTaxOn());
  ShowMoney(edOvernightTax, m.overnightTax());
  rbgVoucherType->setItemIndex(m.voucherType());
  cbxHotelName->setCurrentIndex(m.hotelItem());
  ShowChecked(cbOffersDisable, m.offersDisabled());

  // The totals arrive as finished texts; the window neither adds nor formats them, so a change to
  // how they look belongs in TotalsText().
  const TNewBookingModel::TTotalsText t = m.TotalsText();
  ShowText(edAccomStartTotal, t.AccomStart);
  ShowText(edAccomFinalTotal, t.AccomFinal);
  ShowText(edFoodStartTotal, t.FoodStart);
  ShowText(edFoodFinalTotal, t.FoodFinal);
  ShowText(edBookStartTotal, t.BookStart);
  ShowText(edBookFinalTotal, t.BookFinal);
  ShowText(edCommissionAmmount, t.Commission);
  ShowText(edNetAmmount, t.Net);
  ShowText(edGrandTotal, t.Grand);
  // Without totals the box keeps what it holds, which may be the user's own sum. The false makes a
  // grand total of zero appear as a figure instead of an empty box.
  if (m.TotalsShown()) ShowMoney(CalcEdit1, m.calculation().GrandTotal, false);

  QFont f = btRecallDiscounts->font();
  // The button is bold for as long as the model reports LookupStale(). The font is set only when
  // that changes, as a new font makes Qt lay out the window again, and this code runs at each
  // change in a control.
  if (f.bold() != m.LookupStale()) {
    f.setBold(m.LookupStale());
    btRecallDiscounts->setFont(f);
  }
  btReCalc->setEnabled(m.ReCalcEnabled());
  btShowPlan->setVisible(m.ShowPlanButton());
  // Each way through this function must reach this line. While showing_ stays true, Change returns
  // at once and no input gets to the model, so an early return added above would leave the window
  // deaf.
  showing_ = false;
}

// Opens the legend just under its button. The button's place inside the window is added to the
// window's place on the screen, and 26 pixels go on the height: a window at 100, 50 with the
// button at 400, 200 gives 500, 276.
void TfrmBookingNew::txtFoodClick() {
  const QPoint label = txtFood->mapTo(this, QPoint(0, 0));
  OpenBoardLegend(this, QPoint(x() + label.x(), y() + label.y() + 26));
}

// Takes the arrival and the text from the model at the moment of the click, so the reminder starts
// from the booking as it stands now. The model itself is not changed, so Change is not needed.
void TfrmBookingNew::Image1Click() { OpenToDoNew(this, db_, model_.stay().arrival(), 1, model_.ToDoText()); }

// Passes no figures of this booking: the breakdown reads the shared result of the last pricing,
// whichever window made it.
void TfrmBookingNew::btDiscountsDetailsClick() { ShowDiscountsBreakdown(this); }
