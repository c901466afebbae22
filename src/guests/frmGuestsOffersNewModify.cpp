/*
 * Builds the offer editor and carries an offer between its controls, the costing dialog and the
 * database. FormShow fills the controls either with defaults or with the record SetData stored, so
 * SetData has to come before the showing. btCalcClick sends CostingInput to the opener,
 * TakeCosting spreads the answer over the price rows, and btRecalcClick turns the rows into the
 * amounts shown. Offer gathers the controls into a record, which btInsertModifyClick saves. The
 * steps share modifyMode_, costed_ and tourOperId_, while settingDates_ keeps the linked date
 * fields from answering each other.
 */
#include "guests/frmGuestsOffersNewModify.h"

#include "common/Board.h"
#include "common/CodeSets.h"
#include "common/NumberFormat.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "masterdata/OpenBoardLegend.h"
#include "platform/core/Dates.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The items keep the order of BoardCodes because the combo's index stands for the board: FormShow
// sets it from BoardIndex and Offer turns it back with BoardCode. Sorting the list differently
// would save another board than the one shown.
QStringList BoardItems() {
  QStringList items;
  for (const auto code : BoardCodes) items << QString::fromLatin1(code.data(), qsizetype(code.size()));
  return items;
}
// Gives the three night prices and the board price the same limits, Money() and 999.
TMoneyEdit* PriceEdit(QWidget* parent, const QString& name) {
  return MakeMoneyEdit(parent, name, Money(), Money::fromInt(999));
}
// The pattern shows a zero amount as digits with two decimals, not as blank; btRecalcClick blanks
// the board amount itself.
QString AmountText(const Money& m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }
}  // namespace

