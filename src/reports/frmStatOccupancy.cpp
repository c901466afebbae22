/*
 * Works out how full the hotel rooms are in each month of a chosen span and draws the outcome as a
 * graph. btCalcClick first settles the number of rooms through cbxHotelSelect, then CalcOccupancy
 * gathers the choices into a request, reads the stays and stores the counted Result. Painting
 * happens in eventFilter, which draws Result at the panel's present size and never reads the
 * database. Two flags steer it: Calculated says that a result exists since the last FormShow, and
 * clearPending_ asks for one blank painting after a choice has changed.
 */
#include "reports/frmStatOccupancy.h"

#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "reports/OpenStatOccupancy.h"
#include "reports/ReportYear.h"
#include "reports/WidgetGraphPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The order matters: CalcOccupancy takes the list index plus 1 as the month number.
const QStringList MonthItems = {QStringLiteral("Ιανουάριο"), QStringLiteral("Φεβρουάριο"), QStringLiteral("Μάρτιο"),
                                QStringLiteral("Απρίλιο"),   QStringLiteral("Μάιο"),       QStringLiteral("Ιούνιο"),
                                QStringLiteral("Ιούλιο"),    QStringLiteral("Αύγουστο"),   QStringLiteral("Σεπτέμβριο"),
                                QStringLiteral("Οκτώβριο"),  QStringLiteral("Νοέμβριο"),   QStringLiteral("Δεκέμβριο")};
}  // namespace

TfrmStatOccupancy::TfrmStatOccupancy(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmStatOccupancy"));
  setWindowTitle(QStringLiteral("Πληρότητα"));
  setMinimumSize(950, 400);
  resize(950, 400);
  auto* layout = new QVBoxLayout(this);
  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  auto* top = new QGridLayout(pnlTop);
  top->setContentsMargins(0, 0, 0, 0);

  btCalc = MakeButton(pnlTop, QStringLiteral("btCalc"), QStringLiteral("Εναρξη"), QStringLiteral("Έναρξη αναφοράς"));
  btCalc->setDefault(true);
  cbxHotel = MakeComboBox(pnlTop, QStringLiteral("cbxHotel"));
  cbxHotel->setToolTip(QStringLiteral("Επιλογή ξενοδοχείου"));
  cbxHotel->setMinimumWidth(150);
  edYear = MakeSpinEdit(pnlTop, QStringLiteral("edYear"), 1990, 9999, ::Today().year());
  edYear->setToolTip(QStringLiteral("Χρόνος αναφοράς"));
  cbxFromMonth = MakeComboBox(pnlTop, QStringLiteral("cbxFromMonth"), MonthItems);
  cbxFromMonth->setToolTip(QStringLiteral("Αναφορά από μήνα"));
  // Indexes count from 0, so 4 is May, and the 9 given to cbxToMonth below is October.
  cbxFromMonth->setCurrentIndex(4);
  cbxToMonth = MakeComboBox(pnlTop, QStringLiteral("cbxToMonth"), MonthItems);
  cbxToMonth->setToolTip(QStringLiteral("Αναφορά έως μήνα"));
  cbxToMonth->setCurrentIndex(9);
  edHotelRooms1 = MakeSpinEdit(pnlTop, QStringLiteral("edHotelRooms1"), 0, 200);
  edHotelRooms2 = MakeSpinEdit(pnlTop, QStringLiteral("edHotelRooms2"), 0, 200);
  lbOpenFrom = MakeLabel(pnlTop, QStringLiteral("lbOpenFrom"), QStringLiteral("--/--/--"));
  lbOpenTo = MakeLabel(pnlTop, QStringLiteral("lbOpenTo"), QStringLiteral("--/--/--"));
  cbUnallocated = MakeCheckBox(pnlTop, QStringLiteral("cbUnallocated"), QStringLiteral("Unallocated κρατήσεις"));
  cbUnallocated->setToolTip(QStringLiteral("Συμπεράλαβε και τις unallocated κρατήσεις"));
  cbUnallocated->setChecked(true);
  cbEnableBookingDates =
      MakeCheckBox(pnlTop, QStringLiteral("cbEnableBookingDates"), QStringLiteral("Ημερομηνία κρατήσεων"));
  cbEnableBookingDates->setToolTip(QStringLiteral("Με βάση την ημερομηνία κρατησης"));
  dtBookFromDate = MakeDateEdit(pnlTop, QStringLiteral("dtBookFromDate"));
  dtBookFromDate->setToolTip(QStringLiteral("Από ημερομηνία κράτησης"));
  dtBookToDate = MakeDateEdit(pnlTop, QStringLiteral("dtBookToDate"));
  dtBookToDate->setToolTip(QStringLiteral("Έως ημερομηνία κράτησης"));

  // Two lines: the report's choices with the open season found, then the bookings counted.
  top->addWidget(btCalc, 1, 0);
  top->addWidget(cbxHotel, 1, 1);
  PlaceUnderCaption(*top, 0, 2, QStringLiteral("Χρόνος"), edYear);
  PlaceUnderCaption(*top, 0, 3, QStringLiteral("Από"), cbxFromMonth);
  PlaceUnderCaption(*top, 0, 4, QStringLiteral("Εως"), cbxToMonth);
  // The caption label is kept so that cbxHotelSelect can hide it together with its field.
  lbHotel1 = PlaceUnderCaption(*top, 0, 5, QStringLiteral("Δωμ. Ξεν. 1"), edHotelRooms1);
  lbHotel1->setObjectName(QStringLiteral("lbHotel1"));
  lbHotel2 = PlaceUnderCaption(*top, 0, 6, QStringLiteral("Δωμ. Ξεν. 2"), edHotelRooms2);
  lbHotel2->setObjectName(QStringLiteral("lbHotel2"));
  top->addWidget(MakeLabel(pnlTop, {}, QStringLiteral("Ανοιχτό από"), true), 0, 7);
  top->addWidget(lbOpenFrom, 1, 7);
  top->addWidget(MakeLabel(pnlTop, {}, QStringLiteral("Έως"), true), 0, 8);
  top->addWidget(lbOpenTo, 1, 8);
  top->setColumnStretch(9, 1);
  auto* counted = new QHBoxLayout;
  counted->addWidget(cbUnallocated);
  counted->addSpacing(20);
  counted->addWidget(cbEnableBookingDates);
  Label6 = MakeLabel(pnlTop, QStringLiteral("Label6"), QStringLiteral("Από"));
  Label7 = MakeLabel(pnlTop, QStringLiteral("Label7"), QStringLiteral("Έως"));
  // These start disabled to match the unchecked cbEnableBookingDates, since toggled is emitted
  // only when the box changes.
  for (QWidget* c : std::initializer_list<QWidget*>{Label6, dtBookFromDate, Label7, dtBookToDate}) {
    counted->addWidget(c);
    c->setEnabled(false);
  }
  counted->addStretch();
  // Spans all ten columns, 0 to 9, the last being the empty one that takes the spare width.
  top->addLayout(counted, 2, 0, 1, 10);
  layout->addWidget(pnlTop);

  pnlGraph = MakeGraphPanel(this, QStringLiteral("pnlGraph"), this);
  layout->addWidget(pnlGraph, 1);

  // The connections come last: the month lists were given their start values above, and a handler
  // run by that would reach ClearGraph before pnlGraph exists.
  Connect(btCalc, &QPushButton::clicked, this, [this] { btCalcClick(); });
  // activated is emitted for a choice by the user, not for setCurrentIndex, so filling the list in
  // FormShow does not run the handler.
  Connect(cbxHotel, &QComboBox::activated, this, [this] { cbxHotelSelect(); });
  // The edit only stores the figure; RoomsCount takes it over at the next cbxHotelSelect, which
  // btCalcClick also calls.
  Connect(edHotelRooms1, &QSpinBox::valueChanged, this, [this] { Rooms1 = edHotelRooms1->value(); });
  Connect(edHotelRooms2, &QSpinBox::valueChanged, this, [this] { Rooms2 = edHotelRooms2->value(); });
  Connect(cbxFromMonth, &QComboBox::currentIndexChanged, this, [this] { cbxFromMonthChange(); });
  Connect(cbxToMonth, &QComboBox::currentIndexChanged, this, [this] { cbxToMonthChange(); });
  Connect(cbEnableBookingDates, &QCheckBox::toggled, this, [this] { cbEnableBookingDatesChange(); });
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
}

