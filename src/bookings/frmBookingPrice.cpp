/*
 * Builds the pricing dialog and carries values between its controls and TCostingModel, which does
 * the calculating. A handler that changes prices goes through runStep: readInputs fills the model,
 * one model step runs, and showModel redraws from the result. The arrival, nights and departure
 * edits take a shorter path, writing one value to the model and redrawing just the three of them
 * with showStay. The earlier price also stays outside that cycle, with handlers of its own.
 * OpenBookingPrice runs it all: it loads the model, shows the dialog modally and turns the model's
 * final state into the caller's result.
 */
#include "bookings/frmBookingPrice.h"

#include "bookings/OpenBookingPrice.h"
#include "bookings/frmBookingDiscountsView.h"
#include "common/Board.h"
#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMoneyEdit.h"
#include "guests/OpenOffers.h"
#include "masterdata/OpenBoardLegend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"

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
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

const TReadOnlyEditLook ResultLook{.rightAligned = true, .noFocus = true};

// Upper limit for one day's price, used by the three period rates and the board price alike.
const Money MaxDayPrice = Money::fromInt(999);
// Caps the earlier price, and CalcEdit1 in both directions, since that box also accepts negative
// sums.
const Money MaxTotal = Money::fromString(QStringLiteral("9999999.99"));

QString Amount(const Money& m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }

// An amount edit that shows 0 as an empty box.
void ShowAmount(TMoneyEdit* e, const Money& m) {
  // Clearing has to come second: it wipes the zero that setValue has just written. A price of
  // 12.50 stays in the box, while 0 leaves it empty.
  e->setValue(m);
  if (m.isZero()) e->clear();
}

}  // namespace

