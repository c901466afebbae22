/*
 * Counts the free rooms of each room type for a stay given by arrival, nights and departure. stay_
 * holds the period: a change in a field goes through edDaysChange or dtpDepartureChange into
 * stay_, and showStay writes the result back to all three fields. Such a change also empties the
 * count column, so old counts do not stand beside a new period until btSearchClick counts again.
 */
#include "bookings/frmFreeRooms.h"

#include "bookings/FreeRoomsOfTypes.h"
#include "kit/WidgetControls.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/TextGridModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int RowHeight = 24;
constexpr int NameWidth = 300;
}  // namespace

TfrmFreeRooms::TfrmFreeRooms(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmFreeRooms"));
  setWindowTitle(QStringLiteral("Ελεύθερα δωμάτια"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  auto* bar = new QHBoxLayout();
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Αφιξη")));
  dtpArrival = MakeDateEdit(this, QStringLiteral("dtpArrival"));
  ReadWhenTypedWhole(dtpArrival);
  bar->addWidget(dtpArrival);
  edDays = MakeSpinEdit(this, QStringLiteral("edDays"), TStayDates::MinNights, TStayDates::MaxNights, 1);
  bar->addWidget(MakeFieldLabel(this, QStringLiteral("Ημέρες"), edDays));
  bar->addWidget(edDays);
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Αναχώρηση")));
  dtpDeparture = MakeDateEdit(this, QStringLiteral("dtpDeparture"));
  ReadWhenTypedWhole(dtpDeparture);
  bar->addWidget(dtpDeparture);
  bar->addStretch();
  btSearch = MakeButton(this, QStringLiteral("btSearch"), QStringLiteral("Εύρεση"));
  btSearch->setDefault(true);
  bar->addWidget(btSearch);
  layout->addLayout(bar);

  grid_ = new TTextGridModel(this);
  grdFreeRooms = MakeTextGridView(this, QStringLiteral("grdFreeRooms"), grid_, RowHeight);
  layout->addWidget(grdFreeRooms);

  Connect(dtpArrival, &QDateEdit::dateChanged, this, [this] { edDaysChange(); });
  Connect(edDays, &QSpinBox::valueChanged, this, [this] { edDaysChange(); });
  Connect(dtpDeparture, &QDateEdit::dateChanged, this, [this] { dtpDepartureChange(); });
  Connect(btSearch, &QPushButton::clicked, this, [this] { btSearchClick(); });
}

// Each showing starts with one night from Today. The grid lists the room types at once, before a
// search has counted anything.
void TfrmFreeRooms::FormShow() {
  stay_.set(Today, 1);
  showStay();
  grid_->setCells(FreeRoomsCells(RoomTypesToSearch(db_)));
  grdFreeRooms->setColumnWidth(0, NameWidth);
  // As high as its rows, without a scroll bar; the width leaves room for the tool bar.
  const int rows = grid_->rowCount();
  // With 10 types the height is 10 * 24 + 58 = 298 pixels; the width is at least 300 + 160 = 460.
  setFixedSize(std::max(sizeHint().width(), NameWidth + 160), rows * RowHeight + 58);
}

void TfrmFreeRooms::showStay() {
  // Without the blockers each value written would call the change handlers again, and they would
  // read fields of which only some are up to date.
  const QSignalBlocker a(dtpArrival), n(edDays), d(dtpDeparture);
  dtpArrival->setDate(stay_.arrival());
  edDays->setValue(stay_.nights());
  dtpDeparture->setDate(stay_.departure());
}

// Column 1 holds the counts; the type names in column 0 stay.
void TfrmFreeRooms::ClearFreeRoomsGrid() { grid_->clearColumn(1); }

// Serves both arrival and nights: the nights are kept and the departure follows, so 10 June with 3
// nights leaves on 13 June.
void TfrmFreeRooms::edDaysChange() {
  ClearFreeRoomsGrid();
  stay_.set(dtpArrival->date(), edDays->value());
  showStay();
}

void TfrmFreeRooms::dtpDepartureChange() {
  ClearFreeRoomsGrid();
  stay_.set(dtpArrival->date(), edDays->value());
  // Comes after set(), so that the new departure is applied to the arrival now in the field.
  // showStay then shows whatever nights and departure stay_ has settled on.
  stay_.setDeparture(dtpDeparture->date());
  showStay();
}

void TfrmFreeRooms::btSearchClick() {
  BusyCursor busy;
  // Searches by stay_ and not by the fields, and replaces the whole grid, names included. Today is
  // the member fixed when the window was made, not the clock function of that name.
  grid_->setCells(FreeRoomsCells(CountFreeRoomsOfTypes(db_, stay_.arrival(), stay_.departure(), Today)));
}
