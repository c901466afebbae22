// The plan's spreadsheet export: the picture in cells (rows, nights, colours, texts) and the
// workbook written from the window, read back by FreeXL and by xlrd.
#include "PlanFixture.h"

#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "common/UserSettings.h"
#include "data/dmLumarin.h"
#include "plan/OpenPlan.h"
#include "plan/PlanExport.h"
#include "plan/frmBookingsPlan.h"
#include "support/ScriptedDialogs.h"
#include "support/XlsReadBack.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// The type name matters here: it decides how rooms are grouped on the sheet and where the font
// colour changes.
TPlanRoom Room(const QString& number, const QString& type) {
  TPlanRoom r;
  r.room_number = number;
  r.short_name = type;
  return r;
}
// No booking id is set, as the sheet places a bar by its room number and dates. All bars share one
// name, so differences in the expected texts come from the marks before it.
TPlanBar Bar(const QString& room, const QDate& arrival, const QDate& departure, int status = 0) {
  TPlanBar b;
  b.room_number = room;
  b.arrival = arrival;
  b.departure = departure;
  b.booking_status = status;
  b.name_1 = "NAME";
  return b;
}
// All seven colours differ, so a fill tells which rule chose it. A TColor holds red in its lowest
// byte: 0xFF0000 for checked in is blue, and is read back from the workbook as "0000FF".
void SetColors() {
  PlanAllocated = 0x00FF00;
  PlanUnallocated = 0x808000;
  PlanCheckedIn = 0xFF0000;
  PlanCheckedOut = 0x808080;
  PlanUnconfirmed = 0xFF00FF;
  PlanLateCheckedOut = 0x0080FF;
  PlanBreakBookings = 0x00FFFF;
}
}  // namespace

// Works on a plan built by hand, without database or window, so rows, columns, fills and texts can
// be checked before any file format is involved.
TEST(PlanSheet, RowsNightsColoursAndTexts) {
  SetColors();
  TPlanData plan;
  plan.rooms = {Room("101", "DBL"), Room("7", "TRP"), Room("102", "DBL"), Room("U-0001", "")};
  const QDate d(2026, 7, 1);
  TPlanBar oneNight = Bar("101", d, d.addDays(1));
  // Nights are drawn, not days: arriving on 2 July and leaving on 4 July fills columns 2 and 3,
  // and the departure day stays free for the next guest.
  TPlanBar next = Bar("101", d.addDays(1), d.addDays(3), 2);
  TPlanBar first = Bar("102", d, d.addDays(2), 0);  // moves to 7 after two nights
  // The break date alone gives this half the room move colour and the "*" mark; the other half
  // gets both from SecondPart.
  first.break_date = d.addDays(2);
  TPlanBar second = Bar("7", d.addDays(2), d.addDays(4), 0);
  second.SecondPart = true;
  second.booking_locked = true;
  TPlanBar upgraded = Bar("7", d.addDays(5), d.addDays(6), 6);
  upgraded.booking_locked = true;
  upgraded.UpgradeMark = 1;
  TPlanBar late = Bar("102", d.addDays(4), d.addDays(5), 8);
  // With neither a name nor another room number set, the cell is expected to be coloured but
  // empty.
  late.name_1.clear();
  TPlanBar unallocated = Bar("U-0001", d.addDays(1), d.addDays(2), 1);
  // Its dates lie within those of the other bars, so leaving it out does not affect the range of
  // days checked below.
  TPlanBar gone = Bar("999", d, d.addDays(2));
  plan.bars = {oneNight, next, first, second, upgraded, late, unallocated, gone};

  const TPlanSheet sheet = BuildPlanSheet(plan);
  EXPECT_EQ(sheet.minDate, d);
  // The last day is the last night, not the last departure: the stay leaving on 7 July ends the
  // sheet on 6 July. From 1 July that makes 6 columns.
  EXPECT_EQ(sheet.maxDate, d.addDays(5));
  EXPECT_EQ(sheet.columns, 6);
  QStringList rooms;
  for (const TPlanSheetRoom& r : sheet.rooms) rooms << r.room_number + "/" + QString::number(r.font, 16);
  // Rooms of one type are brought together, with the row that has no type first, and the font
  // switches between blue (ff0000) and red (ff) whenever the type changes.
  EXPECT_EQ(rooms, QStringList({"U-0001/ff0000", "101/ff", "102/ff", "7/ff0000"}));

  struct TExpected {
    int row, first, last;
    TColor fill;
    QString text;
  };
  // Bars keep the order of plan.bars, while rows count from 1 in the sorted order above: U-0001 is
  // row 1 and room 7 is row 4. A column is the number of days since 1 July plus one, so the second
  // half of the move, 3 to 5 July, takes columns 3 and 4.
  const std::vector<TExpected> expected = {
      {2, 1, 1, 0x00FF00, "NAME"},     {2, 2, 3, 0xFF0000, "NAME"},     {3, 1, 2, 0x00FFFF, "* NAME"},
      {4, 3, 4, 0x00FFFF, "# * NAME"}, {4, 6, 6, 0xFF00FF, "# ↑ NAME"}, {3, 5, 5, 0x0080FF, ""},
      {1, 2, 2, 0x808000, "NAME"},
  };
  // Must stop the test on a mismatch, as the loop indexes sheet.bars by the expected count.
  ASSERT_EQ(sheet.bars.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TPlanSheetBar& b = sheet.bars[i];
    EXPECT_EQ(b.row, expected[i].row) << i;
    EXPECT_EQ(b.first, expected[i].first) << i;
    EXPECT_EQ(b.last, expected[i].last) << i;
    EXPECT_EQ(b.fill, expected[i].fill) << i;
    EXPECT_EQ(b.text, expected[i].text) << i;
  }
  ASSERT_EQ(sheet.missingRooms.size(), 1) << "a bar whose room is gone is reported, not drawn";
  EXPECT_TRUE(sheet.missingRooms[0].startsWith("999"));
}

