#include "kit/WidgetGridDoubleClick.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>

TGridDoubleClick::TGridDoubleClick(QAbstractItemView* grid) : QObject(grid), grid_(grid), viewport_(grid->viewport()) {
  viewport_->installEventFilter(this);
}

bool TGridDoubleClick::eventFilter(QObject* watched, QEvent* event) {
  // The event's type first and the viewport as kept: while the grid is being destroyed its
  // viewport still sends events here, and the grid is no longer a grid to ask.
  if (event->type() != QEvent::MouseButtonDblClick || watched != viewport_) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
  if (!index.isValid()) return false;
  if (grid_->selectionModel())
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  emit doubleClicked(mouse->modifiers());
  return true;
}

TGridDoubleClick* WatchDoubleClick(QAbstractItemView* grid) { return new TGridDoubleClick(grid); }
