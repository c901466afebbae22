/*
 * Takes the details of one booking, lets the user choose board, price set, days and head counts,
 * and stores the result as a board period. SetData has to come before the dialog is shown, because
 * FormShow fills the fields from booking_. Choosing a board or price set loads the unit prices,
 * which lead through CalcFoodTotal to the day charge and then to the total. A day charge typed by
 * hand enters that chain at its last step. Changed tells the caller whether something was stored,
 * also when that is found out only on closing.
 */
#include "housekeeping/frmBookingsFoodNew.h"

#include "common/Board.h"
#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetMoneyEdit.h"
#include "masterdata/OpenBoardLegend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Upper limit given to the three money fields: adult price, child price and day charge.
const Money MaxBoardPrice = Money::fromInt(999);
}

TfrmBookingsFoodNew::TfrmBookingsFoodNew(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsFoodNew"));
  setWindowTitle(QStringLiteral("Εισαγωγή διατροφής"));
  auto* main = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(MakeLabel(this, {}, QStringLiteral("Αριθμός Κράτησης : ")));
  lbBookingNumber = MakeLabel(this, QStringLiteral("lbBookingNumber"), {}, true);
  head->addWidget(lbBookingNumber);
  head->addSpacing(20);
  head->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο")));
  lbRoomTypeName = MakeLabel(this, QStringLiteral("lbRoomTypeName"), {}, true);
  head->addWidget(lbRoomTypeName);
  head->addStretch();
  main->addLayout(head);

  auto* grid = new QGridLayout;
  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"));
  dtpArrival->setReadOnly(true);
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"));
  dtpDeparture->setReadOnly(true);
  QStringList codes;
  // Boards are numbered from 1 and the combo box from 0, so index + 1 is the board number wherever
  // cbxFood is read.
  for (int b = 1; b <= FoodBoardCount; ++b) codes << BoardCode(b);
  cbxFood = MakeComboBox(this, QStringLiteral("cbxFood"), codes);
  SpeedButton1 =
      MakeToolButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Δ"), QStringLiteral("Κατηγορίες φαγητού"));
  cbxFoodSet = MakeComboBox(this, QStringLiteral("cbxFoodSet"));
  cbxFoodSet->setMinimumWidth(160);
  edPax = MakeSpinEdit(this, QStringLiteral("edPax"), 1, 6, 1);
  edInf = MakeSpinEdit(this, QStringLiteral("edInf"), 0, 4);
  dtpFromDate = MakeDateEdit(this, QStringLiteral("dtpFromDate"));
  ReadWhenTypedWhole(dtpFromDate);  // a first day outside the stay is moved into it
  // The range of one day is a placeholder: ShowDays sets the real maximum from the stay.
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), 1, 1, 1);
  edFoodAdult = MakeMoneyEdit(this, QStringLiteral("edFoodAdult"), Money(), MaxBoardPrice);
  edFoodChild = MakeMoneyEdit(this, QStringLiteral("edFoodChild"), Money(), MaxBoardPrice);
  edFoodDayCharge = MakeMoneyEdit(this, QStringLiteral("edFoodDayCharge"), Money(), MaxBoardPrice);
  edFoodTotal = MakeReadOnlyEdit(this, QStringLiteral("edFoodTotal"),
                                 TReadOnlyEditLook{.minimumWidth = 90, .rightAligned = true});
  for (QLineEdit* e : {static_cast<QLineEdit*>(edFoodAdult), static_cast<QLineEdit*>(edFoodChild),
                       static_cast<QLineEdit*>(edFoodDayCharge)})
    e->setAlignment(Qt::AlignRight);

  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Άφιξη"), dtpArrival);
  PlaceUnderCaption(*grid, 0, 1, QStringLiteral("Αναχώρηση"), dtpDeparture);
  auto* food = new QHBoxLayout;
  food->setContentsMargins(0, 0, 0, 0);
  food->addWidget(cbxFood, 1);
  food->addWidget(SpeedButton1);
  auto* foodBox = new QWidget(this);
  foodBox->setLayout(food);
  PlaceUnderCaption(*grid, 0, 2, QStringLiteral("Διατροφή"), foodBox);
  PlaceUnderCaption(*grid, 0, 3, QStringLiteral("Σέτ τιμών διατροφής"), cbxFoodSet, 2);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Από"), dtpFromDate);
  PlaceUnderCaption(*grid, 2, 1, QStringLiteral("Ημέρες"), edDays);
  PlaceUnderCaption(*grid, 2, 2, QStringLiteral("Άτομα"), edPax);
  PlaceUnderCaption(*grid, 2, 3, QStringLiteral("Παιδιά"), edInf);
  PlaceUnderCaption(*grid, 4, 0, QStringLiteral("Τιμή Ενλ"), edFoodAdult);
  PlaceUnderCaption(*grid, 4, 1, QStringLiteral("Τιμή Πδ"), edFoodChild);
  PlaceUnderCaption(*grid, 4, 2, QStringLiteral("Ημέρα"), edFoodDayCharge);
  PlaceUnderCaption(*grid, 4, 3, QStringLiteral("Σύνολο"), edFoodTotal);
  main->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btOK = AddButton(*buttons, this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  main->addLayout(buttons);

  // The activated signal comes from the user's choice and not from setCurrentIndex, so filling the
  // boxes in code does not load prices.
  Connect(cbxFood, &QComboBox::activated, this, [this] { SetBoardPrices(cbxFoodSet->currentIndex() + 1); });
  Connect(cbxFoodSet, &QComboBox::activated, this, [this] { SetBoardPrices(cbxFoodSet->currentIndex() + 1); });
  // Unlike activated, valueChanged also fires when code sets a value, so FormShow and ShowDays
  // have to block these boxes while they fill them.
  for (QSpinBox* s : {edPax, edInf, edDays}) Connect(s, &QSpinBox::valueChanged, this, [this] { CalcFoodTotal(); });
  for (TMoneyEdit* e : {edFoodAdult, edFoodChild})
    Connect(e, &QLineEdit::textEdited, this, [this] { CalcFoodTotal(); });
  // The textEdited signal fires for typing, not for text set in code. CalcFoodTotal can therefore
  // write the day charge without coming back through edFoodDayChargeChange.
  Connect(edFoodDayCharge, &QLineEdit::textEdited, this, [this] { edFoodDayChargeChange(); });
  Connect(dtpFromDate, &QDateEdit::dateChanged, this, [this] { dtpFromDateChange(); });
  Connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// Clears Changed as well, so a dialog given another booking does not report the previous one's
// save.
void TfrmBookingsFoodNew::SetData(const TBoardPeriodBooking& booking) {
  booking_ = booking;
  Changed = false;
}

void TfrmBookingsFoodNew::FormShow() {
  // Without the blockers each value set below would run CalcFoodTotal on a half-filled form. The
  // single calculation comes from SetBoardPrices further down.
  const QSignalBlocker b1(cbxFood), b2(cbxFoodSet), b3(edPax), b4(edInf), b5(edDays);
  cbxFood->setCurrentIndex(0);  // BB
  lbRoomTypeName->setText(booking_.RoomNumber);
  lbBookingNumber->setText(booking_.BookingNumber);
  dtpArrival->setDate(booking_.Arrival);
  dtpDeparture->setDate(booking_.Departure);
  // ShowDays blocks edDays too. Blockers nest, and the inner one restores the blocked state it
  // found, so edDays stays blocked until FormShow ends.
  ShowDays(BoardDaysOfStay(booking_.Arrival, booking_.Departure));
  edPax->setValue(booking_.Pax);
  edInf->setValue(booking_.Inf);
  cbxFoodSet->clear();
  for (int s = 1; s <= FoodSetCount; ++s) cbxFoodSet->addItem(FoodSetNames[s]);
  // DefaultFoodSet counts from 1: 2 selects index 1 when there are at least two sets. A value
  // outside 1 to FoodSetCount selects the first set.
  cbxFoodSet->setCurrentIndex(DefaultFoodSet >= 1 && DefaultFoodSet <= FoodSetCount ? DefaultFoodSet - 1 : 0);
  SetBoardPrices(cbxFoodSet->currentIndex() + 1);
  cbxFood->setFocus();  // the dates of the stay only inform
}

// Both boxes are blocked because dtpFromDateChange calls this itself: setting the corrected date
// would otherwise start the handler again. The total is not refreshed here, so the caller has to
// do it.
void TfrmBookingsFoodNew::ShowDays(const TBoardDays& days) {
  const QSignalBlocker b1(dtpFromDate), b2(edDays);
  dtpFromDate->setDate(days.From);
  // The maximum goes first, since a spin box cuts a value to its range: with the maximum still at
  // 1, a stay of 7 days would show as 1.
  edDays->setMaximum(days.MaxDays);
  edDays->setValue(days.Days);
}

void TfrmBookingsFoodNew::SetBoardPrices(int foodSet) {
  const auto prices = BoardDayPrices(cbxFood->currentIndex() + 1, foodSet);
  // A board and set without prices leave the prices, the day charge and the total as they were.
  if (!prices) return;
  adultDayPrice_ = prices->Adult;
  childDayPrice_ = prices->Child;
  // Prices typed by hand are replaced here whenever a board or a price set is chosen.
  edFoodAdult->setValue(adultDayPrice_);
  edFoodChild->setValue(childDayPrice_);
  CalcFoodTotal();
}

void TfrmBookingsFoodNew::ShowTotal(Money dayCharge) {
  edFoodTotal->setText(FormatFloat(QStringLiteral("0.00"), BoardTotal(dayCharge, edDays->value())));
}

// Works out the day charge from the head counts and the two unit prices and writes it over the
// field. A day charge typed by hand therefore lasts until the head counts, the days, a unit price,
// the board, the price set or the first day change.
void TfrmBookingsFoodNew::CalcFoodTotal() {
  const Money dayCharge = BoardDayCharge(edPax->value(), edInf->value(), edFoodAdult->amount(), edFoodChild->amount());
  edFoodDayCharge->setValue(dayCharge);
  ShowTotal(dayCharge);
}

// Takes the typed charge as it is and leaves the unit prices alone, so the three fields need not
// agree afterwards.
void TfrmBookingsFoodNew::edFoodDayChargeChange() { ShowTotal(edFoodDayCharge->amount()); }

void TfrmBookingsFoodNew::dtpFromDateChange() {
  // The date is checked against the stay, and the first day and the longest period are shown again
  // from the answer. With the day box blocked meanwhile, the total has to be worked out by the
  // call below.
  ShowDays(BoardDaysFrom(booking_.Arrival, booking_.Departure, dtpFromDate->date()));
  CalcFoodTotal();
}

void TfrmBookingsFoodNew::SpeedButton1Click() {
  OpenBoardLegend(this, mapToGlobal(SpeedButton1->pos() + QPoint(30, 35)));
}

void TfrmBookingsFoodNew::btOKClick() {
  // An amount that does not pass keeps the dialog open with nothing stored.
  if (!AmountsValid(this)) return;
  TBoard b;
  b.booking_id = booking_.BookingId;
  b.from_date = dtpFromDate->date();
  // First day plus number of days: from 05/07 for 3 days gives 08/07, the day after the third day.
  b.to_date = b.from_date.addDays(edDays->value());
  b.food_type = BoardCode(cbxFood->currentIndex() + 1);
  b.pax = edPax->value();
  b.inf = edInf->value();
  // The day charge is stored as the field shows it, typed or calculated. The unit prices and the
  // total are not put into the record.
  b.day_charge = edFoodDayCharge->amount();
  SaveBoardPeriod(db_, b, doubt_, ShowMessage);
  // Reached once SaveBoardPeriod has returned. The accept below goes through done(), where a store
  // still in doubt is dealt with before the dialog closes.
  Changed = true;
  accept();
}

bool OpenBookingsFoodNew(QWidget* owner, DbConnection& db, const TBoardPeriodBooking& booking) {
  TfrmBookingsFoodNew d(db, owner);
  d.SetData(booking);
  ShowModal(d);
  return d.Changed;
}

// Returns false for a booking that cannot be read or is not checked in, without opening the
// dialog; to the caller this looks the same as a dialog closed without saving.
bool OpenBookingsFoodNewOfBooking(QWidget* owner, DbConnection& db, int bookingId) {
  TBooking b;
  if (!ReadRecordByKey(db, BookingTable(), bookingId, b) || b.booking_status != bsCheckedIn) return false;
  return OpenBookingsFoodNew(owner, db,
                             {b.booking_id, b.booking_number, b.room_number, b.arrival, b.departure, b.pax, b.inf});
}

void TfrmBookingsFoodNew::done(int result) {
  // An empty answer keeps the dialog open. Otherwise the answer and not the requested result
  // closes it, so a cancel can still end as Accepted.
  const auto out = DoubtWayOut(db_, doubt_, result);
  if (!out) return;
  // A period found stored on the way out changed the booking's board as an OK does.
  if (*out == Accepted) Changed = true;
  TFormDialog::done(*out);
}
