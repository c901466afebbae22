#pragma once
// A grid whose cells are edited in place and stored as each edit ends: at the program's end a
// cell still under edit is stored first, and one that cannot be is named, so that she chooses
// to end without it or go back to it, as the window's close would lose it otherwise.

#include <QModelIndex>
#include <QString>
#include <functional>

class QTableView;

// For the close of grid's window. store writes what was typed into the cell at index (false:
// refused, the refusal shown; an error passes); notStored names that cell and what was typed,
// for the question. True when the window may close: no cell under edit, not the program's end,
// stored, or she ends without it; false: the cell is under edit again, as she typed it.
bool GridCellSettledAtTheEnd(QTableView* grid, const std::function<bool(const QModelIndex&, const QString&)>& store,
                             const std::function<QString(const QModelIndex&, const QString&)>& notStored);
