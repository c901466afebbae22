/*
 * Serves a grid of precomputed cells to a Qt view. setCells takes the whole grid and works out the
 * column count inside a model reset, so views drop what they knew of the old shape. Every lookup
 * passes through cell(), which gives nullptr outside the stored cells.
 */
#include "kit/TextGridModel.h"

#include <QBrush>
#include <algorithm>

TTextGridModel::TTextGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TTextGridModel::setCells(const TGridCells& cells) {
  beginResetModel();
  cells_ = cells;
  columns_ = 0;
  // The longest row sets the width: rows of 3, 5 and 2 cells give 5 columns.
  for (const TGridRow& row : cells_) columns_ = std::max(columns_, int(row.size()));
  endResetModel();
}

void TTextGridModel::clearColumn(int column) {
  if (column < 0 || column >= columns_ || cells_.isEmpty()) return;
  for (TGridRow& row : cells_)
    if (column < row.size()) row[column].text.clear();
  // Looks are untouched, so only the display role is announced.
  emit dataChanged(index(0, column), index(int(cells_.size()) - 1, column), {Qt::DisplayRole});
}

const TGridCell* TTextGridModel::cell(int row, int column) const {
  // Checked against this row's own length, since it may be shorter than columns_.
  if (row < 0 || row >= cells_.size() || column < 0 || column >= cells_[row].size()) return nullptr;
  return &cells_[row][column];
}

QString TTextGridModel::text(int row, int column) const {
  const TGridCell* c = cell(row, column);
  return c ? c->text : QString();
}

int TTextGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cells_.size()); }

int TTextGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TTextGridModel::data(const QModelIndex& index, int role) const {
  const TGridCell* c = index.isValid() ? cell(index.row(), index.column()) : nullptr;
  if (!c) return {};
  switch (role) {
    case Qt::DisplayRole: return c->text;
    case Qt::TextAlignmentRole: return int(c->alignment);
    case Qt::FontRole:
      if (!c->bold) return {};
      {
        // A copy, so that font_ itself stays unbolded for later calls.
        QFont f = font_;
        f.setBold(true);
        return f;
      }
    case Qt::ForegroundRole: return c->color.isValid() ? QVariant(QBrush(c->color)) : QVariant();
    case Qt::BackgroundRole: return c->background.isValid() ? QVariant(QBrush(c->background)) : QVariant();
    default: return {};
  }
}
