// The schedule's loading on a real server: the stay texts and stored marks in their cells, the
// rows that are skipped, deleted or kept, the three sorts, the two orientations, a room whose
// booking is gone, and the colours the grid paints with.
#include "CleaningCells.h"
#include "CleaningFixture.h"

#include "common/CodeSets.h"
#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "housekeeping/CleaningGrid.h"
#include "housekeeping/CleaningGridModel.h"
#include "housekeeping/CleaningReport.h"
#include "housekeeping/Laundry.h"

#include <QFont>
#include <QGuiApplication>

namespace {
const QDate D0(2026, 7, 6);  // a Monday
QDate Day(int n) { return D0.addDays(n); }

QStringList RoomsOf(const TCleaningGrid& g) {
  QStringList rooms;
  for (const TRoomStay& s : g.RoomStays) rooms << s.Room;
  return rooms;
}
}  // namespace

class CleaningGridLoad : public CleaningFixture {};

TEST_F(CleaningGridLoad, StayTextsMarksAndNotesInTheirCells) {
  addInHouse("101", Day(0), Day(4));
  addInHouse("105", Day(4), Day(6));  // arrives the day 101 leaves
  addRow("101", Day(1), caClean);
  addRow("101", Day(2), caCleanRefused, "ΔΕΝ ΗΘΕΛΕ");
  addRow("101", Day(3), caNoteOnly);            // a note-only row without its note: neither shown nor deleted
  addRow("105", Day(4), caNoteOnly, "ΚΟΥΝΙΑ");  // shows the marker before the arrival
  addRow("105", Day(5), caRoomMove);
  const TCleaningGrid g = LoadCleaningGrid(*db, csByRoom);

  ASSERT_EQ(g.RoomCount(), 2);
  EXPECT_EQ(g.FirstDay, Day(0));
  EXPECT_EQ(g.LastDay, Day(6));
  const QStringList line101 = {"Αφιξη", "Κ", "*#Κ", "", "Αναχώρ", "", ""};
  const QStringList line105 = {"", "", "", "", "*Αφιξη", "ΜΤΦ", "Αναχώρ"};
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(CleaningCellText(g.At(1, d)), line101[d - 1]) << "101 day line " << d;
    EXPECT_EQ(CleaningCellText(g.At(2, d)), line105[d - 1]) << "105 day line " << d;
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 5);
}

TEST_F(CleaningGridLoad, RowsOfRoomsNoLongerOccupiedGoRowsOutsideTheGridStay) {
  addInHouse("101", Day(0), Day(3));
  addRow("101", Day(1), caClean);
  addRow("101", Day(9), caTowels);  // the stay was shortened elsewhere
  addRow("204", Day(1), caClean);   // checked out without its rows
  const TCleaningGrid g = LoadCleaningGrid(*db, csByRoom);
  EXPECT_EQ(g.RowsOutsideGrid, 1);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-07|0|", "101|2026-07-15|1|"}));
}

TEST_F(CleaningGridLoad, OccupiedRoomWithoutItsBookingIsSkippedAndKeepsItsRows) {
  addInHouse("101", Day(0), Day(3));
  const int lost = addInHouse("105", Day(1), Day(2));
  exec(QStringLiteral("DELETE FROM bookings WHERE booking_id = %1").arg(lost));
  addRow("105", Day(1), caClean);
  const TCleaningGrid g = LoadCleaningGrid(*db, csByRoom);
  EXPECT_EQ(RoomsOf(g), QStringList({"101"}));
  EXPECT_EQ(g.SkippedRooms, QStringList({"105"}));
  // Laid out from day zero the grid would span more than a century of days.
  EXPECT_EQ(g.FirstDay, Day(0));
  EXPECT_EQ(g.DayCount(), 4);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '105'"), 1);
  EXPECT_TRUE(SkippedRoomsMessage(g.SkippedRooms).contains("105"));
}

