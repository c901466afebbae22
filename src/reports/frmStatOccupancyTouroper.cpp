/*
 * Sets out the occupancy of the hotels by tour operator and month in a grid, as relative
 * percentages, absolute percentages or plain numbers. btCalcClick loads one Occupancy for the
 * chosen year, months and hotel, and ShowTourOperOccupancy turns it into grid cells for the
 * current View. Changing the view therefore only formats the same result again, without the
 * database. Changing a month puts bare header cells in the grid but keeps Occupancy, so choosing
 * another view brings the last calculation back. The graph dialog is fed from the same result.
 */
#include "reports/frmStatOccupancyTouroper.h"

#include "common/ParamsHotel.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetHoverBold.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "reports/OpenStatOccupancyTouroper.h"
#include "reports/ReportYear.h"
#include "reports/frmStatOccupancyTouroperGraph.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int OccupancyRowHeight = 22;
}

TfrmStatOccupancyTouroper::TfrmStatOccupancyTouroper(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmStatOccupancyTouroper"));
  setWindowTitle(QStringLiteral("Πληρότητα ανα πράκτορα"));
  setMinimumSize(940, 400);
  auto* layout = new QVBoxLayout(this);

  auto* bar = new QHBoxLayout();
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, Today().year());
  bar->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  bar->addWidget(edYear);
  cbxHotel = MakeComboBox(this, QStringLiteral("cbxHotel"));
  cbxHotel->setToolTip(QStringLiteral("Επιλογή ξενοδοχείου"));
  cbxHotel->setMinimumWidth(160);
  bar->addWidget(cbxHotel);
  QStringList months(OccupancyMonthItems.begin(), OccupancyMonthItems.end());
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Από")));
  cbxFromMonth = MakeComboBox(this, QStringLiteral("cbxFromMonth"), months);
  // Indexes count from 0 and FillOccupancyHeader adds 1, so 4 and the 9 below stand for months 5
  // and 10.
  cbxFromMonth->setCurrentIndex(4);
  bar->addWidget(cbxFromMonth);
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Έως")));
  cbxToMonth = MakeComboBox(this, QStringLiteral("cbxToMonth"), months);
  cbxToMonth->setCurrentIndex(9);
  bar->addWidget(cbxToMonth);
  btCalc = MakeButton(this, QStringLiteral("btCalc"), QStringLiteral("Εναρξη"));
  btCalc->setDefault(true);
  bar->addWidget(btCalc);
  bar->addStretch();
  layout->addLayout(bar);
  // What the calculation found: the rooms counted and the first and last day of the stays.
  auto* found = new QHBoxLayout();
  lbNumOfRooms = MakeLabel(this, QStringLiteral("lbNumOfRooms"), QStringLiteral("Δωμάτια : "));
  found->addWidget(lbNumOfRooms);
  found->addSpacing(30);
  found->addWidget(MakeLabel(this, {}, QStringLiteral("Ανοιχτό από"), true));
  lbOpenFrom = MakeLabel(this, QStringLiteral("lbOpenFrom"), {});
  found->addWidget(lbOpenFrom);
  found->addSpacing(10);
  found->addWidget(MakeLabel(this, {}, QStringLiteral("Έως"), true));
  lbOpenTo = MakeLabel(this, QStringLiteral("lbOpenTo"), {});
  found->addWidget(lbOpenTo);
  found->addStretch();
  layout->addLayout(found);

  grid_ = new TTextGridModel(this);
  grid_->setFont(font());
  strlstOccupancy = MakeTextGridView(this, QStringLiteral("strlstOccupancy"), grid_, OccupancyRowHeight);
  strlstOccupancy->setSelectionMode(QAbstractItemView::SingleSelection);
  strlstOccupancy->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Lets the user drag the columns; such widths last until SetColumnWidths runs again.
  strlstOccupancy->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  layout->addWidget(strlstOccupancy, 1);

  auto* bottom = new QHBoxLayout();
  QGroupBox* views = MakeRadioButtons(
      this, {},
      {{&rbRelativePercent, QStringLiteral("rbRelativePercent"), QStringLiteral("Σχετική ποσοστιαία πληρότητα")},
       {&rbAbsolutePercent, QStringLiteral("rbAbsolutePercent"), QStringLiteral("Απόλυτη ποσοστιαία πληρότητα")},
       {&rbNumeric, QStringLiteral("rbNumeric"), QStringLiteral("Αριθμητική πληρότητα")}});
  bottom->addWidget(views);
  bottom->addStretch();
  btGraph = MakeButton(this, QStringLiteral("btGraph"), QStringLiteral("Γράφημα"));
  btGraph->hide();
  bottom->addWidget(btGraph);
  layout->addLayout(bottom);
  resize(940, 400);

  // Connected once the grid and its model exist, because the month handlers write header cells
  // into them.
  Connect(btCalc, &QPushButton::clicked, this, [this] { btCalcClick(); });
  Connect(btGraph, &QPushButton::clicked, this, [this] { btGraphClick(); });
  Connect(cbxFromMonth, &QComboBox::currentIndexChanged, this, [this] { cbxFromMonthChange(); });
  Connect(cbxToMonth, &QComboBox::currentIndexChanged, this, [this] { cbxToMonthChange(); });
  Connect(cbxHotel, &QComboBox::activated, this, [this] { cbxHotelSelect(); });
  const auto onView = [this](QRadioButton* b, TOccupancyView view) {
    Connect(b, &QRadioButton::toggled, this, [this, view](bool on) {
      // Switching views emits toggled twice, off for the old button and on for the new one; only
      // the second sets the view.
      if (on) SetView(view);
    });
    BoldWhileHovered(b);
  };
  onView(rbRelativePercent, ovRelative);
  onView(rbAbsolutePercent, ovAbsolute);
  onView(rbNumeric, ovNumbers);
}

