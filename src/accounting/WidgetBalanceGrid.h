#pragma once
// What the two balance windows of the tour operators share: the year box, the grid of an
// operator per row (a fixed name column 140 wide and five amount columns 120 wide) and the
// filling of that grid with a computation's cells.

#include "kit/TextGridModel.h"

class QHBoxLayout;
class QSpinBox;
class QTableView;
class QWidget;

// "Χρόνος" and the year box (1990 to 9999, the current year) added to row.
QSpinBox* AddBalanceYearEdit(QHBoxLayout& row, QWidget* parent);
// The grid "strlstBalance" over model, showing cells; the window is sized to it.
QTableView* MakeBalanceGrid(QWidget* parent, TTextGridModel* model, const TGridCells& cells);
// Shows cells in the grid with the columns at their widths.
void ShowBalanceCells(QTableView* grid, TTextGridModel* model, const TGridCells& cells);
