// The grid's workbook read back by two readers independent of ours (FreeXL and python3-xlrd),
// the texts a cell exports as, and the gap check over stays.
#include "CleaningCells.h"
#include "common/CodeSets.h"
#include "common/ParamsColors.h"
#include "housekeeping/CleaningExport.h"
#include "housekeeping/CleaningGrid.h"
#include "platform/xls/XlsWriter.h"
#include "support/XlsReadBack.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const TCleaningCell Clean = MarkCell(caClean), Towels = MarkCell(caTowels);
}  // namespace

// A prefix uses up one of the two letters, so "*Αφιξη" becomes "*Α" and "#Π/Σ" becomes "#Π". Only
// the bare "Π/Σ" goes out with three characters.
TEST(CleaningExportText, FirstTwoLettersWithTheSlashKept) {
  const std::pair<TCleaningCell, const char*> cases[] = {
      {MarkCell(caTowelsAndSheets), "Π/Σ"},
      {MarkCell(caTowelsAndSheetsRefused), "#Π"},
      {MarkCell(caRoomMove), "ΜΤ"},
      {ArrivalCell, "Αφ"},
      {DepartureCell, "Αν"},
      {Noted(MarkCell(caClean)), "*Κ"},
      {Noted(MarkCell(caTowelsAndSheets)), "*Π"},
      {Clean, "Κ"},
      {EmptyCell, ""},
      {Noted(ArrivalCell), "*Α"},
  };
  // On failure the cell's full grid text is printed, which tells apart cases whose export texts
  // look alike.
  for (const auto& [cell, text] : cases)
    EXPECT_EQ(CleaningExportText(cell), QString::fromUtf8(text)) << CleaningCellText(cell).toStdString();
}