// The day report and the laundry read the grid's own cells, and reading deletes nothing: only
// the cleaning window's load clears the rows of rooms that were left.
TEST_F(CleaningGridLoad, ReadingChangesNothingAndEveryReaderSeesTheGridsCells) {
  addInHouse("101", Day(0), Day(4));
  addInHouse("7", Day(2), Day(3));
  const int lost = addInHouse("105", Day(1), Day(2));
  exec(QStringLiteral("DELETE FROM bookings WHERE booking_id = %1").arg(lost));
  addRow("101", Day(2), caTowels, "ΕΞΤΡΑ");
  addRow("7", Day(3), caDeparture);
  addRow("105", Day(2), caSheets);  // a room the grid cannot lay out
  addRow("204", Day(2), caClean);   // a room that was left

  const TCleaningGrid g = ReadCleaningGrid(*db, csByRoom);
  EXPECT_EQ(g.StrayRows.size(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 4);

  for (const QDate& day : {Day(2), Day(3)}) {
    QStringList shown, report, laundry;
    for (int k = 1; k <= g.RoomCount(); ++k)
      shown << g.RoomStays[size_t(k - 1)].Room + "=" + CleaningCellText(g.At(k, g.DayLine(day)));
    const TCleaningReportInput in = ReadCleaningReportInput(*db, day.addDays(-1));
    for (const TReportRoomDay& r : in.rooms) report << r.room + "=" + CleaningCellText(r.nextCell);
    for (const TRoomCell& c : TodayCells(*db, day)) laundry << c.room + "=" + CleaningCellText(c.cell);
    EXPECT_EQ(report, shown) << qPrintable(day.toString(Qt::ISODate));
    EXPECT_EQ(laundry, shown) << qPrintable(day.toString(Qt::ISODate));
  }
  EXPECT_EQ(CleaningCellText(g.At(2, g.DayLine(Day(2)))), "*Π");
  EXPECT_EQ(CleaningCellText(g.At(1, g.DayLine(Day(3)))), "ΑΝΧ");

  LoadCleaningGrid(*db, csByRoom);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '204'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 3);
}

TEST_F(CleaningGridLoad, SortsByArrivalDepartureAndRoom) {
  addInHouse("7", Day(0), Day(5));
  addInHouse("99", Day(2), Day(4));
  addInHouse("101", Day(2), Day(6));
  addInHouse("204", Day(1), Day(3));
  // The latest arrival first; two of one day in text order, so 101 before 99.
  EXPECT_EQ(RoomsOf(LoadCleaningGrid(*db, csByArrival)), QStringList({"101", "99", "204", "7"}));
  EXPECT_EQ(RoomsOf(LoadCleaningGrid(*db, csByDeparture)), QStringList({"204", "99", "7", "101"}));
  EXPECT_EQ(RoomsOf(LoadCleaningGrid(*db, csByRoom)), QStringList({"7", "99", "101", "204"}));
}

TEST_F(CleaningGridLoad, CheckedInBookingsGiveTheRoomsInHouseAfterAMove) {
  addInHouse("101", Day(0), Day(3), 2, 1);
  addInHouse("7", Day(0), Day(3), 3, 0);
  exec("UPDATE bookings SET break_room_number = '204', break_done = 1 WHERE room_number = '7'");
  const TCleaningGrid g = LoadCleaningGrid(*db, csByRoom);
  ASSERT_EQ(g.InHouse.size(), 2u);
  EXPECT_EQ(g.InHouse[0].Room, "204");
  EXPECT_EQ(g.InHouse[0].Persons, 3);
  EXPECT_EQ(g.InHouse[1].Room, "101");
  EXPECT_EQ(g.InHouse[1].Persons, 3);
}

TEST(CleaningGridShape, BothOrientationsShowTheSameCellsTransposed) {
  TCleaningGrid g;
  g.RoomStays = {{"101", Day(0), Day(2)}, {"7", Day(1), Day(3)}};
  g.FirstDay = Day(0);
  g.LastDay = Day(3);
  g.cells = {{ArrivalCell, MarkCell(caClean), DepartureCell, {}},
             {{}, ArrivalCell, Noted(MarkCell(caTowels)), DepartureCell}};
  const QVector<QStringList> h = g.Shown(false), v = g.Shown(true);
  ASSERT_EQ(h.size(), 3);
  ASSERT_EQ(v.size(), 5);
  EXPECT_EQ(h[0][0], "");
  EXPECT_EQ(h[0][1], "Δευ  06/07");
  EXPECT_EQ(h[1][0], "101");
  for (int r = 0; r < h.size(); ++r)
    for (int c = 0; c < h[r].size(); ++c) EXPECT_EQ(h[r][c], v[c][r]) << r << "," << c;
  EXPECT_EQ(TCleaningGrid().Shown(true), QVector<QStringList>({QStringList({""})}));
}