// The handlers are connected last, after the controls have their starting values, so building the
// form sets off none of them.
TfrmGuestsOffersNewModify::TfrmGuestsOffersNewModify(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmGuestsOffersNewModify"));
  setWindowTitle(QStringLiteral("Προσφορά πελάτη"));
  const TRecordTable<TGuestOffer>& table = GuestOfferTable();
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);

  dtpOfferDate = MakeDateEdit(this, QStringLiteral("dtpOfferDate"), QStringLiteral("dd-MM-yyyy"));
  edName = MakeTextEdit(this, QStringLiteral("edName"), table, QStringLiteral("guest_name"), 40, TLetters::Capitals);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Ημερ. Προσφοράς"), dtpOfferDate);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Όνομα"), edName, 3);

  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"), QStringLiteral("dd-MM-yyyy"));
  ReadWhenTypedWhole(dtpArrival);
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"), QStringLiteral("dd-MM-yyyy"));
  ReadWhenTypedWhole(dtpDeparture);
  // The minimum of 1 agrees with DepartureChanged, which keeps the departure at least one day
  // after the arrival.
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), 1, 999, 7);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Άφιξη"), dtpArrival);
  PlaceUnderCaption(*grid, 2, 1, QStringLiteral("Αναχώρηση"), dtpDeparture);
  PlaceUnderCaption(*grid, 2, 2, QStringLiteral("Ημέρες"), edDays);

  dblcbRoomType = MakeLookupCombo(this, QStringLiteral("dblcbRoomType"));
  dblcbRoomType->setMinimumContentsLength(18);
  edRoomNumber =
      MakeTextEdit(this, QStringLiteral("edRoomNumber"), table, QStringLiteral("room_number"), 8, TLetters::Capitals);
  cbxFood = MakeComboBox(this, QStringLiteral("cbxFood"), BoardItems());
  SpeedButton1 = MakeToolButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Δ"));
  PlaceUnderCaption(*grid, 4, 0, QStringLiteral("Τύπος Δωματίου"), dblcbRoomType);
  PlaceUnderCaption(*grid, 4, 1, QStringLiteral("Δωμάτιο"), edRoomNumber);
  PlaceUnderCaption(*grid, 4, 2, QStringLiteral("Διατροφή"), cbxFood);
  // A captioned control takes two grid rows, so row 5 puts the button level with the controls
  // whose captions stand in row 4.
  grid->addWidget(SpeedButton1, 5, 3, Qt::AlignLeft);

  cbAC = MakeCheckBox(this, QStringLiteral("cbAC"), QStringLiteral("A/C"));
  cbAC->setChecked(true);
  cbSafeBox = MakeCheckBox(this, QStringLiteral("cbSafeBox"), QStringLiteral("Safe Box"));
  cbSafeBox->setChecked(true);
  grid->addWidget(cbAC, 6, 0);
  grid->addWidget(cbSafeBox, 6, 1);

  auto* stay = new QGroupBox(QStringLiteral("ΔΙΑΜΟΝΗ"), this);
  auto* stayGrid = new QGridLayout(stay);
  stayGrid->addWidget(new QLabel(QStringLiteral("Ημέρες"), stay), 0, 0);
  stayGrid->addWidget(new QLabel(QStringLiteral("Τιμή"), stay), 0, 1);
  // k counts from 0 while names, captions and rows count from 1: k = 0 makes edDays1 and edRate1
  // in row 1, below the headings in row 0.
  for (int k = 0; k < GuestOfferPeriods; ++k) {
    edDaysN[size_t(k)] = MakeBlankZeroSpinEdit(stay, QStringLiteral("edDays%1").arg(k + 1), 0, 999);
    SetFieldCaption(edDaysN[size_t(k)], QStringLiteral("Ημέρες διαμονής %1").arg(k + 1));
    edRateN[size_t(k)] = PriceEdit(stay, QStringLiteral("edRate%1").arg(k + 1));
    edRateN[size_t(k)]->setCaption(QStringLiteral("Τιμή διαμονής %1").arg(k + 1));
    stayGrid->addWidget(edDaysN[size_t(k)], k + 1, 0);
    stayGrid->addWidget(edRateN[size_t(k)], k + 1, 1);
  }
  auto* board = new QGroupBox(QStringLiteral("ΔΙΑΤΡΟΦΗ"), this);
  auto* boardGrid = new QGridLayout(board);
  edFoodDays = MakeBlankZeroSpinEdit(board, QStringLiteral("edFoodDays"), 0, 999);
  edFoodRate = PriceEdit(board, QStringLiteral("edFoodRate"));
  edFoodRate->setCaption(QStringLiteral("Τιμή διατροφής"));
  PlaceUnderCaption(*boardGrid, 0, 0, QStringLiteral("Ημέρες"), edFoodDays);
  PlaceUnderCaption(*boardGrid, 0, 1, QStringLiteral("Τιμή"), edFoodRate);
  auto* amounts = new QGridLayout();
  // These three only display what btRecalcClick works out; Offer never reads them back.
  edAccommPrice = MakeReadOnlyEdit(this, QStringLiteral("edAccommPrice"), {.rightAligned = true});
  edFoodPrice = MakeReadOnlyEdit(this, QStringLiteral("edFoodPrice"), {.rightAligned = true});
  edTotalPrice = MakeReadOnlyEdit(this, QStringLiteral("edTotalPrice"), {.rightAligned = true});
  PlaceUnderCaption(*amounts, 0, 0, QStringLiteral("Διαμονή"), edAccommPrice);
  PlaceUnderCaption(*amounts, 2, 0, QStringLiteral("Διατροφή"), edFoodPrice);
  PlaceUnderCaption(*amounts, 4, 0, QStringLiteral("Σύνολο"), edTotalPrice);
  auto* prices = new QHBoxLayout();
  prices->addWidget(stay);
  prices->addWidget(board, 0, Qt::AlignTop);
  prices->addLayout(amounts);
  layout->addLayout(prices);

  auto* contact = new QGridLayout();
  edEmail = MakeTextEdit(this, QStringLiteral("edEmail"), table, QStringLiteral("email"), 40);
  edPhone = MakeTextEdit(this, QStringLiteral("edPhone"), table, QStringLiteral("phone"), 20);
  edNote = MakeTextEdit(this, QStringLiteral("edNote"), table, QStringLiteral("note"), 80, TLetters::Capitals);
  PlaceUnderCaption(*contact, 0, 0, QStringLiteral("e-mail"), edEmail);
  PlaceUnderCaption(*contact, 0, 1, QStringLiteral("Τηλέφωνο"), edPhone);
  PlaceUnderCaption(*contact, 2, 0, QStringLiteral("Σημείωση"), edNote, 2);
  layout->addLayout(contact);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  btCalc = AddButton(*buttons, this, QStringLiteral("btCalc"), QStringLiteral("Κόστος"));
  // As the default button it takes an Enter typed in a field, which thus asks for the costing and
  // does not save.
  btCalc->setDefault(true);
  btCalc->setEnabled(false);
  btRecalc = AddButton(*buttons, this, QStringLiteral("btRecalc"), QStringLiteral("Επανυπολογισμός"));
  btInsertModify = AddButton(*buttons, this, QStringLiteral("btInsertModify"), QStringLiteral("Εισαγωγή"));
  layout->addLayout(buttons);

  // Arrival and days decide the departure, and the departure decides the days. Each handler
  // therefore changes a field that would call the other one, which settingDates_ prevents.
  Connect(dtpArrival, &QDateEdit::dateChanged, this, [this] { ArrivalOrDaysChanged(); });
  Connect(edDays, &QSpinBox::valueChanged, this, [this] { ArrivalOrDaysChanged(); });
  Connect(dtpDeparture, &QDateEdit::dateChanged, this, [this] { DepartureChanged(); });
  Connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { OpenBoardLegend(this, SpeedButton1->mapToGlobal(QPoint(SpeedButton1->width(), 0))); });
  Connect(btCalc, &QPushButton::clicked, this, [this] { btCalcClick(); });
  Connect(btRecalc, &QPushButton::clicked, this, [this] { btRecalcClick(); });
  // The dialog ends only after a save; when btInsertModifyClick refuses, it stays open with
  // everything typed.
  Connect(btInsertModify, &QPushButton::clicked, this, [this] {
    if (btInsertModifyClick()) accept();
  });
}

