#pragma once
// A grid whose cells are edited in place and stored as each edit ends. What she typed into a cell
// is never lost behind a store that fails: the window's close stores a cell still under edit
// first, and one that cannot be is named, so that she chooses to close without it (at the
// program's end: to end the program) or go back to it; an edit ended otherwise (a change of focus,
// another window activated) whose store fails is told and the cell is under edit again.

#include <QModelIndex>
#include <QString>
#include <functional>

class QAbstractItemView;
class QTableView;

// For the close of grid's window. store writes what was typed into the cell at index (false:
// refused, the refusal shown; an error passes); notStored names that cell and what was typed,
// for the question. True when the window may close: no cell under edit, stored, or she closes
// without it; false: the cell is under edit again, as she typed it.
bool GridCellSettledOnClose(QTableView* grid, const std::function<bool(const QModelIndex&, const QString&)>& store,
                            const std::function<QString(const QModelIndex&, const QString&)>& notStored);

// For a model's store of a cell's edit that failed (failure names the cell, what was typed and
// why): she is told, and the cell at index is under edit again with typed, once the edit that
// ended is gone.
void KeepCellUnderEdit(QAbstractItemView* grid, const QModelIndex& index, const QString& typed, const QString& failure);
