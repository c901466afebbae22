/*
 * Makes the year box and the grid of the balance windows; the grid is built once over a text model
 * and refilled through ShowBalanceCells, which also does the first filling.
 */
#include "accounting/WidgetBalanceGrid.h"

#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>

namespace {
constexpr int RowHeight = 24;
constexpr int NameWidth = 140;
constexpr int AmountWidth = 120;
constexpr int AmountColumns = 5;
}  // namespace

QSpinBox* AddBalanceYearEdit(QHBoxLayout& row, QWidget* parent) {
  QSpinBox* year = MakeSpinEdit(parent, QStringLiteral("edYear"), 1990, 9999, Today().year());
  year->setToolTip(QStringLiteral("Χρόνος αναφοράς"));
  row.addWidget(MakeFieldLabel(parent, QStringLiteral("Χρόνος"), year));
  row.addWidget(year);
  return year;
}

QTableView* MakeBalanceGrid(QWidget* parent, TTextGridModel* model, const TGridCells& cells) {
  QTableView* grid = MakeTextGridView(parent, QStringLiteral("strlstBalance"), model, RowHeight);
  grid->setCursor(Qt::PointingHandCursor);
  ShowBalanceCells(grid, model, cells);
  // 140 + 5 x 120 + 40 makes the window 780 wide.
  parent->resize(NameWidth + AmountColumns * AmountWidth + 40, 420);
  return grid;
}

void ShowBalanceCells(QTableView* grid, TTextGridModel* model, const TGridCells& cells) {
  // The cells come before the widths, because a QTableView ignores a width for a column that its
  // model does not have yet.
  model->setCells(cells);
  grid->setColumnWidth(0, NameWidth);
  for (int c = 1; c <= AmountColumns; ++c) grid->setColumnWidth(c, AmountWidth);
}
