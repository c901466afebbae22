/*
 * Places items left to right and wraps to a further row where the next one does not fit. Qt asks
 * heightForWidth for a height and later calls setGeometry with the real rectangle; both run
 * arrange, the first to measure and the second to place, so height and rows follow the same rules.
 * The layout owns its items until takeAt hands them out.
 */
#include "kit/WidgetFlowLayout.h"

#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) {}

TFlowLayout::~TFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

void TFlowLayout::addSpacing(int width) {
  addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

int TFlowLayout::count() const { return int(items_.size()); }

QLayoutItem* TFlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

// Null outside the range is what ends the destructor's loop; the caller owns the item taken.
QLayoutItem* TFlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const { return {}; }

bool TFlowLayout::hasHeightForWidth() const { return true; }

int TFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// As narrow as its widest item: everything else wraps.
QSize TFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// All in one row.
QSize TFlowLayout::sizeHint() const {
  int width = 0, height = 0, shown = 0;
  for (QLayoutItem* item : items_) {
    // A spacer reports itself empty just as a hidden control does, so it is told apart by
    // spacerItem; a hidden control adds neither width nor gap.
    if (item->isEmpty() && !item->spacerItem()) continue;
    const QSize hint = item->sizeHint();
    width += hint.width() + (shown++ > 0 ? Gap() : 0);
    height = std::max(height, hint.height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

int TFlowLayout::Gap() const { return spacing() >= 0 ? spacing() : 6; }

void TFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int TFlowLayout::arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = Gap();
  QList<QLayoutItem*> row;
  int y = area.y(), x = area.x(), rowHeight = 0;
  // Items wait in row until it is complete, because centring needs the height of its tallest one.
  const auto finishRow = [&] {
    if (place) {
      int left = area.x();
      for (QLayoutItem* item : row) {
        const QSize hint = item->sizeHint();
        item->setGeometry(QRect(QPoint(left, y + (rowHeight - hint.height()) / 2), hint));
        left += hint.width() + gap;
      }
    }
    y += rowHeight;
    row.clear();
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty() && !item->spacerItem()) continue;
    if (row.isEmpty() && item->spacerItem()) continue;  // a row starts at its first control
    const QSize hint = item->sizeHint();
    // QRect's right() is one less than the edge. In 100 pixels with a gap of 6, two items of 47
    // end at 100 and share a row; a second of 48 wraps. An item wider than the area still gets a
    // row, since an empty row never wraps.
    if (!row.isEmpty() && x + hint.width() > area.right() + 1) {
      finishRow();
      y += gap;
      x = area.x();
      rowHeight = 0;
    }
    row << item;
    x += hint.width() + gap;
    rowHeight = std::max(rowHeight, hint.height());
  }
  if (!row.isEmpty()) finishRow();
  const QMargins m = contentsMargins();
  return y - area.y() + m.top() + m.bottom();
}
