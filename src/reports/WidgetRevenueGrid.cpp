/*
 * Builds the fixed-pitch grid and its model for the revenue windows.
 */
#include "reports/WidgetRevenueGrid.h"

#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>

namespace {
constexpr int RowHeight = 22;
}

QTableView* MakeRevenueGrid(QWidget* parent, TTextGridModel*& model) {
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The model belongs to parent, not to the view; the caller gets it through the reference and
  // fills it later.
  model = new TTextGridModel(parent);
  model->setFont(fixed);
  QTableView* view = MakeTextGridView(parent, QStringLiteral("strgrdLogistics"), model, RowHeight);
  view->setFont(fixed);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  return view;
}
