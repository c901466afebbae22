#pragma once
// The column titles of a grid shown whole: a column is never narrower than its title in the
// header's font, whatever width its window gave it or the user dragged it to. A column the window
// hid (hidden, or given no width) stays hidden, a column that stretches or fits its contents is
// left to Qt, and so is the last column while it stretches over the room left; a grid whose
// header is hidden shows no titles and keeps its widths. Every grid made by
// MakeGridView has it.

#include <QHeaderView>
#include <QList>

class TGridHeader : public QHeaderView {
public:
  explicit TGridHeader(QWidget* parent);
  void setModel(QAbstractItemModel* model) override;
  // The width the column's title needs, margins included.
  int TitleWidth(int logicalIndex) const;

private:
  void FitSection(int section);
  void FitSections();
  bool fitting_ = false;
  QList<QMetaObject::Connection> modelConnections_;
};