void TfrmStatOccupancyTouroper::FormShow() {
  {
    const QSignalBlocker quiet(edYear);
    edYear->setValue(DefaultReportYear(Today()));
  }
  {
    // With the signal let through, SetView would show the result of the earlier showing again, as
    // Occupancy is emptied only further down. View is set by hand for the same reason.
    const QSignalBlocker quiet(rbRelativePercent);
    rbRelativePercent->setChecked(true);
  }
  View = ovRelative;
  resize(940, 400);
  {
    const QSignalBlocker quiet(cbxHotel);
    cbxHotel->clear();
    cbxHotel->addItems({QStringLiteral("ΚΑΙ ΤΑ ΔΥΟ"), Hotel1Data[1], Hotel2Data[1]});
    cbxHotel->setCurrentIndex(0);
  }
  Occupancy = TTourOperOccupancy();
  // Hotel 0 stands for both, matching index 0 selected in the list above.
  RoomCount = ReadOccupancyRoomCount(db_, 0);
  Rooms = RoomCount;
  FillOccupancyHeader();
  grid_->setCells({TGridRow{TGridCell{}}});  // one empty cell until a calculation
  // Read here once and used by each calculation until FormShow runs again.
  TourOpers = ReadOccupancyTourOpers(db_);
  btCalc->setFocus();
}

void TfrmStatOccupancyTouroper::FillOccupancyHeader() {
  lbNumOfRooms->setText(QStringLiteral("Δωμάτια : %1").arg(Rooms));
  // The lists count from 0 and the months from 1. btCalcClick builds its request from these two
  // fields, so they must be set before it does.
  FirstMonth = cbxFromMonth->currentIndex() + 1;
  LastMonth = cbxToMonth->currentIndex() + 1;
  grid_->setCells(OccupancyHeaderCells(FirstMonth, LastMonth));
  SetColumnWidths();
}

void TfrmStatOccupancyTouroper::SetColumnWidths() {
  // 140 for the names and 100 for the figures, wider where a title or a total needs it.
  for (int c = 0; c < grid_->columnCount(); ++c) {
    // Fits the column to its contents first, so this has to follow setCells. A figure column that
    // needs 85 is widened to 100, and one that needs 130 keeps 130.
    strlstOccupancy->resizeColumnToContents(c);
    strlstOccupancy->setColumnWidth(c, std::max(strlstOccupancy->columnWidth(c), c == 0 ? 140 : 100));
  }
}