// Stores the record and the mode only; the controls follow in FormShow. FormClose drops the mode,
// so this is needed before each showing that changes an offer.
void TfrmGuestsOffersNewModify::SetData(const TGuestOffer& offer) {
  offer_ = offer;
  modifyMode_ = true;
}

void TfrmGuestsOffersNewModify::SetCostingOpener(TGuestOfferCostingOpener opener) {
  costingOpener_ = std::move(opener);
  // Tests the member, since the parameter has just been moved from.
  btCalc->setEnabled(bool(costingOpener_));
}

void TfrmGuestsOffersNewModify::FormShow() {
  // Read anew at each showing and before a type is selected below, as the selection is made among
  // these entries. The order by rank makes selectFirst take the first ranked type for a new offer.
  dblcbRoomType->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM room_types ORDER BY rank, room_type_name;"),
                                       QStringLiteral("room_type_id"), QStringLiteral("room_type_name")));
  costed_ = modifyMode_;
  btInsertModify->setEnabled(costed_);
  EmptyPriceRows();
  edRoomNumber->clear();
  // Holds the date handlers off while fields are half loaded. Without it, setting the arrival
  // would at once move the departure by the days left over in edDays.
  settingDates_ = true;
  if (!modifyMode_) {
    offer_ = TGuestOffer();
    tourOperId_ = 0;
    btInsertModify->setText(QStringLiteral("Εισαγωγή"));
    dtpArrival->setDate(Today);
    edDays->setValue(7);
    cbxFood->setCurrentIndex(0);
    dblcbRoomType->selectFirst();
    dtpOfferDate->setDate(Today);
    // Set by hand because the handlers are held off; the 7 must stay equal to the value given to
    // edDays above.
    dtpDeparture->setDate(Today.addDays(7));
    settingDates_ = false;
    edName->setFocus();
    return;
  }
  const TGuestOffer& o = offer_;
  tourOperId_ = o.touroper_id;
  btInsertModify->setText(QStringLiteral("Αλλαγή"));
  dtpOfferDate->setDate(o.offer_date);
  edName->setText(o.guest_name);
  dtpArrival->setDate(o.arrival);
  dtpDeparture->setDate(o.departure);
  dblcbRoomType->setKeyValue(o.room_type_id);
  edRoomNumber->setText(o.room_number);
  // A negative index from BoardIndex becomes the first board, where the combo would otherwise have
  // nothing selected.
  cbxFood->setCurrentIndex(std::max(0, BoardIndex(o.food)));
  cbAC->setChecked(o.incl_ac);
  cbSafeBox->setChecked(o.incl_safe);
  edEmail->setText(o.email);
  edPhone->setText(o.phone);
  edNote->setText(o.note);
  const std::array<int, GuestOfferPeriods> days = {o.period_1_days, o.period_2_days, o.period_3_days};
  const std::array<Money, GuestOfferPeriods> rates = {o.period_1_rate, o.period_2_rate, o.period_3_rate};
  // A period of 0 days is unused: its row stays as EmptyPriceRows left it, and a rate stored with
  // it is not shown.
  for (size_t k = 0; k < days.size(); ++k)
    if (days[k] != 0) {
      edDaysN[k]->setValue(days[k]);
      edRateN[k]->setValue(rates[k]);
    }
  if (o.food_days != 0) {
    edFoodDays->setValue(o.food_days);
    edFoodRate->setValue(o.food_rate);
  }
  settingDates_ = false;
  // Must follow the release of settingDates_, or it would return at once. It sets edDays from the
  // loaded dates: 3 to 10 June gives 7.
  DepartureChanged();
  // The amounts shown are worked out from the rows just loaded, not taken from the record.
  btRecalcClick();
  edName->setFocus();
}

