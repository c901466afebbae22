/*
 * Shows one year's quarterly comparison of the two hotels in a fixed-size grid without scroll
 * bars. Opening the window settles the year, and edYearChange then reads the quarters, fills the
 * grid, fits the columns and the window to the new texts and sets the note below. The year edit's
 * signal leads to the same method, so the grid, its size and the note are renewed together.
 */
#include "accounting/frmOverbooking.h"

#include "accounting/HotelShares.h"
#include "accounting/OpenBalances.h"
#include "common/ParamsHotel.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int RowHeight = 24;
// Wide enough for the longest quarter, "Οκτώβριος - Δεκέμβριος".
constexpr int TitleWidth = 180;
constexpr int AmountWidth = 100;
}  // namespace

TfrmOverbooking::TfrmOverbooking(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmOverbooking"));
  setWindowTitle(QStringLiteral("Overbooking"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 2018, 2100, Today().year());
  edYear->setToolTip(QStringLiteral("Χρόνος προβολής παραστατικών"));
  bar->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  bar->addWidget(edYear);
  bar->addStretch();
  layout->addLayout(bar);

  grid_ = new TTextGridModel(this);
  StringGrid1 = MakeTextGridView(this, QStringLiteral("StringGrid1"), grid_, RowHeight);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(StringGrid1);
  lblNote = MakeLabel(this, QStringLiteral("lblNote"), {});
  lblNote->setWordWrap(true);
  layout->addWidget(lblNote);
  // The window follows its layout's size hint, so it grows or shrinks with the grid that
  // edYearChange sizes.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
}

void TfrmOverbooking::FormShow() {
  // Setting a different year fires valueChanged, which already runs edYearChange; an unchanged
  // value fires nothing, hence the direct call. Either way the data is read once per showing.
  if (edYear->value() != Today().year()) edYear->setValue(Today().year());
  else edYearChange();
}

void TfrmOverbooking::edYearChange() {
  BusyCursor busy;
  const TYearQuarters quarters = ReadQuarterDocuments(db_, edYear->value());
  // The cells must be in place before the widths are worked out, since the titles are measured
  // from row 0 of the model.
  grid_->setCells(QuarterCells(quarters, Hotel1Data[1], Hotel2Data[1]));
  // A column is as wide as its bold title where that is longer: the hotels' names show whole.
  QFont bold = StringGrid1->font();
  bold.setBold(true);
  const QFontMetrics titles(bold);
  int width = TitleWidth;
  StringGrid1->setColumnWidth(0, TitleWidth);
  for (int c = 1; c <= 4; ++c) {
    const int w = std::max(AmountWidth, titles.horizontalAdvance(grid_->text(0, c)) + 12);
    StringGrid1->setColumnWidth(c, w);
    width += w;
  }
  // With the scroll bars off, whatever exceeds this size can't be reached. At the minimum widths
  // it is 180 + 4 * 100 + 4 = 584 wide and 7 * 24 + 4 = 172 high, so an eighth row would need the
  // 7 raised.
  StringGrid1->setFixedSize(width + 4, 7 * RowHeight + 4);
  lblNote->setText(QuarterSharesNote(quarters));
}

void OpenOverbooking(QWidget* owner, DbConnection& db) { OpenModal<TfrmOverbooking>(owner, db); }
