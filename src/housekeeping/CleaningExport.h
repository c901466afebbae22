#pragma once
// The cleaning schedule as it is shown, written to an Excel 97-2003 workbook in the grid's
// colours, and the check for stays that went two or more days without any housekeeping entry.
// Both read the string grid on screen ([row][column], headers in row 0 and column 0), so they
// work alike in either orientation.

#include <QString>
#include <QStringList>
#include <QVector>

class TXlsWorkbook;

// A body cell as the workbook shows it: its first two characters, with "Σ" appended when the
// cell holds "/" ("Π/Σ" stays, "#Π/Σ" becomes "#Π", "Αφιξη" "Αφ").
QString CleaningExportText(const QString& cell);
// The sheet "ΚΑΘΑΡΙΟΤΗΤΑ" of the shown grid, default font "Calibri" 11.
void BuildCleaningWorkbook(TXlsWorkbook& book, const QVector<QStringList>& shown);
inline const QString CleaningExportBaseName = QStringLiteral("Καθαριότητα");
// What the save dialog proposes when no export folder is set.
inline const QString CleaningExportProposedName = QStringLiteral("Κρατήσεις");

// The day texts of each room line of the shown grid (rows when horizontal, columns when
// vertical), day line 1 first, and the line's room.
struct TCleaningLine {
  QString room;
  QStringList days;
};
QVector<TCleaningLine> CleaningLines(const QVector<QStringList>& shown, bool vertical);
// True when the stay of a line has a run of two or more empty days followed by an entry (the
// departure counts as one). The stay's ends are found by their texts, a note marker in front
// allowed; a line without them never steps past its end.
bool HasCleaningGap(const QStringList& days);
// The rooms with a gap, in line order.
QStringList RoomsWithCleaningGaps(const QVector<QStringList>& shown, bool vertical);
QString CleaningGapMessage(const QString& room);
inline const QString CleaningNoGapsMessage = QStringLiteral("Όλα ενταξει!");