// Lays the controls out from top to bottom and connects signals only at the end. Initial values
// and date ranges set on the way therefore start no handler, and no handler can run while some
// control pointers are still unset.
TfrmBookingPrice::TfrmBookingPrice(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db), model_(db) {
  setObjectName(QStringLiteral("frmBookingPrice"));
  setWindowTitle(QStringLiteral("Κοστολόγηση κράτησης"));
  auto* layout = new QVBoxLayout(this);

  // The operator, the stay, the room type and the persons.
  auto* stay = new QGridLayout();
  cbxtourOper = MakeComboBox(this, QStringLiteral("cbxtourOper"));
  PlaceUnderCaption(*stay, 0, 0, QStringLiteral("Τιμές ξενοδοχείου"), cbxtourOper, 2);
  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"));
  ReadWhenTypedWhole(dtpArrival);
  dtpArrival->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  PlaceUnderCaption(*stay, 2, 0, QStringLiteral("Άφιξη"), dtpArrival);
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), TStayDates::MinNights, TStayDates::MaxNights, 1);
  PlaceUnderCaption(*stay, 2, 1, QStringLiteral("Ημέρες"), edDays);
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"));
  ReadWhenTypedWhole(dtpDeparture);
  dtpDeparture->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  PlaceUnderCaption(*stay, 2, 2, QStringLiteral("Αναχώρηση"), dtpDeparture);
  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  dblcbRoomType->setMinimumWidth(160);
  PlaceUnderCaption(*stay, 0, 2, QStringLiteral("Τύπος Δωματίου"), dblcbRoomType, 2);
  edPax = MakeSpinEdit(this, QStringLiteral("edPax"), 1, 6, 2);
  PlaceUnderCaption(*stay, 2, 3, QStringLiteral("Άτομα"), edPax);
  edInf = MakeBlankZeroSpinEdit(this, QStringLiteral("edInf"), 0, 4);
  PlaceUnderCaption(*stay, 2, 4, QStringLiteral("Παιδιά"), edInf);
  layout->addLayout(stay);

  // The three period rows.
  auto* periods = new QGroupBox(this);
  auto* rows = new QGridLayout(periods);
  rows->addWidget(MakeLabel(periods, {}, QStringLiteral("Ημέρες")), 0, 1);
  rows->addWidget(MakeLabel(periods, {}, QStringLiteral("Τιμή")), 0, 2);
  btNREF = MakeButton(periods, QStringLiteral("btNREF"), QStringLiteral("NREF"));
  btNREF->setAutoDefault(false);
  rows->addWidget(btNREF, 0, 3);
  txtNREFClear = MakeToolButton(periods, QStringLiteral("txtNREFClear"), QStringLiteral("X"));
  rows->addWidget(txtNREFClear, 0, 4);
  // Grid row 0 holds the captions, so row p belongs to period p. Slot 0 of days_, rates_ and nref_
  // stays null, which is why every loop over the periods starts at 1.
  for (int p = 1; p <= PricingPeriods; ++p) {
    rows->addWidget(MakeLabel(periods, {}, QStringLiteral("%1.").arg(p)), p, 0);
    // Unlike edDays, which starts at MinNights, a period may have 0 days, shown as a blank box: a
    // stay need not use all the periods.
    days_[p] = MakeBlankZeroSpinEdit(periods, QStringLiteral("edDays%1").arg(p), 0, TStayDates::MaxNights);
    SetFieldCaption(days_[p], QStringLiteral("Ημέρες περιόδου %1").arg(p));
    rates_[p] = MakeMoneyEdit(periods, QStringLiteral("edRate%1").arg(p), Money(), MaxDayPrice);
    rates_[p]->setAlignment(Qt::AlignRight);
    rates_[p]->setCaption(QStringLiteral("Τιμή %1").arg(p));
    nref_[p] = MakeBlankZeroSpinEdit(periods, QStringLiteral("edDiscNREF%1").arg(p), -99, 99);
    // Takes its wording from the button, so btNREF must exist before this loop; row 2 becomes
    // "NREF περιόδου 2".
    SetFieldCaption(nref_[p], btNREF->text() + QStringLiteral(" περιόδου %1").arg(p));
    rows->addWidget(days_[p], p, 1);
    rows->addWidget(rates_[p], p, 2);
    rows->addWidget(nref_[p], p, 3);
  }
  // The numbered members point to the same widgets as the arrays. Code here loops over the arrays;
  // the public names give access to single boxes.
  edDays1 = days_[1], edDays2 = days_[2], edDays3 = days_[3];
  edRate1 = rates_[1], edRate2 = rates_[2], edRate3 = rates_[3];
  edDiscNREF1 = nref_[1], edDiscNREF2 = nref_[2], edDiscNREF3 = nref_[3];
  layout->addWidget(periods);

  // The board.
  auto* board = new QGridLayout();
  lbFood = MakeLabel(this, QStringLiteral("lbFood"), QStringLiteral("Διατροφή"));
  board->addWidget(lbFood, 0, 0);
  QStringList boards;
  // The position in the list is the board number, 0 to 9. showModel and cbxFoodSelect pass the
  // index straight to and from the model, so sorting the list or inserting an entry would select
  // the wrong board.
  for (int b = 0; b <= 9; ++b) boards << BoardCode(b);
  cbxFood = MakeComboBox(this, QStringLiteral("cbxFood"), boards);
  board->addWidget(cbxFood, 1, 0);
  SpeedButton1 = MakeButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Δ"));
  SpeedButton1->setAutoDefault(false);
  SpeedButton1->setFixedWidth(28);
  board->addWidget(SpeedButton1, 1, 1);
  lbFoodDays = MakeLabel(this, QStringLiteral("lbFoodDays"), QStringLiteral("Ημέρες"));
  board->addWidget(lbFoodDays, 0, 2);
  edFoodDays = MakeReadOnlyEdit(this, QStringLiteral("edFoodDays"), ResultLook);
  board->addWidget(edFoodDays, 1, 2);
  board->addWidget(MakeLabel(this, {}, QStringLiteral("Τιμή")), 0, 3);
  edFoodRate = MakeMoneyEdit(this, QStringLiteral("edFoodRate"), Money(), MaxDayPrice);
  edFoodRate->setAlignment(Qt::AlignRight);
  edFoodRate->setCaption(QStringLiteral("Τιμή διατροφής"));
  board->addWidget(edFoodRate, 1, 3);
  cbNREF = MakeCheckBox(this, QStringLiteral("cbNREF"), QStringLiteral("NREF"));
  board->addWidget(cbNREF, 1, 4);
  layout->addLayout(board);

  // The results.
  auto* results = new QGridLayout();
  edAccomTotal = MakeReadOnlyEdit(this, QStringLiteral("edAccomTotal"), ResultLook);
  PlaceUnderCaption(*results, 0, 0, QStringLiteral("Διαμονή"), edAccomTotal);
  edFoodTotal = MakeReadOnlyEdit(this, QStringLiteral("edFoodTotal"), ResultLook);
  PlaceUnderCaption(*results, 0, 1, QStringLiteral("Διατροφή"), edFoodTotal);
  edGrandTotal = MakeReadOnlyEdit(this, QStringLiteral("edGrandTotal"), ResultLook);
  QFont bold = edGrandTotal->font();
  bold.setBold(true);
  edGrandTotal->setFont(bold);
  PlaceUnderCaption(*results, 0, 2, QStringLiteral("Σύνολο"), edGrandTotal);
  // Receives a copy of the grand total from showModel. No handler here reads it back into the
  // model, so a sum typed over it lasts until the next redraw.
  CalcEdit1 = MakeMoneyEdit(this, QStringLiteral("CalcEdit1"), -MaxTotal, MaxTotal);
  CalcEdit1->setAlignment(Qt::AlignRight);
  CalcEdit1->setCaption(QStringLiteral("Υπολογισμός συνόλου"));
  PlaceUnderCaption(*results, 0, 3, QString(), CalcEdit1);
  layout->addLayout(results);

  auto* extras = new QHBoxLayout();
  btSOfferShow = MakeButton(this, QStringLiteral("btSOfferShow"), QStringLiteral("Εκπτώσεις"));
  btSOfferShow->setAutoDefault(false);
  extras->addWidget(btSOfferShow);
  btDiscountsDetails = MakeButton(this, QStringLiteral("btDiscountsDetails"), QStringLiteral("Ανάλυση"));
  btDiscountsDetails->setAutoDefault(false);
  extras->addWidget(btDiscountsDetails);
  cbOffersDisable = MakeCheckBox(this, QStringLiteral("cbOffersDisable"), QStringLiteral("Απενεργοποίηση εκπτώσεων"));
  extras->addWidget(cbOffersDisable);
  extras->addStretch();
  layout->addLayout(extras);

  // The earlier price.
  auto* upgrade = new QGridLayout();
  Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("Αντ. Συνόλου"));
  Button1->setAutoDefault(false);
  upgrade->addWidget(Button1, 1, 0);
  edPreUpgradePrice = MakeMoneyEdit(this, QStringLiteral("edPreUpgradePrice"), Money(), MaxTotal);
  edPreUpgradePrice->setAlignment(Qt::AlignRight);
  PlaceUnderCaption(*upgrade, 0, 1, QStringLiteral("Παλιά τιμή"), edPreUpgradePrice);
  edDifference = MakeReadOnlyEdit(this, QStringLiteral("edDifference"), ResultLook);
  PlaceUnderCaption(*upgrade, 0, 2, QStringLiteral("Διαφορά"), edDifference);
  layout->addLayout(upgrade);

  auto* buttons = new QHBoxLayout();
  btRecallDiscounts = MakeButton(this, QStringLiteral("btRecallDiscounts"), QStringLiteral("Κόστος"));
  // The other push buttons have autoDefault switched off, so in a QDialog Enter triggers this
  // recall and not the button that happens to have the focus.
  btRecallDiscounts->setDefault(true);
  buttons->addWidget(btRecallDiscounts);
  btReCalc = MakeButton(this, QStringLiteral("btReCalc"), QStringLiteral("Επανυπολογισμός"));
  btReCalc->setAutoDefault(false);
  buttons->addWidget(btReCalc);
  buttons->addStretch();
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setAutoDefault(false);
  buttons->addWidget(btOK);
  layout->addLayout(buttons);

  Connect(btSOfferShow, &QPushButton::clicked, this, [this] { ShowOffersView(this, db_); });
  Connect(btDiscountsDetails, &QPushButton::clicked, this, [this] { ShowDiscountsBreakdown(this); });
  // QComboBox emits activated only for a choice by the user, even when the same entry is picked
  // again. Picking the current operator thus repeats its step, while setCurrentIndex in showModel
  // does not start one.
  Connect(cbxtourOper, &QComboBox::activated, this, [this] { cbxtourOperSelect(); });
  Connect(dtpArrival, &QDateEdit::dateChanged, this, [this] { dtpArrivalChange(); });
  Connect(edDays, &QSpinBox::valueChanged, this, [this] { edDaysChange(); });
  Connect(dtpDeparture, &QDateEdit::dateChanged, this, [this] { dtpDepartureChange(); });
  Connect(dblcbRoomType, &QComboBox::activated, this, [this] { dblcbRoomTypeSelect(); });
  // Persons and children go into the model at once, but nothing is redrawn; the figures on screen
  // wait for the next step that ends in showModel.
  Connect(edPax, &QSpinBox::valueChanged, this, [this](int n) { model_.setPax(n); });
  Connect(edInf, &QSpinBox::valueChanged, this, [this](int n) { model_.setInf(n); });
  Connect(cbxFood, &QComboBox::activated, this, [this] { cbxFoodSelect(); });
  Connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  Connect(btNREF, &QPushButton::clicked, this, [this] { btNREFClick(); });
  Connect(txtNREFClear, &QToolButton::clicked, this, [this] { txtNREFClearClick(); });
  Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // textEdited reports typing and not setText, so filling the box from code does not count as a
  // new earlier price.
  Connect(edPreUpgradePrice, &QLineEdit::textEdited, this, [this] { edPreUpgradePriceChange(); });
  Connect(btRecallDiscounts, &QPushButton::clicked, this, [this] { btRecallDiscountsClick(); });
  Connect(btReCalc, &QPushButton::clicked, this, [this] { btReCalcClick(); });
  // The dialog closes only if the typed amounts pass AmountsValid; otherwise it stays open with
  // the entries as typed.
  Connect(btOK, &QPushButton::clicked, this, [this] {
    if (AmountsValid(this)) accept();
  });
}

