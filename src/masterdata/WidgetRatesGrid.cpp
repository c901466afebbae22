/*
 * Makes, titles and sizes the table of prices by room type and season. The order of calls matters:
 * MakeRatesGrid creates the columns, LayOutRatesGrid sets the rows from the room types just
 * loaded, and FitRatesWindow comes after the texts are in, because it measures them.
 */
#include "masterdata/WidgetRatesGrid.h"

#include "data/Caches.h"
#include "common/ParamsBoard.h"
#include "masterdata/Rates.h"
#include "platform/db/DbQuery.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

QTableWidget* MakeRatesGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QStringLiteral("grdRates"));
  grid->setColumnCount(10);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setShowGrid(true);
  for (int c = 1; c <= 9; ++c) grid->setColumnWidth(c, 80);
  return grid;
}

// Takes the column before the row, the reverse of QTableWidget::item. Alignment and bold are set
// only when the cell's item is first made; later calls change just its text.
void SetRatesCell(QTableWidget* grid, int column, int row, const QString& text) {
  auto* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row == 0) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
    grid->setItem(row, column, item);
  }
  item->setText(text);
}

void LayOutRatesGrid(QTableWidget* grid, DbConnection& db) {
  DbQuery qryRoomTypes(db, RoomTypesSql);
  LoadRoomTypes(qryRoomTypes);
  // RoomTypeCount is set by the load above, so the load comes first. The extra row is for the
  // titles: 12 room types give 13 rows, with type i in row i.
  grid->setRowCount(RoomTypeCount + 1);
  SetRatesCell(grid, 0, 0, QStringLiteral("Τύποι Δωματίων"));
  for (int i = 1; i <= RoomTypeCount; ++i) SetRatesCell(grid, 0, i, RoomTypes[i].room_type_name);
  grid->setColumnWidth(0, 300);
  // The first season keeps its caption even when SeasonCount is 0. Unused seasons are written as
  // empty text so that a repeated call clears old captions: with SeasonCount 3, columns 1 to 3 are
  // titled and the rest blank.
  for (int n = 1; n <= MaxSeasons; ++n)
    SetRatesCell(grid, n, 0, n == 1 || SeasonCount >= n ? SeasonCaption(n, QStringLiteral("-")) : QString());
}

void FitRatesWindow(QWidget* window, QTableWidget* grid, int minWidth) {
  // Without any screen the size passed on is QSize(), which is not valid and so sets no limit.
  const QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
  FitRatesWindow(window, grid, minWidth, screen ? screen->availableGeometry().size() : QSize());
}

void FitRatesWindow(QWidget* window, QTableWidget* grid, int minWidth, const QSize& free) {
  // Texts measured in the font each cell is drawn with (row 0 bold), plus the cell's padding.
  constexpr int padding = 16;
  for (int c = 0; c < grid->columnCount(); ++c) {
    // The least width, kept when the texts are narrower: in a season column a text of 50 pixels
    // needs 66 and leaves 80, one of 90 widens it to 106.
    int width = c == 0 ? 120 : 80;
    for (int r = 0; r < grid->rowCount(); ++r)
      if (const auto* item = grid->item(r, c))
        width = std::max(width, QFontMetrics(item->font()).horizontalAdvance(item->text()) + padding);
    grid->setColumnWidth(c, width);
  }
  int gridWidth = 2 * grid->frameWidth();
  for (int c = 0; c < grid->columnCount(); ++c) gridWidth += grid->columnWidth(c);
  int gridHeight = 2 * grid->frameWidth();
  for (int r = 0; r < grid->rowCount(); ++r) gridHeight += grid->rowHeight(r);

  // What the window needs beside the grid: its layout's margins across, its other rows down.
  const QMargins margins = window->layout() ? window->layout()->contentsMargins() : QMargins();
  const int width =
      std::max({minWidth, gridWidth + margins.left() + margins.right(), window->minimumSizeHint().width()});
  // The window's hint less the grid's own hint is the height of everything around the grid. With
  // hints of 400 and 192 and rows of 300 in all, the window wants 300 + 208 = 508.
  QSize wanted(width, gridHeight + window->sizeHint().height() - grid->sizeHint().height());
  if (free.isValid()) {
    // On a screen narrower than the grid the rows keep their room above the scroll bar.
    if (wanted.width() > free.width()) wanted.rheight() += grid->horizontalScrollBar()->sizeHint().height();
    // Bounding comes last, so the room added for the scroll bar cannot push the window past the
    // free height.
    wanted = wanted.boundedTo(free);
  }
  window->resize(wanted);
}
