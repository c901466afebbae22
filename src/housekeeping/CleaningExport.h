#pragma once
// The cleaning schedule as it is shown, written to an Excel 97-2003 workbook in the grid's
// colours, and the check for stays that went two or more days without any housekeeping entry.
// Both read the grid's cells, so they work alike in either orientation.

#include "housekeeping/CleaningGrid.h"

#include <QString>
#include <QStringList>
#include <vector>

class TXlsWorkbook;

// A body cell as the workbook shows it: the first two characters of its text, with "Σ" appended
// when they hold "/" ("Π/Σ" stays, "#Π/Σ" becomes "#Π", "Αφιξη" "Αφ").
QString CleaningExportText(const TCleaningCell& cell);
// The sheet "ΚΑΘΑΡΙΟΤΗΤΑ" of the grid as shown in the orientation given, default font "Calibri" 11.
void BuildCleaningWorkbook(TXlsWorkbook& book, const TCleaningGrid& grid, bool vertical);
inline const QString CleaningExportBaseName = QStringLiteral("Καθαριότητα");
// What the save dialog proposes when no export folder is set.
inline const QString CleaningExportProposedName = QStringLiteral("Κρατήσεις");

// True when the stay of a room line (its cells, day line 1 first) has a run of two or more
// empty days followed by an entry (the departure counts as one). The stay runs from the cell of
// its arrival day to that of its departure day, whatever they show; a line without them never
// steps past its end.
bool HasCleaningGap(const std::vector<TCleaningCell>& days);
// The rooms with a gap, in line order.
QStringList RoomsWithCleaningGaps(const TCleaningGrid& grid);
QString CleaningGapMessage(const QString& room);
inline const QString CleaningNoGapsMessage = QStringLiteral("Όλα ενταξει!");
