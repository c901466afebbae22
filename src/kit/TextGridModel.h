#pragma once
// The read-only model of a grid of texts that the program computes (counts per day, per type)
// rather than reads row by row from a dataset: the window hands over the whole grid at once and
// the view paints it. Each cell carries its own alignment, weight and colours, so a grid with
// label columns, heading rows and coloured total rows needs no painting code of its own.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

struct TGridCell {
  QString text;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool bold = false;
  QColor color;       // the text's; the view's own when invalid
  QColor background;  // the view's own when invalid
};

using TGridRow = QList<TGridCell>;
using TGridCells = QList<TGridRow>;

class TTextGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TTextGridModel(QObject* parent = nullptr);

  // Replaces every cell; rows may differ in length (missing cells are empty).
  void setCells(const TGridCells& cells);
  const TGridCells& cells() const { return cells_; }
  // Empties the texts of one column, keeping the cells' looks.
  void clearColumn(int column);
  // The font the view paints with, of which bold cells take the bold cut.
  void setFont(const QFont& font) { font_ = font; }
  // The text of a cell; empty outside the grid.
  QString text(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  const TGridCell* cell(int row, int column) const;

  TGridCells cells_;
  int columns_ = 0;
  QFont font_;
};