void TfrmStatOccupancyTouroper::btCalcClick() {
  // Must come first: it brings FirstMonth and LastMonth in line with the lists, and the request
  // below takes them from there.
  FillOccupancyHeader();
  {
    // The block ends the busy cursor before the grid is filled, and also when loading throws.
    BusyCursor busy;
    // The list index serves as the hotel number: 0 for both, 1 or 2 for one of them.
    const TTourOperRequest request{edYear->value(), FirstMonth, LastMonth, cbxHotel->currentIndex()};
    Occupancy = LoadTourOperOccupancy(db_, TourOpers, request, RoomCount, Today().year());
  }
  // An empty result leaves one blank cell in place of the header cells, since
  // ShowTourOperOccupancy returns at once in that case. Otherwise Rooms takes the count that the
  // calculation used, for the label written by the next FillOccupancyHeader.
  if (Occupancy.isEmpty()) grid_->setCells({TGridRow{TGridCell{}}});
  else Rooms = Occupancy.Rooms;
  ShowTourOperOccupancy();
  // The graph is offered for the two percentage views, and only when there is something to draw.
  btGraph->setVisible(View != ovNumbers && !Occupancy.isEmpty());
}

void TfrmStatOccupancyTouroper::ShowTourOperOccupancy() {
  if (Occupancy.isEmpty()) return;
  // MaxDeparture is already a day of departure, so no day is added to it.
  const TOpenSeasonTexts season = OpenSeasonTexts(Occupancy.MinArrival, Occupancy.MaxDeparture);
  lbOpenFrom->setText(season.from);
  lbOpenTo->setText(season.to);
  lbNumOfRooms->setText(QStringLiteral("Δωμάτια : %1").arg(Occupancy.Rooms));
  // The months come with Occupancy and not from the lists, which may have moved on since the
  // calculation.
  grid_->setCells(OccupancyGridCells(Occupancy, View));
  SetColumnWidths();
}

void TfrmStatOccupancyTouroper::SetView(TOccupancyView view) {
  View = view;
  btGraph->setVisible(view != ovNumbers && !Occupancy.isEmpty());
  ShowTourOperOccupancy();
}

void TfrmStatOccupancyTouroper::btGraphClick() {
  // The months of the calculation shown, whatever the month lists say by now.
  TfrmStatOccupancyTouroperGraph graph(this);
  // The data goes in before ShowModal, and the dialog is destroyed when this method returns.
  graph.SetData(View, Occupancy.FirstMonth, Occupancy.LastMonth, Occupancy.TourOpers);
  ShowModal(graph);
}

void TfrmStatOccupancyTouroper::cbxFromMonthChange() {
  if (cbxToMonth->currentIndex() < cbxFromMonth->currentIndex()) {
    // Blocked so that the correction does not run this handler a second time; FillOccupancyHeader
    // below then runs once, with the corrected month. With a last month at index 6, choosing index
    // 8 as the first sets it back to 6.
    const QSignalBlocker quiet(cbxFromMonth);
    cbxFromMonth->setCurrentIndex(cbxToMonth->currentIndex());
  }
  FillOccupancyHeader();
}

void TfrmStatOccupancyTouroper::cbxToMonthChange() {
  if (cbxToMonth->currentIndex() < cbxFromMonth->currentIndex()) {
    // The same rule from the other side: a last month before the first is raised to the first, and
    // the first stays.
    const QSignalBlocker quiet(cbxToMonth);
    cbxToMonth->setCurrentIndex(cbxFromMonth->currentIndex());
  }
  FillOccupancyHeader();
}

void TfrmStatOccupancyTouroper::cbxHotelSelect() {
  // RoomCount is what the next calculation is given. The label and the grid keep showing the
  // earlier figures until then, or until a month change rewrites the header.
  RoomCount = ReadOccupancyRoomCount(db_, cbxHotel->currentIndex());
  Rooms = RoomCount;
}

// FormShow has to reset whatever should not carry over, because the same window is shown again.
void ShowStatOccupancyTouroper(QWidget* owner, DbConnection& db) { ShowKept<TfrmStatOccupancyTouroper>(owner, db); }
