/*
 * Turns a loaded cleaning grid into a styled worksheet and scans the same grid for stays left
 * without entries. BuildCleaningWorkbook takes the header texts from the grid's string form but
 * goes back to the cells for the body, because both text and colours follow from a cell's fields.
 * RoomsWithCleaningGaps runs HasCleaningGap over each room line. The grid is only read here.
 */
#include "housekeeping/CleaningExport.h"

#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "platform/xls/XlsWriter.h"

#include <QPalette>
#include <algorithm>

QString CleaningExportText(const TCleaningCell& cell) {
  // The cut comes first, so a note marker uses up one of the two characters: "*Π/Σ" becomes "*Π",
  // with no "/" left to bring the "Σ" back.
  QString text = CleaningCellText(cell).left(2);
  if (text.contains(u'/')) text += QStringLiteral("Σ");
  return text;
}

void BuildCleaningWorkbook(TXlsWorkbook& book, const TCleaningGrid& grid, bool vertical) {
  book.SetDefaultFont(QStringLiteral("Calibri"), 11);
  TXlsSheet& sheet = book.AddSheet(QStringLiteral("ΚΑΘΑΡΙΟΤΗΤΑ"));
  const QPalette palette;
  const auto color = [&palette](TColor code) { return ColorFromCode(code, palette); };
  // Whichever orientation the grid has, the top row takes the dates' background.
  const auto header = [&](int row, int col, const QString& text) {
    sheet.SetColumnWidth(col, 15);
    TXlsStyle style = TXlsStyle().Bold().Align(TXlsAlign::Centre);
    if (row == 0) style.Fill(color(CleanDatesBackgr)).FontColor(color(CleanRoomsColor));
    else style.Fill(color(CleanRoomsBackgr)).FontColor(color(CleanDatesColor));
    // An empty text is written as a styled blank: FreeXL refuses a workbook with an empty string.
    if (text.isEmpty()) sheet.WriteBlank(row, col, style);
    else sheet.WriteText(row, col, text, style);
  };
  // Even an empty grid yields one row of one cell, so shown[0] exists and the body loops simply do
  // not run.
  const QVector<QStringList> shown = grid.Shown(vertical);
  for (int c = 0; c < shown[0].size(); ++c) header(0, c, shown[0][c]);
  for (int r = 0; r < shown.size(); ++r) header(r, 0, shown[r].value(0));
  for (int r = 1; r < shown.size(); ++r)
    for (int c = 1; c < shown[r].size(); ++c) {
      const TCleaningCell& cell = grid.ShownAt(r, c, vertical);
      const QString text = CleaningExportText(cell);
      TXlsStyle style = TXlsStyle().Align(TXlsAlign::Centre);
      switch (CleaningCellLook(cell)) {
        case TCleaningCellLook::Arrival: style.Fill(color(ArrDepartBackgr)).FontColor(color(CleanArrivalColor)); break;
        case TCleaningCellLook::Departure:
          style.Fill(color(ArrDepartBackgr)).FontColor(color(CleanDepartureColor));
          break;
        case TCleaningCellLook::Entry: style.FontColor(Qt::black); break;
      }
      if (text.isEmpty()) sheet.WriteBlank(r, c, style);
      else sheet.WriteText(r, c, text, style);
    }
}

bool HasCleaningGap(const std::vector<TCleaningCell>& days) {
  auto day = std::find_if(days.begin(), days.end(), [](const TCleaningCell& c) { return c.arrival; });
  // A stay that leaves on its arrival day has no day between.
  if (day == days.end() || day->departure) return false;
  // Empty days since the last entry. For arrival, empty, empty, "Κ" it reaches 2 and the "Κ"
  // returns true; after a single empty day the next entry resets it.
  int run = 0;
  for (++day; day != days.end(); ++day) {
    if (day->IsEmpty()) ++run;
    else if (run >= 2) return true;
    else run = 0;
    if (day->departure) break;
  }
  // The departure cell is not empty, so it has already returned true or reset run; a count remains
  // here only when the line ends without a departure.
  return run > 1;
}

QStringList RoomsWithCleaningGaps(const TCleaningGrid& grid) {
  QStringList rooms;
  for (int k = 1; k <= grid.RoomCount(); ++k)
    if (HasCleaningGap(grid.cells[size_t(k - 1)])) rooms << grid.RoomStays[size_t(k - 1)].Room;
  return rooms;
}

QString CleaningGapMessage(const QString& room) { return QStringLiteral("Κενό καθαρισμάτων στο δωμάτιο : ") + room; }