void TfrmStatOccupancy::FormShow() {
  Today = ::Today();
  BookFromDefault = QDate(Today.year() - 1, 1, 1);
  dtBookFromDate->setDate(BookFromDefault);
  dtBookToDate->setDate(Today);
  resize(950, 400);
  {
    // valueChanged is held back and edYearChange called by hand below, so that it runs exactly
    // once, even when the year is the same as before. It must follow the setting of the two
    // booking dates, because it moves them to the years that belong to the report.
    const QSignalBlocker block(edYear);
    edYear->setValue(DefaultReportYear(Today));
  }
  edYearChange();
  // Filled on the first showing only, so a later one keeps the hotel chosen. The order fixes the
  // meaning of the index: 0 for both hotels, 1 and 2 for a single one.
  if (cbxHotel->count() == 0) {
    cbxHotel->addItems({QStringLiteral("ΚΑΙ ΤΑ ΔΥΟ"), Hotel1Data[1], Hotel2Data[1]});
    cbxHotel->setCurrentIndex(0);
  }
  Calculated = false;
  // The proposal leaves out the dummy rooms (overbooking places) that every hotel keeps.
  edHotelRooms1->setValue(ReadAvailableRooms(db_, 1) - DummyRooms);
  edHotelRooms2->setValue(ReadAvailableRooms(db_, 2) - DummyRooms);
  // Read back from the fields, which hold their values within 0 to 200: with fewer available rooms
  // than DummyRooms the proposal would be negative, and the field gives 0.
  Rooms1 = edHotelRooms1->value();
  Rooms2 = edHotelRooms2->value();
  btCalc->setFocus();
}