// Touches the model alone. The controls get these values in FormShow, so this has to be called
// before the dialog is shown.
void TfrmBookingPrice::SetData(const QDate& arrival, const QDate& departure, int board, int roomTypeId) {
  model_.SetData(arrival, departure, board, roomTypeId);
}

// The model goes first because it supplies the operator and room type lists. The combos must be
// filled before showModel, which selects entries in them. The earlier price is written separately,
// as showModel leaves that box alone.
void TfrmBookingPrice::FormShow() {
  model_.FormShow();
  {
    const QSignalBlocker a(cbxtourOper), b(dblcbRoomType);
    cbxtourOper->clear();
    // Operators are known by their position in this list, the number that tourOperItem and
    // cbxTourOperSelect exchange with the combo. Room types carry their room_type_id as key
    // instead, so their order does not matter.
    for (const TTourOper& t : model_.hotelTourOpers()) cbxtourOper->addItem(t.display_name);
    QList<TLookupEntry> types;
    for (const TRoomType& t : model_.roomTypes()) types << TLookupEntry{t.room_type_id, t.room_type_name};
    dblcbRoomType->setEntries(types);
  }
  showModel();
  ShowAmount(edPreUpgradePrice, model_.PreUpgradePrice);
}

// Undoes what a session may have left behind: the five controls that showModel can disable are
// enabled again, and the earlier price and its difference are emptied.
void TfrmBookingPrice::FormClose() {
  model_.FormClose();
  const QSignalBlocker f(cbxFood);
  cbxFood->setCurrentIndex(0);
  for (QWidget* w : std::initializer_list<QWidget*>{dblcbRoomType, dtpArrival, dtpDeparture, edDays, cbxFood})
    w->setEnabled(true);
  edPreUpgradePrice->clear();
  edDifference->clear();
}

