/*
 * Collects the conditions for filtering bookings and, on OK, turns them into a filter record and
 * the condition text made from it. The constructor only builds the controls and their links;
 * FormShow loads the lists and sets the starting values at each showing, so nothing carries over
 * from the previous use. The state boxes and the date fields are kept in arrays, and their
 * positions tie together the controls, the codes and the filter's members.
 */
#include "plan/frmBookingsFilter.h"

#include "common/ParamsHotel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetEntryFinish.h"
#include "platform/core/Dates.h"
#include "platform/db/DbLookup.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBookingsFilter::TfrmBookingsFilter(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsFilter"));
  setWindowTitle(QStringLiteral("Φίλτρο κρατήσεων"));
  auto* main = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  main->addLayout(grid);

  cbxHotel = MakeComboBox(this, QStringLiteral("cbxHotel"));
  auto* txtClearHotel = MakeToolButton(this, QStringLiteral("txtClearHotel"), QStringLiteral("X"));
  dblcbTourOper = MakeLookupCombo(this, QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMaxVisibleItems(20);
  auto* txtClearTouroper = MakeToolButton(this, QStringLiteral("txtClearTouroper"), QStringLiteral("X"));
  edName = MakeTextEdit(this, QStringLiteral("edName"), 80, 40, TLetters::Capitals);
  edReferenceNumber = MakeTextEdit(this, QStringLiteral("edReferenceNumber"), 60, 20, TLetters::Capitals);
  int row = 0;
  // Adds one captioned row to the grid and moves on to the next. The control spans columns 1 and
  // 2, which leaves column 3 for the clear button where there is one.
  auto line = [&](const QString& caption, QWidget* control, QWidget* extra) {
    grid->addWidget(MakeLabel(this, {}, caption), row, 0);
    grid->addWidget(control, row, 1, 1, 2);
    if (extra) grid->addWidget(extra, row, 3);
    ++row;
  };
  line(QStringLiteral("Ξενοδοχείο"), cbxHotel, txtClearHotel);
  line(QStringLiteral("Πράκτορας"), dblcbTourOper, txtClearTouroper);
  line(QStringLiteral("Όνομα"), edName, nullptr);
  line(QStringLiteral("Αρ. Κράτησης"), edReferenceNumber, nullptr);

  // States, in the order of their codes 0, 1, 4, 2, 3, 5, 6.
  auto* statesRow = new QHBoxLayout;
  auto* lbUnchekAll = MakeToolButton(this, QStringLiteral("lbUnchekAll"), QStringLiteral("X"));
  auto* lbChekAll = MakeToolButton(this, QStringLiteral("lbChekAll"), QStringLiteral("√"));
  statesRow->addWidget(lbUnchekAll);
  statesRow->addWidget(lbChekAll);
  // The order must match FilterStateCodes and the filter's states, because FormShow and btOKClick
  // pair them by index alone.
  const std::array<std::pair<const char*, const char*>, 7> boxes = {{{"cbAllocated", "Allocated"},
                                                                     {"cbUnallocated", "Unallocated"},
                                                                     {"cbCanceled", "Canceled"},
                                                                     {"cbCheckedIn", "Checked In"},
                                                                     {"cbCheckedOut", "Checked Out"},
                                                                     {"cbNoShow", "No Show"},
                                                                     {"cbUnconfirmed", "Unconfirmed"}}};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    states_[i] = MakeCheckBox(this, QString::fromLatin1(boxes[i].first), QString::fromLatin1(boxes[i].second));
    statesRow->addWidget(states_[i]);
  }
  statesRow->addStretch(1);
  main->addLayout(statesRow);

  auto* dates = new QGridLayout;
  dates->addWidget(MakeLabel(this, {}, QStringLiteral("Από ημερομηνία"), true), 0, 1);
  dates->addWidget(MakeLabel(this, {}, QStringLiteral("Έως ημερομηνία"), true), 0, 2);
  // Each "from" is followed by its "to", and only the "from" carries the caption of the row. The
  // order must also match the bounds in btOKClick.
  const std::array<std::pair<const char*, const char*>, 6> dateNames = {{{"dtpFromBooking", "Κράτηση"},
                                                                         {"dtpToBooking", nullptr},
                                                                         {"dtpFromArrival", "Άφιξη"},
                                                                         {"dtpToArrival", nullptr},
                                                                         {"dtpFromDeparture", "Αναχώρηση"},
                                                                         {"dtpToDeparture", nullptr}}};
  for (int i = 0; i < 6; ++i) {
    dates_[i] = MakeDateEdit(this, QString::fromLatin1(dateNames[i].first), QStringLiteral("dd/MM/yy"), true);
    // Two dates to a row, below the headings in row 0: index 3, dtpToArrival, lands in row 2,
    // column 2.
    const int r = i / 2 + 1;
    if (dateNames[i].second) dates->addWidget(MakeLabel(this, {}, QString::fromUtf8(dateNames[i].second)), r, 0);
    dates->addWidget(dates_[i], r, 1 + i % 2);
  }
  main->addLayout(dates);
  auto* btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("ΟΚ"));
  btOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  main->addLayout(buttons);

  // Index -1 means no selection, which is how a combo box says that it does not restrict the
  // filter.
  Connect(txtClearHotel, &QToolButton::clicked, this, [this] { cbxHotel->setCurrentIndex(-1); });
  Connect(txtClearTouroper, &QToolButton::clicked, this, [this] { dblcbTourOper->setCurrentIndex(-1); });
  Connect(lbChekAll, &QToolButton::clicked, this, [this] { SetAllStates(true); });
  Connect(lbUnchekAll, &QToolButton::clicked, this, [this] { SetAllStates(false); });
  // Leaving a "from" date copies it into the "to" date of its row.
  for (int i = 0; i < 6; i += 2)
    OnEntryFinished(dates_[i], this, [this, i] { dates_[i + 1]->setDate(dates_[i]->date()); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmBookingsFilter::SetAllStates(bool checked) {
  for (QCheckBox* b : states_) b->setChecked(checked);
}

void TfrmBookingsFilter::FormShow() {
  // Drops the result of the previous showing, including the operator name, which btOKClick writes
  // only when an operator is chosen.
  data_ = {};
  // Read again at each showing, so operators enabled or disabled in the meantime are taken into
  // account.
  dblcbTourOper->setEntries(ReadLookup(db_, QStringLiteral("SELECT * FROM touroper WHERE enabled = 1"),
                                       QStringLiteral("touroper_id"), QStringLiteral("display_name")));
  // Every state starts ticked except code 4, the Canceled box at index 2.
  for (std::size_t i = 0; i < states_.size(); ++i) states_[i]->setChecked(FilterStateCodes[i] != 4);
  cbxHotel->clear();
  cbxHotel->addItems({Hotel1Data[1], Hotel2Data[1]});
  // Needed after addItems, because Qt selects the first item when an empty combo box is filled,
  // and the form would open with a hotel already chosen.
  cbxHotel->setCurrentIndex(-1);
  dblcbTourOper->setCurrentIndex(-1);
  edName->clear();
  edReferenceNumber->clear();
  // Day zero stands for a date left blank; btOKClick skips it.
  for (QDateEdit* d : dates_) d->setDate(DayZero());
}

void TfrmBookingsFilter::btOKClick() {
  TBookingsFilter& f = data_.Filter;
  // Starts from defaults, so controls left empty leave no trace of earlier values in the filter.
  f = {};
  if (const auto id = dblcbTourOper->keyValue()) {
    f.tourOperId = *id;
    data_.FilterTourOperName = dblcbTourOper->currentText();
  }
  // This is the position in the list, 0 or 1 in the order FormShow added the hotels, or -1 for
  // none.
  f.hotelIndex = cbxHotel->currentIndex();
  f.name = edName->text().trimmed();
  f.bookingNumber = edReferenceNumber->text().trimmed();
  data_.FilterName = f.name;
  data_.FilterBookingNumber = f.bookingNumber;
  // Pointers to the six bounds in the order of dates_, so that one loop can fill them all.
  std::array<QDate*, 6> bounds = {&f.fromBookingDate, &f.toBookingDate, &f.fromArrival,
                                  &f.toArrival,       &f.fromDeparture, &f.toDeparture};
  for (int i = 0; i < 6; ++i) {
    const QDate d = dates_[i]->date();
    // A blank date leaves both the bound and its text as they were after the reset.
    if (IsDayZero(d)) continue;
    *bounds[i] = d;
    data_.Dates[i] = DateToStr(d);
  }
  for (std::size_t i = 0; i < states_.size(); ++i) f.states[i] = states_[i]->isChecked();
  // Has to come last, since the condition is built from the filter and would miss fields set after
  // it.
  data_.FilterWhere = FilterCondition(f);
  accept();
}