TEST(CleaningGridShape, MarksAndDayHeaders) {
  const std::pair<int, const char*> marks[] = {
      {caClean, "Κ"},     {caTowelsAndSheets, "Π/Σ"}, {caRoomMove, "ΜΤΦ"},
      {caClearDay, ""},   {caArchiveArrival, ""},     {caTowelsAndSheetsRefused, "#Π/Σ"},
      {caArrival, "ΑΦΞ"}, {caDeparture, "ΑΝΧ"},       {caNoteOnly, ""}};
  for (const auto& [code, mark] : marks) EXPECT_EQ(CleaningActionMark(code), QString::fromUtf8(mark)) << code;
  EXPECT_EQ(CleaningDayHeader(QDate(2026, 7, 12)), "Κυρ  12/07");
}

TEST(CleaningGridModelPaint, ColoursOfHeadersStayTextsAndDays) {
  CleanRoomsBackgr = 0xF0CAA6;
  CleanRoomsColor = 0x0000FF;
  CleanDatesBackgr = 0xF0CAA5;
  CleanDatesColor = 0xFF0000;
  CleanTodayColor = 0x0000FE;
  ArrDepartBackgr = 0x95FFFF;
  CleanArrivalColor = 0xFF0001;
  CleanDepartureColor = 0x0000FD;
  CleanFutureActions = 0x008000;
  CleanOldActions = 0x808080;
  TCleaningGrid g;
  g.RoomStays = {{"101", Day(0), Day(3)}};
  g.FirstDay = Day(0);
  g.LastDay = Day(3);
  g.cells = {{ArrivalCell, MarkCell(caClean), MarkCell(caTowels), DepartureCell}};
  TCleaningGridModel m;
  m.SetGrid(g, false, Day(1));
  const auto fg = [&](int c) { return m.data(m.index(0, c), Qt::ForegroundRole).value<QColor>(); };
  const auto bg = [&](int c) { return m.data(m.index(0, c), Qt::BackgroundRole).value<QColor>(); };
  const QPalette p = QGuiApplication::palette();
  EXPECT_EQ(bg(0), ColorFromCode(ArrDepartBackgr, p));
  EXPECT_EQ(fg(0), ColorFromCode(CleanArrivalColor, p));
  EXPECT_EQ(fg(1), ColorFromCode(CleanTodayColor, p));
  EXPECT_EQ(fg(2), ColorFromCode(CleanFutureActions, p));
  EXPECT_EQ(fg(3), ColorFromCode(CleanDepartureColor, p));
  EXPECT_FALSE(bg(1).isValid());
  EXPECT_TRUE(m.data(m.index(0, 0), Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m.data(m.index(0, 1), Qt::FontRole).value<QFont>().bold());
  // Days run along the top, today's header in today's colour; rooms down the side.
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), ColorFromCode(CleanTodayColor, p));
  EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), ColorFromCode(CleanDatesColor, p));
  EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), ColorFromCode(CleanDatesBackgr, p));
  EXPECT_EQ(m.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "101");
  EXPECT_EQ(m.headerData(0, Qt::Vertical, Qt::BackgroundRole).value<QColor>(), ColorFromCode(CleanRoomsBackgr, p));
  // A past day's mark in the old actions' colour, in the other orientation too.
  m.SetGrid(g, true, Day(3));
  EXPECT_EQ(m.data(m.index(1, 0), Qt::ForegroundRole).value<QColor>(), ColorFromCode(CleanOldActions, p));
  EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "101");
  EXPECT_EQ(m.headerData(3, Qt::Vertical, Qt::ForegroundRole).value<QColor>(), ColorFromCode(CleanTodayColor, p));
}