// Operator, stay, room type and board are not read here, because their own handlers have already
// put them in the model.
bool TfrmBookingPrice::readInputs(bool withAmounts) {
  model_.setPax(edPax->value());
  model_.setInf(edInf->value());
  for (int p = 1; p <= PricingPeriods; ++p) model_.setNrefDiscount(p, nref_[p]->value());
  model_.setFoodNref(cbNREF->isChecked());
  model_.setOffersDisabled(cbOffersDisable->isChecked());
  if (!withAmounts) return true;
  // Checked before the first amount is stored, so a refused entry leaves the model's period days,
  // rates and board price as they were. The persons, NREF and check box values above have been
  // taken over by then.
  if (!AmountsValid(this)) return false;
  for (int p = 1; p <= PricingPeriods; ++p) {
    model_.setPeriodDays(p, days_[p]->value());
    model_.setPeriodRate(p, rates_[p]->amount());
  }
  model_.setFoodRate(edFoodRate->amount());
  return true;
}

void TfrmBookingPrice::showStay() {
  // The three edits depend on each other. Unblocked, setting the arrival would call
  // dtpArrivalChange, which calls showStay again while the nights and departure boxes still hold
  // old values.
  const QSignalBlocker a(dtpArrival), n(edDays), d(dtpDeparture);
  dtpArrival->setDate(model_.stay().arrival());
  edDays->setValue(model_.stay().nights());
  dtpDeparture->setDate(model_.stay().departure());
}