// Makes the next showing a new offer unless SetData is called again. The save has used the mode by
// then, as accept comes after it.
void TfrmGuestsOffersNewModify::FormClose() { modifyMode_ = false; }

// Clears rows and amounts together, so that a costing with one period does not leave the second
// and third of the previous one behind.
void TfrmGuestsOffersNewModify::EmptyPriceRows() {
  for (size_t k = 0; k < edDaysN.size(); ++k) {
    edDaysN[k]->setValue(0);
    edRateN[k]->clear();
  }
  edFoodDays->setValue(0);
  edFoodRate->clear();
  edAccommPrice->clear();
  edFoodPrice->clear();
  edTotalPrice->clear();
}

// An arrival of 28 June with 7 days sets the departure to 5 July; the flag keeps DepartureChanged
// from answering that change.
void TfrmGuestsOffersNewModify::ArrivalOrDaysChanged() {
  if (settingDates_) return;
  settingDates_ = true;
  dtpDeparture->setDate(dtpArrival->date().addDays(edDays->value()));
  settingDates_ = false;
}

// Keeps at least one night: with arrival on the 10th, a departure on the 8th becomes the 11th and
// the days become 1.
void TfrmGuestsOffersNewModify::DepartureChanged() {
  if (settingDates_) return;
  settingDates_ = true;
  const QDate arrival = dtpArrival->date();
  if (dtpDeparture->date() <= arrival) dtpDeparture->setDate(arrival.addDays(1));
  // Limited before the narrowing to int. A stay longer than the field's maximum of 999 shows 999,
  // while the departure, which is what the offer stores, keeps its date.
  edDays->setValue(int(std::min<qint64>(arrival.daysTo(dtpDeparture->date()), edDays->maximum())));
  settingDates_ = false;
}

TGuestOfferCostingInput TfrmGuestsOffersNewModify::CostingInput() const {
  return {dtpArrival->date(), dtpDeparture->date(), cbxFood->currentIndex(), dblcbRoomType->keyValue().value_or(0)};
}

// A costing that ends without results leaves the rows and tourOperId_ as they were, yet the save
// stays allowed.
void TfrmGuestsOffersNewModify::btCalcClick() {
  costed_ = true;
  btInsertModify->setEnabled(true);
  if (!costingOpener_) return;
  if (const std::optional<TGuestOfferCosting> costing = costingOpener_(this, CostingInput())) TakeCosting(*costing);
}