// A gap is two or more empty days in a row after the arrival and before the departure. A single
// empty day is accepted, so A E K E P E D has none, while A K E E D has one. A stay with no
// departure on the line is still checked up to the line's end.
TEST(CleaningGapCheck, RunsOfEmptyDaysInsideAStay) {
  // A day each: A the arrival, D the departure, E nothing, K and P marks.
  const TCleaningCell A = ArrivalCell, D = DepartureCell, E = EmptyCell, K = Clean, P = Towels;
  const struct {
    const char* name;
    std::vector<TCleaningCell> days;
    bool gap;
  } cases[] = {
      {"marks every second day", {A, E, K, E, P, E, D}, false},
      {"every day marked", {A, K, P, K, D}, false},
      {"the day after the arrival empty", {A, E, K, D}, false},
      {"two empty days before a mark", {A, K, E, E, K, D}, true},
      {"two empty days before the departure", {A, K, E, E, D}, true},
      {"a note marker or a refusal counts as an entry", {A, E, Noted(E), E, MarkCell(caCleanRefused), E, D}, false},
      {"empty days before the arrival do not count", {E, E, E, A, K, D, E, E}, false},
      {"a noted departure still ends the stay", {A, K, Noted(D), E, E, E}, false},
      {"a noted arrival still starts it", {Noted(A), E, E, K, D}, true},
      {"a marked departure day still ends the stay",
       {A, K, TCleaningCell{.departure = true, .mark = caClean}, E, E},
       false},
      {"a marked arrival day still starts it", {TCleaningCell{.arrival = true, .mark = caClean}, E, E, K, D}, true},
      {"a stay that leaves on its arrival day", {E, TCleaningCell{.arrival = true, .departure = true}, E, E}, false},
      {"a line without a stay", {E, E, E, E}, false},
      {"a stay running off the line", {A, K, E, E}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(HasCleaningGap(c.days), c.gap) << c.name;
}

TEST(CleaningGapCheck, ReportsTheRoomsInLineOrder) {
  TCleaningGrid g;
  g.RoomStays = {{"101", QDate(2026, 7, 1), QDate(2026, 7, 5)}, {"7", QDate(2026, 7, 1), QDate(2026, 7, 4)}};
  g.FirstDay = QDate(2026, 7, 1);
  g.LastDay = QDate(2026, 7, 5);
  const TCleaningCell A = ArrivalCell, D = DepartureCell, E = EmptyCell;
  // Lines pair with RoomStays by position, one cell for each of the five days. Room 101 has two
  // empty days together on 3 and 4 July. Room 7 has one empty day inside its stay and one after
  // its departure, so it is not reported.
  g.cells = {{A, Clean, E, E, D}, {A, E, Clean, D, E}};
  EXPECT_EQ(RoomsWithCleaningGaps(g), QStringList({"101"}));
  EXPECT_EQ(RoomsWithCleaningGaps(TCleaningGrid()), QStringList());
  EXPECT_EQ(CleaningGapMessage("101"), "Κενό καθαρισμάτων στο δωμάτιο : 101");
}

namespace {
// Looks up a cell's format in the first sheet under the key "row,col", both counted from zero. A
// missing key gives an empty object, so its fields read as "" or 0 and the comparison fails rather
// than crashes.
QJsonObject FormatOf(const TXlrdReading& r, int row, int col) {
  return r.raw[0].toObject()["formats"].toObject()[QString("%1,%2").arg(row).arg(col)].toObject();
}
}  // namespace

TEST(CleaningExportWorkbook, VerticalGridReadBackByTwoReaders) {
  // Colour codes keep blue in the high byte and red in the low one, the reverse of the readers'
  // RRGGBB text: 0xF0CAA6 is read back as A6CAF0.
  CleanRoomsBackgr = 0xF0CAA6;  // sky blue
  CleanDatesBackgr = 0x95FFFF;  // light yellow, so the two header fills differ
  CleanRoomsColor = 0x0000FF;   // red
  CleanDatesColor = 0xFF0000;   // blue
  ArrDepartBackgr = 0x00FFFF;   // yellow
  CleanArrivalColor = 0xFF0000;
  CleanDepartureColor = 0x0000FF;
  TCleaningGrid g;
  g.RoomStays = {{"101", QDate(2026, 7, 6), QDate(2026, 7, 8)}, {"7", QDate(2026, 7, 6), QDate(2026, 7, 7)}};
  g.FirstDay = QDate(2026, 7, 6);
  g.LastDay = QDate(2026, 7, 8);
  g.cells = {{ArrivalCell, MarkCell(caTowelsAndSheetsRefused), DepartureCell},
             {Noted(ArrivalCell), DepartureCell, EmptyCell}};
  TXlsWorkbook book;
  BuildCleaningWorkbook(book, g, true);
  QTemporaryDir dir;
  // The Greek file name also puts a non-ASCII path through Save and both readers.
  const QString file = dir.filePath("Καθαριότητα.xls");
  QString error;
  ASSERT_TRUE(book.Save(file, &error)) << error.toStdString();

  // Rooms across the top, days down the side.
  const TCellMap expected = {
      {{0, 1}, "t:101"}, {{0, 2}, "t:7"},  {{1, 0}, "t:Δευ  06/07"}, {{2, 0}, "t:Τρι  07/07"}, {{3, 0}, "t:Τετ  08/07"},
      {{1, 1}, "t:Αφ"},  {{1, 2}, "t:*Α"}, {{2, 1}, "t:#Π"},         {{2, 2}, "t:Αν"},         {{3, 1}, "t:Αν"},
  };
  // Drops cells with empty text, so it does not matter whether a reader reports blanks. Of the 4
  // by 3 positions, the corner and room 7's last day are blank, which leaves the ten expected.
  // erase already returns the next iterator, hence no increment in the loop header.
  const auto withoutEmpty = [](TCellMap cells) {
    for (auto it = cells.begin(); it != cells.end();) it = it.value() == "t:" ? cells.erase(it) : std::next(it);
    return cells;
  };
  const QVector<TSheetReading> freexl = ReadWithFreeXl(file, &error);
  ASSERT_EQ(freexl.size(), 1) << error.toStdString();
  EXPECT_EQ(freexl[0].name, "ΚΑΘΑΡΙΟΤΗΤΑ");
  EXPECT_EQ(withoutEmpty(freexl[0].cells), expected);
  const TXlrdReading xlrd = ReadWithXlrd(file);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  EXPECT_EQ(withoutEmpty(xlrd.sheets[0].cells), expected);

  // The top row in the dates' background with the rooms' text colour, whatever it holds.
  const QJsonObject top = FormatOf(xlrd, 0, 1), side = FormatOf(xlrd, 2, 0), arrival = FormatOf(xlrd, 1, 1);
  EXPECT_EQ(top["fill"].toString(), "FFFF95");
  EXPECT_EQ(top["font"].toString(), "FF0000");
  EXPECT_TRUE(top["bold"].toBool());
  // The side column takes the opposite pair: the days stand on the rooms' background, in the
  // dates' text colour 0xFF0000, read back as 0000FF.
  EXPECT_EQ(side["fill"].toString(), "A6CAF0");
  EXPECT_EQ(side["font"].toString(), "0000FF");
  EXPECT_EQ(arrival["fill"].toString(), "FFFF00");
  EXPECT_EQ(arrival["font"].toString(), "0000FF");
  EXPECT_EQ(FormatOf(xlrd, 3, 1)["font"].toString(), "FF0000");  // departure
  EXPECT_EQ(FormatOf(xlrd, 2, 1)["font"].toString(), "000000");  // any other mark in black
  EXPECT_EQ(arrival["align"].toInt(), 2);                        // centred
  EXPECT_EQ(arrival["fontname"].toString(), "Calibri");
  const QJsonObject widths = xlrd.raw[0].toObject()["widths"].toObject();
  // Widths are keyed by column number as text; the header column is as wide as the room columns.
  for (const char* c : {"0", "1", "2"}) EXPECT_NEAR(widths[c].toDouble(), 15.0, 0.5) << c;
}

TEST(CleaningExportWorkbook, EmptyGridWritesTheCornerOnly) {
  TXlsWorkbook book;
  BuildCleaningWorkbook(book, TCleaningGrid(), false);
  QTemporaryDir dir;
  const QString file = dir.filePath("empty.xls");
  ASSERT_TRUE(book.Save(file));
  const QVector<TSheetReading> freexl = ReadWithFreeXl(file);
  ASSERT_EQ(freexl.size(), 1);
  // No filter for blanks here: the sheet must exist, yet the reader must report no cell at all.
  EXPECT_TRUE(freexl[0].cells.isEmpty());
}
