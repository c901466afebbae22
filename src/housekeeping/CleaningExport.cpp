#include "housekeeping/CleaningExport.h"

#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "housekeeping/CleaningGrid.h"
#include "platform/xls/XlsWriter.h"

#include <QPalette>

QString CleaningExportText(const QString& cell) {
  QString text = cell.left(2);
  if (text.contains(u'/')) text += QStringLiteral("Σ");
  return text;
}

void BuildCleaningWorkbook(TXlsWorkbook& book, const QVector<QStringList>& shown) {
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
  if (shown.isEmpty()) return;
  for (int c = 0; c < shown[0].size(); ++c) header(0, c, shown[0][c]);
  for (int r = 0; r < shown.size(); ++r) header(r, 0, shown[r].value(0));
  for (int r = 1; r < shown.size(); ++r)
    for (int c = 1; c < shown[r].size(); ++c) {
      const QString text = CleaningExportText(shown[r][c]);
      TXlsStyle style = TXlsStyle().Align(TXlsAlign::Centre);
      if (text == QStringLiteral("Αφ")) style.Fill(color(ArrDepartBackgr)).FontColor(color(CleanArrivalColor));
      else if (text == QStringLiteral("Αν")) style.Fill(color(ArrDepartBackgr)).FontColor(color(CleanDepartureColor));
      else style.FontColor(Qt::black);
      if (text.isEmpty()) sheet.WriteBlank(r, c, style);
      else sheet.WriteText(r, c, text, style);
    }
}

QVector<TCleaningLine> CleaningLines(const QVector<QStringList>& shown, bool vertical) {
  QVector<TCleaningLine> lines;
  if (shown.isEmpty()) return lines;
  const int roomCount = vertical ? int(shown[0].size()) - 1 : int(shown.size()) - 1;
  const int dayCount = vertical ? int(shown.size()) - 1 : int(shown[0].size()) - 1;
  for (int k = 1; k <= roomCount; ++k) {
    TCleaningLine line;
    line.room = vertical ? shown[0][k] : shown[k][0];
    for (int d = 1; d <= dayCount; ++d) line.days << (vertical ? shown[d][k] : shown[k][d]);
    lines << line;
  }
  return lines;
}

namespace {
// A cell's text with a note marker in front set aside.
QString WithoutNoteMarker(const QString& text) {
  return text.startsWith(CleaningNoteMarker) ? text.mid(CleaningNoteMarker.size()) : text;
}
}  // namespace

bool HasCleaningGap(const QStringList& days) {
  int i = 0;
  while (i < days.size() && !WithoutNoteMarker(days[i]).startsWith(QStringLiteral("Αφ"))) ++i;
  int run = 0;
  bool gap = false;
  for (++i; i < days.size() && !gap; ++i) {
    const QString& text = days[i];
    if (text.isEmpty()) {
      ++run;
    } else if (run < 2) {
      run = 0;
    } else {
      gap = true;
    }
    if (WithoutNoteMarker(text) == CleaningDepartureText) break;
  }
  return gap || run > 1;
}

QStringList RoomsWithCleaningGaps(const QVector<QStringList>& shown, bool vertical) {
  QStringList rooms;
  for (const TCleaningLine& line : CleaningLines(shown, vertical))
    if (HasCleaningGap(line.days)) rooms << line.room;
  return rooms;
}

QString CleaningGapMessage(const QString& room) { return QStringLiteral("Κενό καθαρισμάτων στο δωμάτιο : ") + room; }
