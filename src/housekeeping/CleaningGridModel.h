#pragma once
// The cleaning grid for its view: the string grid's body as the model's cells and its row 0 and
// column 0 as the header sections, in the orientation chosen, painted in the eleven colours of
// the parameters, which are read at every paint (a change shows at the next repaint).
//
// Model cell (row, column) is grid cell (column + 1, row + 1); a header section s is grid line
// s + 1.

#include "housekeeping/CleaningGrid.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QFont>

class TCleaningGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TCleaningGridModel(QObject* parent = nullptr);

  // Replaces the whole grid, in one reset.
  void SetGrid(TCleaningGrid grid, bool vertical, const QDate& today);
  const TCleaningGrid& Grid() const { return grid_; }
  bool Vertical() const { return vertical_; }
  // The font the view paints with; headers and arrival and departure cells take its bold cut.
  void setFont(const QFont& font) { font_ = font; }

  // The room line and day line of a model cell.
  int RoomLineOf(const QModelIndex& index) const;
  int DayLineOf(const QModelIndex& index) const;
  // The model cell of a room line and day line.
  QModelIndex IndexOf(int roomLine, int dayLine) const;
  // Shows a code's mark in a cell at once, in place of what it showed (the mark a click set,
  // before the reload shows the stored one); a code without a mark empties it.
  void SetCellMark(const QModelIndex& index, int code);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  TCleaningGrid grid_;
  bool vertical_ = false;
  QDate today_;
  QFont font_;
};
