#pragma once
// A grid whose cells are edited in place and stored as each edit ends. A cell's edit ends only
// when she ends it: Enter, Tab, a click elsewhere in the window (another cell, a field, a button,
// the menu bar), a shortcut, Esc (dropped), the window's close. Another window activated or a box
// come up meanwhile ends nothing: nothing is stored, the editor stays open with her text and
// caret, and her next keys go on in it. What she typed into a cell is never lost behind a store
// that fails: the window's close stores a cell still under edit first, and one that cannot be is
// named, so that she chooses to close without it (at the program's end: to end the program) or go
// back to it; an edit she ended otherwise whose store fails is told and the cell is under edit
// again.

#include <QModelIndex>
#include <QString>
#include <functional>

class QAbstractItemView;
class QTableView;

// The grid's cells take typing where its model lets them (a double click, F2 or any key starts the
// edit of the current cell), or with on false no longer. Its editor is the kit's: Qt's own ends
// the edit, and so stores the cell, on any loss of the focus, also when another window is
// activated or a box comes up while she types; what she had typed so far would be stored, the
// editor closed, and her next keys would start a new edit of the cell. The kit's ends it on her
// own move only, and also on the ways out that take no focus (a click on a tool button, a caption
// or the menu bar, a shortcut: TEntryFinish), before they act; one whose store is told does
// nothing.
void EditCellsInPlace(QAbstractItemView* grid, bool on = true);

// Ends the edit of the grid's cell under edit, if any, as her finish does, for a button that acts
// on what was typed («Καταχώρηση»). False when its store was refused or failed (told; the model
// keeps the cell under edit).
bool FinishCellEdit(QAbstractItemView* grid);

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