class PlanExport : public PlanFixture {
protected:
  // PlanFolder is a global that the tests point at temporary folders, so it is put back before the
  // next test runs.
  void TearDown() override {
    PlanFolder = savedFolder;
    PlanFixture::TearDown();
  }
  // Taken when the fixture object is built, once for each test and before its body can change the
  // folder.
  QString savedFolder = PlanFolder;
};

TEST_F(PlanExport, WorkbookFromTheWindowReadBackTwice) {
  SetColors();
  addStay({.room = "101", .arrival = {2026, 1, 5}, .departure = {2026, 1, 6}, .name = "ΑΛΦΑ"});
  // The last night is 21 December. Counted from 5 January that is 351 nights, while an .xls sheet
  // has 256 columns and the first holds the room numbers, leaving 255 for nights.
  addStay({.room = "105", .arrival = {2026, 12, 20}, .departure = {2026, 12, 22}, .status = 2, .name = "ΒΗΤΑ"});
  QTemporaryDir dir;
  PlanFolder = dir.path() + "/";
  PlanFromDate = QDate(2026, 1, 1);
  TfrmBookingsPlan w(*db);
  w.show();
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  dialogs.messages.clear();
  // Queued before the export is triggered, because the question is asked and answered while
  // trigger() runs.
  dialogs.answers.enqueue(TMsgButton::Yes);
  w.findChild<QAction*>("mnExport")->trigger();
  const QString file = dir.path() + "/Πλάνο.xls";
  ASSERT_EQ(dialogs.messages, QStringList{"Να ανοίξω το αρχείο " + file + ";"});
  EXPECT_EQ(dialogs.titles.value(0), "Εξαγωγή πλάνου");
  EXPECT_EQ(dialogs.opened, QStringList{file});

  QString error;
  // Two unrelated readers open the same file, so a workbook that only one of them accepts fails
  // the test. Their cells are compared in full, and the values are then checked on one reading.
  const QVector<TSheetReading> freexl = ReadWithFreeXl(file, &error);
  const TXlrdReading xlrd = ReadWithXlrd(file);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  ASSERT_EQ(freexl.size(), 2) << "351 nights take a second sheet";
  ASSERT_EQ(xlrd.sheets.size(), 2);
  EXPECT_EQ(freexl[0].name, "ΚΡΑΤΗΣΕΙΣ");
  EXPECT_EQ(freexl[1].name, "ΚΡΑΤΗΣΕΙΣ 2");
  for (int s = 0; s < 2; ++s) EXPECT_EQ(freexl[s].cells, xlrd.sheets[s].cells) << s;

  const TCellMap& a = freexl[0].cells;
  // Cells are keyed by row and column, and "t:" marks a text cell, which the dates are too. Column
  // 255 is 254 days after 5 January, hence 16 September; the second sheet goes on with 17
  // September.
  EXPECT_EQ(a.value({0, 1}), "t:05/01");
  EXPECT_EQ(a.value({0, 255}), "t:16/09");
  EXPECT_EQ(a.value({1, 0}), "t:101") << "rooms by type: 101, 105, 204, then 7, 301";
  EXPECT_EQ(a.value({4, 0}), "t:7");
  EXPECT_EQ(a.value({1, 1}), "t:ΑΛΦΑ 1") << "the first guest's name";
  const TCellMap& b = freexl[1].cells;
  EXPECT_EQ(b.value({0, 1}), "t:17/09");
  // Column 95 of the second sheet is 94 days after 17 September, which is 20 December.
  EXPECT_EQ(b.value({2, 95}), "t:ΒΗΤΑ 1");
  EXPECT_EQ(b.value({2, 0}), "t:105");

  // Formats are taken from the xlrd reading, keyed "row,column", with colours written as red,
  // green, blue.
  const QJsonObject f0 = xlrd.raw[0].toObject()["formats"].toObject();
  const QJsonObject f1 = xlrd.raw[1].toObject()["formats"].toObject();
  EXPECT_EQ(f0["1,1"].toObject()["fill"].toString(), "00FF00");
  EXPECT_EQ(f0["0,1"].toObject()["fill"].toString(), "FFFFBF");
  EXPECT_EQ(f0["0,1"].toObject()["font"].toString(), "0000FF");
  EXPECT_TRUE(f0["0,1"].toObject()["bold"].toBool());
  EXPECT_EQ(f0["1,0"].toObject()["font"].toString(), "FF0000") << "the first room type is red";
  EXPECT_EQ(f0["4,0"].toObject()["font"].toString(), "0000FF") << "the next one blue";
  EXPECT_EQ(f1["2,95"].toObject()["fill"].toString(), "0000FF") << "checked in";
  EXPECT_EQ(f1["2,96"].toObject()["fill"].toString(), "0000FF");
  // The day of departure. A cell with no format entry also reads as an empty string here, so both
  // that and an entry without a fill pass.
  EXPECT_EQ(f1["2,97"].toObject()["fill"].toString(), "");
}