void TfrmStatOccupancy::btCalcClick() {
  // Brings RoomsCount up to date with the room fields before CalcOccupancy uses it.
  cbxHotelSelect();
  CalcOccupancy();
  Calculated = true;
  // cbxHotelSelect has just asked for a blank painting; without this reset the new graph would be
  // left out of the next paint.
  clearPending_ = false;
  pnlGraph->update();
}

void TfrmStatOccupancy::cbxHotelSelect() {
  ClearGraph();
  const int item = cbxHotel->currentIndex();
  // For example, with 40 and 25 rooms, item 0 gives 65, item 1 gives 40 and item 2 gives 25.
  RoomsCount = item == 1 ? Rooms1 : item == 2 ? Rooms2 : Rooms1 + Rooms2;
  lbHotel1->setVisible(item != 2);
  edHotelRooms1->setVisible(item != 2);
  lbHotel2->setVisible(item != 1);
  edHotelRooms2->setVisible(item != 1);
}

void TfrmStatOccupancy::cbxFromMonthChange() {
  ClearGraph();
  // The list just changed gives way, not the other one: with October (9) as the last month,
  // choosing November (10) sets the first month back to 9. That setCurrentIndex runs this handler
  // once more, which then finds equal indexes and stops.
  if (cbxToMonth->currentIndex() < cbxFromMonth->currentIndex())
    cbxFromMonth->setCurrentIndex(cbxToMonth->currentIndex());
}

void TfrmStatOccupancy::cbxToMonthChange() {
  ClearGraph();
  if (cbxToMonth->currentIndex() < cbxFromMonth->currentIndex())
    cbxToMonth->setCurrentIndex(cbxFromMonth->currentIndex());
}

void TfrmStatOccupancy::cbEnableBookingDatesChange() {
  ClearGraph();
  const bool on = cbEnableBookingDates->isChecked();
  for (QWidget* c : std::initializer_list<QWidget*>{Label6, dtBookFromDate, Label7, dtBookToDate}) c->setEnabled(on);
}

void TfrmStatOccupancy::edYearChange() {
  ClearGraph();
  const int year = edYear->value();
  // The booking window opens in the year before the report and closes in the report's own year:
  // for 2024, a start of 1 January becomes 1 January 2023, while the end is moved into 2024.
  dtBookFromDate->setDate(SameDayInYear(dtBookFromDate->date(), year - 1));
  dtBookToDate->setDate(SameDayInYear(dtBookToDate->date(), year));
}

void TfrmStatOccupancy::CalcOccupancy() {
  TOccupancyRequest r;
  r.Year = edYear->value();
  r.FromMonth = cbxFromMonth->currentIndex() + 1;
  // Keeps the span at one month or longer, whatever the lists hold.
  r.ToMonth = std::max(cbxToMonth->currentIndex() + 1, r.FromMonth);
  r.Hotel = cbxHotel->currentIndex() == 1 ? 1 : cbxHotel->currentIndex() == 2 ? 2 : 0;
  r.Unallocated = cbUnallocated->isChecked();
  r.ByBookingDate = cbEnableBookingDates->isChecked();
  // The dates are filled in either way; ByBookingDate carries the state of the check box.
  r.BookFrom = dtBookFromDate->date();
  r.BookTo = dtBookToDate->date();
  Result = CountOccupancy(ReadOccupancyStays(db_, r), r.Year, r.FromMonth, r.ToMonth, RoomsCount);
  // Without a counted night the labels keep the texts of an earlier calculation.
  if (Result.FirstNight.isValid()) {
    // The day after the last night is the departure day: a last night of 14 October gives 15
    // October as the end.
    const TOpenSeasonTexts season = OpenSeasonTexts(Result.FirstNight, Result.LastNight.addDays(1));
    lbOpenFrom->setText(season.from);
    lbOpenTo->setText(season.to);
  }
}

void TfrmStatOccupancy::ClearGraph() {
  clearPending_ = true;
  pnlGraph->update();
}

bool TfrmStatOccupancy::eventFilter(QObject* watched, QEvent* event) {
  if (watched != pnlGraph || event->type() != QEvent::Paint) return TFormDialog::eventFilter(watched, event);
  // The request for a blank is used up by this one paint, so the flag is read before it is reset.
  const bool blank = clearPending_ || !Calculated;
  clearPending_ = false;
  // An empty drawing stands for the blank; otherwise the bars are laid out again for the panel's
  // present size.
  const TGraphDrawing d = blank ? TGraphDrawing() : OccupancyDrawing(Result, pnlGraph->width(), pnlGraph->height());
  PaintGraphPanel(pnlGraph, &d);
  return true;
}

// As the window is kept between showings, values that must start afresh belong in FormShow, not in
// the constructor.
void ShowStatOccupancy(QWidget* owner, DbConnection& db) { ShowKept<TfrmStatOccupancy>(owner, db); }
