/*
 * Widens a column as soon as it is narrower than its title. A resize checks that one column
 * through FitSection; a new column count, another model, a model reset or changed titles check
 * them all through FitSections.
 */
#include "kit/WidgetGridHeader.h"

#include "platform/ui/ErrorGuard.h"

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // As a table view's own header.
  setSectionsClickable(true);
  setHighlightSections(true);
  Connect(this, &QHeaderView::sectionResized, this, [this](int logicalIndex) { FitSection(logicalIndex); });
  Connect(this, &QHeaderView::sectionCountChanged, this, [this] { FitSections(); });
}

void TGridHeader::setModel(QAbstractItemModel* model) {
  if (model == this->model()) return;
  // Otherwise the former model's resets would go on refitting this header.
  for (const QMetaObject::Connection& c : modelConnections_) disconnect(c);
  modelConnections_.clear();
  QHeaderView::setModel(model);
  if (!model) return;
  // New titles may be longer: a reset or a change of the titles fits every column again.
  modelConnections_ = {Connect(model, &QAbstractItemModel::modelReset, this, [this] { FitSections(); }),
                       Connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
                         if (o == Qt::Horizontal) FitSections();
                       })};
  FitSections();
}

int TGridHeader::TitleWidth(int logicalIndex) const { return sectionSizeFromContents(logicalIndex).width(); }

void TGridHeader::FitSection(int section) {
  if (fitting_ || isHidden() || section < 0 || section >= count() || isSectionHidden(section)) return;
  const int size = sectionSize(section);
  if (size <= 0) return;
  const ResizeMode mode = sectionResizeMode(section);
  if (mode != Interactive && mode != Fixed) return;
  if (stretchLastSection()) {
    // Columns can be hidden or moved, so the last one is sought by place on screen: of five, with
    // the fifth place hidden, the fourth is left alone.
    int last = count() - 1;
    while (last >= 0 && isSectionHidden(logicalIndex(last))) --last;
    if (last >= 0 && logicalIndex(last) == section) return;
  }
  const int need = TitleWidth(section);
  // It grows but never shrinks: with a title needing 80, a column dragged to 50 returns to 80 and
  // one at 120 stays.
  if (size >= need) return;
  // resizeSection emits sectionResized, which calls this method again; the flag makes that inner
  // call return.
  fitting_ = true;
  resizeSection(section, need);
  fitting_ = false;
}

void TGridHeader::FitSections() {
  for (int c = 0; c < count(); ++c) FitSection(c);
}