void TfrmBookingPrice::showModel() {
  // The blockers must last until the method returns. As plain locals in the loops they would be
  // destroyed, and the signals released, at the end of each pass; the vector keeps them alive. The
  // three stay edits are missing from the list because showStay blocks them itself.
  std::vector<std::unique_ptr<QSignalBlocker>> quiet;
  for (QObject* o : std::initializer_list<QObject*>{cbxtourOper, dblcbRoomType, edPax, edInf, cbxFood, edFoodRate,
                                                    cbNREF, cbOffersDisable, CalcEdit1})
    quiet.push_back(std::make_unique<QSignalBlocker>(o));
  for (int p = 1; p <= PricingPeriods; ++p)
    for (QObject* o : std::initializer_list<QObject*>{days_[p], rates_[p], nref_[p]})
      quiet.push_back(std::make_unique<QSignalBlocker>(o));

  showStay();
  cbxtourOper->setCurrentIndex(model_.tourOperItem());
  dblcbRoomType->setKeyValue(model_.roomTypeId());
  cbxFood->setCurrentIndex(model_.board());
  edPax->setValue(model_.pax());
  edInf->setValue(model_.inf());
  for (int p = 1; p <= PricingPeriods; ++p) {
    days_[p]->setValue(model_.periodDays(p));
    ShowAmount(rates_[p], model_.periodRate(p));
    nref_[p]->setValue(model_.nrefDiscount(p));
  }
  // Board days show only beside a board price.
  ShowAmount(edFoodRate, model_.foodRate());
  edFoodDays->setText(model_.foodRate().isZero() ? QString() : QString::number(model_.foodDays()));
  cbNREF->setChecked(model_.foodNref());
  cbOffersDisable->setChecked(model_.offersDisabled());

  // Without results all the total boxes are blank. With them, an accommodation or grand total of 0
  // is still printed with two decimals, whereas a board total of 0 leaves its box empty.
  const bool shown = model_.ResultsShown();
  edAccomTotal->setText(shown ? Amount(model_.AccomTotal()) : QString());
  edFoodTotal->setText(shown && !model_.FoodTotal().isZero() ? Amount(model_.FoodTotal()) : QString());
  edGrandTotal->setText(shown ? Amount(model_.GrandTotal()) : QString());
  ShowAmount(CalcEdit1, shown ? model_.GrandTotal() : Money());
  edDifference->setText(model_.DifferenceShown() ? Amount(model_.Difference()) : QString());

  // cbxFood is switched with the stay and not with the board controls below. When those are
  // disabled for the chosen board, the list itself can thus still be used to pick another one.
  const bool stayOpen = model_.StayEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{dblcbRoomType, dtpArrival, dtpDeparture, edDays, cbxFood})
    w->setEnabled(stayOpen);
  const bool withBoard = model_.BoardControlsEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{lbFood, lbFoodDays, edFoodDays, edFoodRate, cbNREF})
    w->setEnabled(withBoard);
}

