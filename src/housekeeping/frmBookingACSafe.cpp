/*
 * Edits the air conditioning and safe-box rental of a booking, with the values and calculations
 * kept in model_ and the widgets as its mirror. A change in a connected control runs one cycle:
 * readControls copies the widgets into the model, a model handler works out what follows, and
 * showModel writes the result back with signals blocked. The caller uses SetData before showing
 * the dialog and GetData afterwards. OK reads the controls a last time before the model finishes.
 */
#include "housekeeping/frmBookingACSafe.h"

#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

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

namespace {
QString Amount(Money m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }

QLineEdit* AmountBox(QWidget* parent, const QString& name) {
  TReadOnlyEditLook look;
  look.fixedWidth = 90;
  look.rightAligned = true;
  // Amounts are results, so the Tab key passes over them.
  look.noFocus = true;
  return MakeReadOnlyEdit(parent, name, look);
}
}  // namespace

TfrmBookingACSafe::TfrmBookingACSafe(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingACSafe"));
  setWindowTitle(QStringLiteral("Κλίμα - Χρηματοκιβώτιο"));
  auto* main = new QVBoxLayout(this);

  auto* stay = new QGridLayout;
  txtRoomNumber = MakeReadOnlyEdit(this, QStringLiteral("txtRoomNumber"), 90);
  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"));
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"));
  // The stay is given by the caller; these two date boxes only display it, without arrows.
  for (QDateEdit* d : {dtpArrival, dtpDeparture}) {
    d->setMinimumWidth(100);
    d->setReadOnly(true);
    d->setButtonSymbols(QAbstractSpinBox::NoButtons);
  }
  edDays = MakeReadOnlyEdit(this, QStringLiteral("edDays"), 50);
  stay->addWidget(MakeLabel(this, {}, QStringLiteral("Δωμάτιο :"), true), 0, 0);
  stay->addWidget(txtRoomNumber, 0, 1);
  stay->addWidget(MakeLabel(this, {}, QStringLiteral("Άφιξη")), 0, 2);
  stay->addWidget(dtpArrival, 0, 3);
  stay->addWidget(MakeLabel(this, {}, QStringLiteral("Αναχώρηση")), 0, 4);
  stay->addWidget(dtpDeparture, 0, 5);
  stay->addWidget(MakeLabel(this, {}, QStringLiteral("Ημέρες")), 0, 6);
  stay->addWidget(edDays, 0, 7);
  main->addLayout(stay);

  // One row per rental: its box, its period, its days and its cost.
  auto group = [this, main](const QString& caption, const QString& box, const QString& from, const QString& to,
                            const QString& days, const QString& charge, QCheckBox*& cb, QDateEdit*& dtpFrom,
                            QDateEdit*& dtpTo, QSpinBox*& edDaysOf, QLineEdit*& edCharge, QList<QWidget*>& members) {
    // The check box names the group.
    auto* g = new QGroupBox(this);
    auto* l = new QGridLayout(g);
    // The widgets are returned through references to the class's pointers, so one lambda builds
    // both groups.
    cb = MakeCheckBox(g, box, caption);
    dtpFrom = MakeDateEdit(g, from);
    ReadWhenTypedWhole(dtpFrom);  // a start day moved lowers the days to fit the stay
    dtpTo = MakeDateEdit(g, to);
    // The range 1 to 1 is a placeholder; showModel sets the real upper limit from DaysMax before
    // it sets a value.
    edDaysOf = MakeSpinEdit(g, days, 1, 1, 1);
    // The days heard lower to what fits and show again: heard while typed, the number shown would
    // stand for one not typed ("9" shown as 8, then "81").
    ReadWhenTypedWhole(edDaysOf);
    edCharge = AmountBox(g, charge);
    QLabel* lFrom = MakeLabel(g, {}, QStringLiteral("Από"));
    QLabel* lTo = MakeLabel(g, {}, QStringLiteral("Έως"));
    QLabel* lDays = MakeFieldLabel(g, QStringLiteral("Ημέρες"), edDaysOf);
    QLabel* lCharge = MakeLabel(g, {}, QStringLiteral("Κόστος"));
    l->addWidget(cb, 0, 0, 1, 2);
    l->addWidget(lFrom, 1, 0);
    l->addWidget(dtpFrom, 1, 1);
    l->addWidget(lTo, 1, 2);
    l->addWidget(dtpTo, 1, 3);
    l->addWidget(lDays, 2, 0);
    l->addWidget(edDaysOf, 2, 1);
    l->addWidget(lCharge, 2, 2);
    l->addWidget(edCharge, 2, 3);
    // The check box is left out on purpose: showModel hides the members when the rental is off,
    // and the box must stay visible to turn it on again.
    members = {lFrom, dtpFrom, lTo, dtpTo, lDays, edDaysOf, lCharge, edCharge};
    main->addWidget(g);
    return l;
  };
  QGridLayout* ac = group(QStringLiteral("Κλιματισμός"), QStringLiteral("cbAC"), QStringLiteral("dtpACFrom"),
                          QStringLiteral("dtpACTo"), QStringLiteral("edACDays"), QStringLiteral("edACCharge"), cbAC,
                          dtpACFrom, dtpACTo, edACDays, edACCharge, acGroup_);
  // The position in this list is what the model keeps as LoseTimeIndex, so the items must stay in
  // HalfHourText order.
  QStringList hours;
  for (int i = 0; i < HalfHourCount; ++i) hours << HalfHourText(i);
  lbACLoseTime = MakeLabel(this, QStringLiteral("lbACLoseTime"), QStringLiteral("Ώρα"));
  cbxACLoseTime = MakeComboBox(this, QStringLiteral("cbxACLoseTime"), hours);
  lbAClosingDate = MakeLabel(this, QStringLiteral("lbAClosingDate"), {}, true);
  ac->addWidget(lbACLoseTime, 3, 0);
  ac->addWidget(cbxACLoseTime, 3, 1);
  ac->addWidget(lbAClosingDate, 3, 2, 1, 2);
  // The closing date follows the A/C box alone. The hour and its label stay out of the group
  // because they also depend on LoseTimeVisible.
  acGroup_ << lbAClosingDate;
  group(QStringLiteral("Χρηματοκιβώτιο"), QStringLiteral("cbSafe"), QStringLiteral("dtpSafeFrom"),
        QStringLiteral("dtpSafeTo"), QStringLiteral("edSafeDays"), QStringLiteral("edSafeCharge"), cbSafe, dtpSafeFrom,
        dtpSafeTo, edSafeDays, edSafeCharge, safeGroup_);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(MakeLabel(this, {}, QStringLiteral("Σύνολο"), true));
  edTotal = AmountBox(this, QStringLiteral("edTotal"));
  bottom->addWidget(edTotal);
  bottom->addStretch();
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  bottom->addWidget(btOK);
  main->addLayout(bottom);

  // Each handler runs on the model with what the controls hold, then the controls show it again.
  auto on = [this](auto* sender, auto signal, void (TACSafeModel::*handler)()) {
    // The handler is captured by value, as the connection outlives this constructor; sender and
    // signal are generic so that different widgets can share the helper.
    Connect(sender, signal, this, [this, handler] {
      readControls();
      (model_.*handler)();
      showModel();
    });
  };
  on(dtpACFrom, &QDateEdit::dateChanged, &TACSafeModel::ACFromChange);
  on(dtpSafeFrom, &QDateEdit::dateChanged, &TACSafeModel::SafeFromChange);
  // By the time the handler runs, readControls has already put the new number into ACDays, so the
  // model no longer holds the previous one.
  Connect(edACDays, &QSpinBox::valueChanged, this, [this](int v) {
    readControls();
    model_.ACDaysChange(v);
    showModel();
  });
  Connect(edSafeDays, &QSpinBox::valueChanged, this, [this](int v) {
    readControls();
    model_.SafeDaysChange(v);
    showModel();
  });
  // readControls does not copy the check boxes. The model therefore still holds the old state when
  // ACChange gets the new one as its argument.
  Connect(cbAC, &QCheckBox::toggled, this, [this](bool on) {
    readControls();
    model_.ACChange(on);
    showModel();
  });
  Connect(cbSafe, &QCheckBox::toggled, this, [this](bool on) {
    readControls();
    model_.SafeChange(on);
    showModel();
  });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// Fills the model alone; the widgets get the values in FormShow, so this must come before the
// dialog is shown.
void TfrmBookingACSafe::SetData(const QString& roomNumber, const QDateTime& arrival, const QDateTime& departure,
                                const QDateTime& acSwitchOff, bool ac, bool safeBox, bool doubleAC) {
  model_.SetData(roomNumber, arrival, departure, acSwitchOff, ac, safeBox, doubleAC);
}

// Answers from the model, not from the widgets, so after OK the caller gets what model_.OK() left
// there.
void TfrmBookingACSafe::GetData(QDateTime& acSwitchOff, bool& ac, bool& safeBox) const {
  acSwitchOff = model_.ACSwitchOff;
  ac = model_.cbAC;
  safeBox = model_.cbSafe;
}

void TfrmBookingACSafe::FormShow() {
  // Today is the member, which hides the global function of the same name, so a day set from
  // outside counts here. The time still comes from the real clock.
  model_.FormShow(Today, Now().time());
  showModel();
}

// Copies what the user can edit, apart from the two check boxes, which travel through their own
// handlers. The hour has no handler, so its index reaches the model here, at the latest on OK.
void TfrmBookingACSafe::readControls() {
  model_.ACFrom = dtpACFrom->date();
  model_.SafeFrom = dtpSafeFrom->date();
  model_.ACTo = dtpACTo->date();
  model_.SafeTo = dtpSafeTo->date();
  model_.ACDays = edACDays->value();
  model_.SafeDays = edSafeDays->value();
  model_.LoseTimeIndex = cbxACLoseTime->currentIndex();
}

void TfrmBookingACSafe::showModel() {
  const TACSafeModel& m = model_;
  const QList<QObject*> all = {cbAC,     cbSafe,     dtpACFrom,     dtpACTo,    dtpSafeFrom, dtpSafeTo,
                               edACDays, edSafeDays, cbxACLoseTime, dtpArrival, dtpDeparture};
  // The blockers live until the end of the method. Without them each setter below could start
  // another read of the controls while half of them still show old values. They sit behind
  // pointers because a QSignalBlocker cannot be copied.
  std::vector<std::unique_ptr<QSignalBlocker>> blocks;
  for (QObject* o : all) blocks.push_back(std::make_unique<QSignalBlocker>(o));
  cbAC->setChecked(m.cbAC);
  cbSafe->setChecked(m.cbSafe);
  txtRoomNumber->setText(m.RoomNumber);
  dtpArrival->setDate(m.Arrival);
  dtpDeparture->setDate(m.Departure);
  edDays->setText(QString::number(m.Nights));
  // Ranges go before values, as these editors clamp a value to the range in force. With the days
  // box still at 1 to 1, setting 5 would leave 1; after setRange(1, 7) the 5 stays.
  for (QDateEdit* d : {dtpACFrom, dtpSafeFrom}) d->setDateRange(m.StartMin, m.StartMax);
  for (QDateEdit* d : {dtpACTo, dtpSafeTo}) d->setDateRange(m.EndMin, m.EndMax);
  for (QSpinBox* s : {edACDays, edSafeDays}) s->setRange(1, m.DaysMax);
  dtpACFrom->setDate(m.ACFrom);
  dtpACTo->setDate(m.ACTo);
  edACDays->setValue(m.ACDays);
  dtpSafeFrom->setDate(m.SafeFrom);
  dtpSafeTo->setDate(m.SafeTo);
  edSafeDays->setValue(m.SafeDays);
  cbxACLoseTime->setCurrentIndex(m.LoseTimeIndex);
  lbAClosingDate->setText(m.ClosingText);
  edACCharge->setText(Amount(m.ACCharge));
  edSafeCharge->setText(Amount(m.SafeCharge));
  edTotal->setText(Amount(m.Total));
  for (QWidget* w : acGroup_) w->setVisible(m.cbAC);
  for (QWidget* w : safeGroup_) w->setVisible(m.cbSafe);
  // Set after the group loops and on two conditions: the A/C must be on and the model must ask for
  // an hour.
  lbACLoseTime->setVisible(m.cbAC && m.LoseTimeVisible);
  cbxACLoseTime->setVisible(m.cbAC && m.LoseTimeVisible);
}

void TfrmBookingACSafe::btOKClick() {
  // Picks up an hour chosen since the last handler ran; model_.OK() must see it before accept
  // closes the dialog.
  readControls();
  model_.OK();
  accept();
}
