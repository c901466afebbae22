#pragma once
// The grid that the rates view and the discount sheet share: row 0 holds the titles (bold),
// column 0 the room types of the cache, columns 1 to 9 the seasons' prices (right-aligned).

#include <QSize>
#include <QString>

class DbConnection;
class QTableWidget;
class QWidget;

// The grid "grdRates": ten read-only columns without headers.
QTableWidget* MakeRatesGrid(QWidget* parent);

void SetRatesCell(QTableWidget* grid, int column, int row, const QString& text);
// Reloads the room-type cache and lays out the titles: the room types down the first column and
// the captions of the seasons in use along the first row.
void LayOutRatesGrid(QTableWidget* grid, DbConnection& db);
// Widens the columns to their titles and room types (a season's "dd/mm-dd/mm" whole) and gives
// the window around the grid the width and height that show every row and column (at least
// minWidth wide, at most the screen's free area).
void FitRatesWindow(QWidget* window, QTableWidget* grid, int minWidth);
// The same within a free area of that size (none when it is not valid).
void FitRatesWindow(QWidget* window, QTableWidget* grid, int minWidth, const QSize& free);
