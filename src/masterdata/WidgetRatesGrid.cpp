#include "masterdata/WidgetRatesGrid.h"

#include "data/Caches.h"
#include "common/ParamsBoard.h"
#include "masterdata/Rates.h"
#include "platform/db/DbQuery.h"

#include <QHeaderView>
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
  grid->setRowCount(RoomTypeCount + 1);
  SetRatesCell(grid, 0, 0, QStringLiteral("Τύποι Δωματίων"));
  for (int i = 1; i <= RoomTypeCount; ++i) SetRatesCell(grid, 0, i, RoomTypes[i].room_type_name);
  grid->setColumnWidth(0, 300);
  for (int n = 1; n <= MaxSeasons; ++n)
    SetRatesCell(grid, n, 0, n == 1 || SeasonCount >= n ? SeasonCaption(n, QStringLiteral("-")) : QString());
}
