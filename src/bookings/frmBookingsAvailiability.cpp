#include "bookings/frmBookingsAvailiability.h"

#include "data/Caches.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/TextGridModel.h"
#include "platform/core/Clock.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int GridWidth = 1450;
constexpr int RowHeight = 38;
constexpr int LabelWidth = 300;
// What the window system adds around a window (borders, title bar), not known before it shows.
constexpr QSize FrameAllowance(16, 40);
}  // namespace

TfrmBookingsAvailiability::TfrmBookingsAvailiability(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsAvailiability"));
  setWindowTitle(QStringLiteral("Διαθεσιμότητα Δωματίων"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  auto* bar = new QHBoxLayout();
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 2018, 9999, ::Today().year());
  edYear->setToolTip(QStringLiteral("Χρόνος πλάνου"));
  SetFieldCaption(edYear, edYear->toolTip());  // no label stands beside it: its tip names it
  bar->addWidget(edYear);
  const auto button = [&](const char* name, const char* caption, const char* hint) {
    QPushButton* b = MakeButton(this, QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint));
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
  };
  btMinus28 = button("btMinus28", "-4 Εβδ", "Πήγαινε πίσω 4 εβδομάδες");
  btMinus7 = button("btMinus7", "-1 Εβδ", "Πήγαινε πίσω 1 εβδομάδα");
  btMinus1 = button("btMinus1", "-1 Ημρ", "Πήγαινε πίσω 1 ημέρα");
  btToday = button("btToday", "Σήμερα", "");
  QFont bold = btToday->font();
  bold.setBold(true);
  btToday->setFont(bold);
  btToday->setStyleSheet(QStringLiteral("color: red;"));
  btPlus1 = button("btPlus1", "+1 Ημρ", "Πήγαινε μπροστά 1 ημέρα");
  btPlus7 = button("btPlus7", "+1 Εβδ", "Πήγαινε μπροστά 1 εβδομάδα");
  btPlus28 = button("btPlus28", "+4 Εβδ", "Πήγαινε μπροστά 4 εβδομάδες");
  bar->addSpacing(20);
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Κράτηση μέχρι και ημέρα")));
  dtpBookingTillDate = MakeDateEdit(this, QStringLiteral("dtpBookingTillDate"));
  bar->addWidget(dtpBookingTillDate);
  bar->addStretch();
  layout->addLayout(bar);

  grid_ = new TTextGridModel(this);
  grdBookingsPlan = MakeTextGridView(this, QStringLiteral("grdBookingsPlan"), grid_, RowHeight);
  grdBookingsPlan->horizontalHeader()->setStretchLastSection(false);
  grdBookingsPlan->horizontalHeader()->setMinimumSectionSize(10);
  // 28 day columns share what the label column leaves: a point smaller keeps "dd/mm" whole, and
  // the counts' leading blanks are cut on the left instead of the number being elided.
  QFont small = grdBookingsPlan->font();
  small.setPointSizeF(small.pointSizeF() - 1);
  grdBookingsPlan->setFont(small);
  grid_->setFont(small);
  grdBookingsPlan->setTextElideMode(Qt::ElideNone);
  grdBookingsPlan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdBookingsPlan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(grdBookingsPlan);

  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(btMinus28, &QPushButton::clicked, this, [this] { moveDays(-28); });
  Connect(btMinus7, &QPushButton::clicked, this, [this] { moveDays(-7); });
  Connect(btMinus1, &QPushButton::clicked, this, [this] { moveDays(-1); });
  Connect(btToday, &QPushButton::clicked, this, [this] { btTodayClick(); });
  Connect(btPlus1, &QPushButton::clicked, this, [this] { moveDays(1); });
  Connect(btPlus7, &QPushButton::clicked, this, [this] { moveDays(7); });
  Connect(btPlus28, &QPushButton::clicked, this, [this] { moveDays(28); });
  Connect(dtpBookingTillDate, &QDateEdit::dateChanged, this, [this] { dtpBookingTillDateChange(); });
}

void TfrmBookingsAvailiability::FormShow() {
  // The room types as they are now: a type added since the program started gets its row.
  DbQuery types(db_);
  LoadRoomTypes(types);
  nav_.FormShow(today());
  showDates();
  FillAvailabilityGrid();
  // Fixed size: the grid's rows and no more, centred on the desktop. On a screen narrower than
  // the grid the day columns share what the screen leaves; on one too low the rows scroll.
  const QRect free = screen() ? screen()->availableGeometry() : QRect(QPoint(), QSize(GridWidth, 4000));
  const QMargins m = layout()->contentsMargins();
  const QSize room = free.size() - FrameAllowance - QSize(m.left() + m.right(), m.top() + m.bottom());
  gridWidth_ = std::min(GridWidth, room.width());
  const int rowsHeight = grid_->rowCount() * RowHeight + 2;
  const int barHeight = layout()->itemAt(0)->sizeHint().height() + layout()->spacing();
  const bool scrolls = rowsHeight > room.height() - barHeight;
  grdBookingsPlan->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  grdBookingsPlan->setFixedSize(gridWidth_, scrolls ? room.height() - barHeight : rowsHeight);
  SizeColumns();
  setFixedSize(sizeHint());
  move(free.center() - rect().center());
}

void TfrmBookingsAvailiability::showDates() {
  const QSignalBlocker y(edYear), b(dtpBookingTillDate);
  edYear->setValue(nav_.year());
  dtpBookingTillDate->setDate(nav_.bookingTill());
}

void TfrmBookingsAvailiability::FillAvailabilityGrid() {
  BusyCursor busy;
  grid_->setCells(AvailabilityCells(nav_.Fill(db_, CachedRoomTypes())));
  SizeColumns();
}

void TfrmBookingsAvailiability::SizeColumns() {
  // The room types' column gives up its share first, down to two thirds of its width.
  const int scrollBar = grdBookingsPlan->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                            ? grdBookingsPlan->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                            : 0;
  const int width = gridWidth_ - scrollBar;
  const int labelWidth = std::clamp(width - (GridWidth - LabelWidth), LabelWidth * 2 / 3, LabelWidth);
  grdBookingsPlan->setColumnWidth(0, labelWidth);
  const int dayWidth = (width - labelWidth - 2) / AvailabilityDays;
  for (int c = 1; c <= AvailabilityDays; ++c) grdBookingsPlan->setColumnWidth(c, dayWidth);
}

void TfrmBookingsAvailiability::moveDays(int days) {
  nav_.move(days);
  FillAvailabilityGrid();
}

void TfrmBookingsAvailiability::edYearChange() {
  nav_.setYear(edYear->value());
  showDates();
  FillAvailabilityGrid();
}

void TfrmBookingsAvailiability::btTodayClick() {
  nav_.btTodayClick(today());
  showDates();
  FillAvailabilityGrid();
}

void TfrmBookingsAvailiability::dtpBookingTillDateChange() {
  nav_.setBookingTill(dtpBookingTillDate->date());
  FillAvailabilityGrid();
}