// If an amount is refused, neither the step nor the redraw happens, so the faulty text stays in
// its box to be corrected.
void TfrmBookingPrice::runStep(bool withAmounts, const std::function<void()>& step) {
  if (!readInputs(withAmounts)) return;
  step();
  showModel();
}

// Passing false leaves typed days and rates unread, and showModel then overwrites them with the
// model's values. The same holds for the room type, board and recall handlers.
void TfrmBookingPrice::cbxtourOperSelect() {
  runStep(false, [this] { model_.cbxTourOperSelect(cbxtourOper->currentIndex()); });
}

// Changing the stay does not go through runStep: the dates and nights are brought into line, but
// prices and totals on screen stay until a later step.
void TfrmBookingPrice::dtpArrivalChange() {
  model_.setArrival(dtpArrival->date());
  showStay();
}

void TfrmBookingPrice::edDaysChange() {
  model_.setNights(edDays->value());
  showStay();
}

void TfrmBookingPrice::dtpDepartureChange() {
  model_.setDeparture(dtpDeparture->date());
  showStay();
}

void TfrmBookingPrice::dblcbRoomTypeSelect() {
  // No selected entry means no key, and then the whole step is skipped instead of running with an
  // invented room type.
  const std::optional<int> key = dblcbRoomType->keyValue();
  if (key) runStep(false, [this, key] { model_.dblcbRoomTypeSelect(*key); });
}

void TfrmBookingPrice::cbxFoodSelect() {
  // A combo without a selection reports -1, which is raised to 0 so that the model gets a valid
  // board number.
  runStep(false, [this] { model_.cbxFoodSelect(std::max(cbxFood->currentIndex(), 0)); });
}

void TfrmBookingPrice::btRecallDiscountsClick() {
  runStep(false, [this] { model_.btRecallDiscountsClick(); });
}

// Passing true stores the typed days and rates before the step. The two NREF handlers need this as
// well, since the redraw would otherwise replace fresh entries with the model's older values.
void TfrmBookingPrice::btReCalcClick() {
  runStep(true, [this] { model_.btReCalcClick(); });
}

void TfrmBookingPrice::btNREFClick() {
  runStep(true, [this] { model_.btNREFClick(); });
}

void TfrmBookingPrice::txtNREFClearClick() {
  runStep(true, [this] { model_.txtNREFClearClick(); });
}

// Works on the model's current state without reading the controls. The box is written only for a
// price above 0, so otherwise its present content remains.
void TfrmBookingPrice::Button1Click() {
  model_.Button1Click();
  if (model_.PreUpgradePrice > Money()) edPreUpgradePrice->setValue(model_.PreUpgradePrice);
}

// The difference on screen belonged to the previous price, so it is removed at once. It returns
// with the next showModel if the model then says it may be shown.
void TfrmBookingPrice::edPreUpgradePriceChange() {
  edDifference->clear();
  model_.setPreUpgradePrice(edPreUpgradePrice->amount());
}

void TfrmBookingPrice::SpeedButton1Click() {
  // Turns the button's place inside the dialog into a screen position by adding the dialog's own.
  // With the dialog at (200, 100) and the button at (90, 240), the legend opens at (325, 370).
  const QPoint at = SpeedButton1->mapTo(this, QPoint(0, 0));
  OpenBoardLegend(this, QPoint(x() + at.x() + 35, y() + at.y() + 30));
}

// Both setters must precede ShowModal, because FormShow reads what they store. The dialog lives on
// the stack and its model is read after the modal loop ends, before the dialog is destroyed.
TBookingPriceResult OpenBookingPrice(DbConnection& db, QWidget* owner, const TBookingPriceRequest& request) {
  TfrmBookingPrice w(db, owner);
  w.SetData(request.Arrival, request.Departure, request.Board, request.RoomTypeId);
  w.SetPreUpgradePrice(request.PreUpgradePrice);
  const int result = ShowModal(w);
  return BookingPriceResult(w.Model(), result == QDialog::Accepted);
}
