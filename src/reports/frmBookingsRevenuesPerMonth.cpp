/*
 * Builds a window with a year box above a two-column grid and fills the grid from the database.
 * Showing the window and changing the year both lead to CalcRevenuesPerMonth, which reads the
 * month figures, turns them into cell texts and hands them to the grid's model. The connection is
 * kept by reference, so it has to outlive each window opened here.
 */
#include "reports/frmBookingsRevenuesPerMonth.h"

#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/OpenRevenueReports.h"
#include "reports/RevenueReports.h"
#include "reports/WidgetRevenueGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int RowHeight = 22;
constexpr int ColumnWidth = 150;
}  // namespace

TfrmBookingsRevenuesPerMonth::TfrmBookingsRevenuesPerMonth(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsRevenuesPerMonth"));
  setWindowTitle(QStringLiteral("Έσοδα ανά μήνα"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, Today().year());
  bar->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  bar->addWidget(edYear);
  bar->addStretch();
  layout->addLayout(bar);

  strgrdLogistics = MakeRevenueGrid(this, grid_);
  layout->addWidget(strgrdLogistics);
  // Room for both columns and 14 rows plus a margin: 2 * 150 + 40 = 340 wide, 14 * 22 + 60 = 368
  // high.
  resize(2 * ColumnWidth + 40, 14 * RowHeight + 60);

  // Connected after the box has its start value, so building the window reads nothing; the first
  // read comes from FormShow.
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { CalcRevenuesPerMonth(); });
}

void TfrmBookingsRevenuesPerMonth::FormShow() { CalcRevenuesPerMonth(); }

void TfrmBookingsRevenuesPerMonth::CalcRevenuesPerMonth() {
  BusyCursor busy;
  grid_->setCells(MonthRevenueCells(ReadMonthRevenues(db_, edYear->value())));
  // The widths follow setCells because a header ignores a width for a column its model does not
  // have yet.
  strgrdLogistics->setColumnWidth(0, ColumnWidth);
  strgrdLogistics->setColumnWidth(1, ColumnWidth);
}

void OpenBookingsRevenuesPerMonth(QWidget* owner, DbConnection& db) {
  // Each opening is a window of its own; earlier ones stay open until closed.
  auto* w = new TfrmBookingsRevenuesPerMonth(db, owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
}