TEST_F(PlanExport, ChosenFileAndCancelledChoice) {
  addStay({.room = "101", .arrival = {2026, 3, 5}, .departure = {2026, 3, 8}});
  // With no folder set, the export asks for a file; with one set, as at the end of this test, it
  // does not.
  PlanFolder.clear();
  PlanFromDate = QDate(2026, 3, 1);
  QTemporaryDir dir;
  TfrmBookingsPlan w(*db);
  w.show();
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  dialogs.messages.clear();
  dialogs.files.enqueue(QString());  // cancelled: nothing is written, nothing asked
  w.findChild<QAction*>("mnExport")->trigger();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  // Chosen without an extension; the file is expected with .xls added. No answer is queued for the
  // question that follows, and it then counts as No.
  dialogs.files.enqueue(dir.path() + "/march");
  w.findChild<QAction*>("mnExport")->trigger();
  EXPECT_TRUE(QFileInfo::exists(dir.path() + "/march.xls"));
  EXPECT_EQ(dialogs.opened, QStringList()) << "the question was answered No";

  // A folder that cannot take the file: the message, and no question.
  dialogs.messages.clear();
  PlanFolder = dir.path() + "/missing/folder";
  w.findChild<QAction*>("mnExport")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith(MsgPlanFileFailed));
}

// The bookings list exports a year's plan without showing the plan: the year asked, not the
// plan's own.
TEST_F(PlanExport, AYearsPlanExportedWithoutShowingIt) {
  // The same room and days in two years, told apart by the guest's name alone.
  addStay({.room = "101", .arrival = {2025, 3, 5}, .departure = {2025, 3, 8}, .name = "ΠΕΡΣΙ"});
  addStay({.room = "101", .arrival = {2026, 3, 5}, .departure = {2026, 3, 8}, .name = "ΦΕΤΟΣ"});
  TdmLumarin dm;
  dm.UniLumarin.open(settings());
  QTemporaryDir dir;
  PlanFolder = dir.path() + "/";
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  {
    QWidget owner;  // the kept plan goes with it
    ExportBookingsPlanOfYear(&owner, *db, 2025);
    // The export leaves its window behind as a child of owner, so it can be examined only inside
    // this block. The file is read after the window is gone.
    auto* plan = owner.findChild<TfrmBookingsPlan*>();
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->isVisible());
  }
  const QString file = dir.path() + "/Πλάνο.xls";
  QString error;
  const QVector<TSheetReading> sheets = ReadWithFreeXl(file, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_EQ(sheets.size(), 1);
  bool last = false, current = false;
  // Searches every cell for part of its text, since the export adds a number to the guest's name.
  for (const QString& cell : sheets[0].cells) {
    last = last || cell.contains("ΠΕΡΣΙ");
    current = current || cell.contains("ΦΕΤΟΣ");
  }
  EXPECT_TRUE(last);
  EXPECT_FALSE(current);
}

// The list's "Στο πλάνο": the kept plan shown from the booking's arrival.
TEST_F(PlanExport, ThePlanShownFromADay) {
  TdmLumarin dm;
  dm.UniLumarin.open(settings());
  QWidget owner;
  // The first call creates the plan under owner. The second must move that same window, which is
  // why the pointer found once is used for both checks.
  ShowBookingsPlanAt(&owner, *db, QDate(2026, 8, 3));
  auto* plan = owner.findChild<TfrmBookingsPlan*>();
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->isVisible());
  EXPECT_EQ(plan->Canvas().FirstDate(), QDate(2026, 8, 3));
  ShowBookingsPlanAt(&owner, *db, QDate(2026, 9, 1));  // already on screen: shown anew on the day
  EXPECT_EQ(plan->Canvas().FirstDate(), QDate(2026, 9, 1));
}