void TfrmGuestsOffersNewModify::TakeCosting(const TGuestOfferCosting& costing) {
  costed_ = true;
  btInsertModify->setEnabled(true);
  tourOperId_ = costing.PriceTourOperId;
  EmptyPriceRows();
  // The room number goes with the old prices, so one typed before the costing has to be typed
  // again.
  edRoomNumber->clear();
  const TGuestOfferPeriods p = GuestOfferPeriodsOf(costing, cbxFood->currentIndex());
  // Returns with the rows and amounts empty, but the operator is already taken over and the save
  // allowed.
  if (p.TooMany) {
    ShowMessage(TooManyPeriodsMessage);
    return;
  }
  // The first period is written even with 0 days, so its price still shows; later ones only when
  // they have days.
  for (size_t k = 0; k < p.Days.size(); ++k)
    if (k == 0 || p.Days[k] > 0) {
      edDaysN[k]->setValue(p.Days[k]);
      edRateN[k]->setValue(p.Rates[k]);
    }
  if (p.FoodDays > 0) {
    edFoodDays->setValue(p.FoodDays);
    edFoodRate->setValue(p.FoodRate);
  }
  btRecalcClick();
}

// Typing in the rows does not call this, so the amounts shown stay as they were until the button
// is pressed.
void TfrmGuestsOffersNewModify::btRecalcClick() {
  std::array<int, GuestOfferPeriods> days{};
  std::array<Money, GuestOfferPeriods> rates{};
  for (size_t k = 0; k < days.size(); ++k) {
    days[k] = edDaysN[k]->value();
    rates[k] = edRateN[k]->amount();
  }
  const TGuestOfferAmounts a = GuestOfferAmounts(days, rates, edFoodDays->value(), edFoodRate->amount());
  edAccommPrice->setText(AmountText(a.Accommodation));
  edFoodPrice->setText(a.Board.isZero() ? QString() : AmountText(a.Board));
  edTotalPrice->setText(AmountText(a.Total));
}

// A changed offer starts from the stored record, so fields without a control here keep their
// values; a new one starts blank.
TGuestOffer TfrmGuestsOffersNewModify::Offer() const {
  TGuestOffer o = modifyMode_ ? offer_ : TGuestOffer();
  o.touroper_id = tourOperId_;
  o.offer_date = dtpOfferDate->date();
  o.arrival = dtpArrival->date();
  o.departure = dtpDeparture->date();
  o.guest_name = edName->text();
  o.room_type_id = dblcbRoomType->keyValue().value_or(0);
  o.room_number = edRoomNumber->text().trimmed();
  o.food = BoardCode(cbxFood->currentIndex());
  o.period_1_days = edDaysN[0]->value();
  o.period_2_days = edDaysN[1]->value();
  o.period_3_days = edDaysN[2]->value();
  o.period_1_rate = edRateN[0]->amount();
  o.period_2_rate = edRateN[1]->amount();
  o.period_3_rate = edRateN[2]->amount();
  o.food_days = edFoodDays->value();
  o.food_rate = edFoodRate->amount();
  o.incl_safe = cbSafeBox->isChecked();
  o.incl_ac = cbAC->isChecked();
  // Trimmed before it is cut, so that leading blanks do not use up part of the 80 characters.
  o.email = edEmail->text().trimmed().left(80);
  o.phone = edPhone->text().trimmed().left(40);
  o.note = edNote->text().trimmed().left(160);
  // Comes after the days and rates are copied, since it works on the record. The saved totals thus
  // do not depend on a press of btRecalc.
  ComputeGuestOfferTotals(o);
  return o;
}

bool TfrmGuestsOffersNewModify::btInsertModifyClick() {
  // The button is disabled while costed_ is false; this check covers a direct call of the method.
  if (!costed_) {
    ShowMessage(QStringLiteral("Πατήστε πρώτα το κοστολόγιο!"));
    return false;
  }
  if (!AmountsValid(this)) return false;
  TGuestOffer o = Offer();
  // If the save throws, offer_ keeps its old value and the dialog does not end, as neither later
  // line is reached.
  SaveGuestOffer(db_, o);
  ShowMessage(modifyMode_ ? QStringLiteral("Επιτυχής διόρθωση!") : QStringLiteral("Επιτυχής εισαγωγή!"));
  offer_ = o;
  return true;
}
