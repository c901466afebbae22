// The decisions of the mark commands (command x cell text x day in the stay x the day's row) as
// tables, the group a group mark reaches, and each write against a real server.
#include "CleaningCells.h"
#include "CleaningFixture.h"

#include "common/CodeSets.h"
#include "housekeeping/CleaningGrid.h"
#include "housekeeping/CleaningMarks.h"

namespace {
const QDate D0(2026, 7, 10);
// Turns an offset from D0 into a date, so Day(1) is 2026-07-11, the date the expected row texts
// below spell out. A negative n gives a day before D0.
QDate Day(int n) { return D0.addDays(n); }

// One row of the decision table: the four inputs first, then what is expected. Rows with act false
// carry -1 and an empty mark as fillers, because the test does not look at them.
struct TDecisionCase {
  const char* name;
  int command;
  TCleaningCell cell;
  TStayDay position;
  // Set apart from position, so that a row can pair a place in the stay with a past, present or
  // future day. Only the refusals have otherwise equal rows that differ by it: a cleaned cell is
  // refused at 0 but not at 1.
  int dayFromToday;  // the cell's day against today
  bool act;
  int code;
  const char* mark;
};

// A refusal depends on the mark already in the cell: each service mark has its own refused code,
// and a cell that is empty, noted, moved or already refused is left alone. The group commands give
// the same codes as the single ones, such as caSheets for ccGroupSheets.
const TDecisionCase DecisionCases[] = {
    {"clean inside the stay", ccClean, EmptyCell, TStayDay::Inside, -1, true, caClean, "Κ"},
    {"clean over another mark", ccTowelsAndSheets, MarkCell(caClean), TStayDay::Inside, 2, true, caTowelsAndSheets,
     "Π/Σ"},
    {"towels", ccTowels, EmptyCell, TStayDay::Inside, 0, true, caTowels, "Π"},
    {"sheets", ccSheets, EmptyCell, TStayDay::Inside, 0, true, caSheets, "Σ"},
    {"clear the day", ccClearDay, Noted(MarkCell(caClean)), TStayDay::Inside, 0, true, caClearDay, ""},
    {"arrival by hand", ccArrival, EmptyCell, TStayDay::Inside, 0, true, caArrival, "ΑΦΞ"},
    {"departure by hand", ccDeparture, EmptyCell, TStayDay::Inside, 0, true, caDeparture, "ΑΝΧ"},
    {"room move", ccRoomMove, EmptyCell, TStayDay::Inside, 0, true, caRoomMove, "ΜΤΦ"},
    {"no mark on the arrival day", ccClean, ArrivalCell, TStayDay::Arrival, -1, false, -1, ""},
    {"no mark on the departure day", ccClean, DepartureCell, TStayDay::Departure, 1, false, -1, ""},
    {"no mark before the stay", ccClean, EmptyCell, TStayDay::Before, -3, false, -1, ""},
    {"no mark after the stay", ccClean, EmptyCell, TStayDay::After, 3, false, -1, ""},
    {"no clearing on the arrival day", ccClearDay, ArrivalCell, TStayDay::Arrival, 0, false, -1, ""},
    {"refused cleaning today", ccRefuse, MarkCell(caClean), TStayDay::Inside, 0, true, caCleanRefused, "#Κ"},
    {"refused towels", ccRefuse, MarkCell(caTowels), TStayDay::Inside, -1, true, caTowelsRefused, "#Π"},
    {"refused sheets", ccRefuse, MarkCell(caSheets), TStayDay::Inside, -1, true, caSheetsRefused, "#Σ"},
    {"refused change", ccRefuse, MarkCell(caTowelsAndSheets), TStayDay::Inside, -2, true, caTowelsAndSheetsRefused,
     "#Π/Σ"},
    {"no refusal of a future day", ccRefuse, MarkCell(caClean), TStayDay::Inside, 1, false, -1, ""},
    {"no refusal of a cell with a note", ccRefuse, Noted(MarkCell(caClean)), TStayDay::Inside, 0, false, -1, ""},
    {"no refusal of a refusal", ccRefuse, MarkCell(caCleanRefused), TStayDay::Inside, 0, false, -1, ""},
    {"no refusal of an empty cell", ccRefuse, EmptyCell, TStayDay::Inside, 0, false, -1, ""},
    {"no refusal of a room move", ccRefuse, MarkCell(caRoomMove), TStayDay::Inside, 0, false, -1, ""},
    {"no refusal on the departure day", ccRefuse, MarkCell(caClean), TStayDay::Departure, 0, false, -1, ""},
    {"group sheets", ccGroupSheets, EmptyCell, TStayDay::Inside, 0, true, caSheets, "Σ"},
    {"group clearing", ccGroupClearDay, MarkCell(caClean), TStayDay::Inside, 0, true, caClearDay, ""},
    {"no group mark on the departure day", ccGroupClean, DepartureCell, TStayDay::Departure, 0, false, -1, ""},
};
}  // namespace

TEST(CleaningMarkDecision, CommandCellAndDay) {
  const QDate today = D0;
  for (const TDecisionCase& c : DecisionCases) {
    SCOPED_TRACE(c.name);
    // Both the cell's day and today are passed in, so the result does not hang on the clock of the
    // machine that runs the test.
    const TMarkDecision got = DecideMark(c.command, c.cell, c.position, today.addDays(c.dayFromToday), today);
    EXPECT_EQ(got.act, c.act);
    // When nothing is to be done the code has no expected value, so only act is compared.
    if (!c.act) continue;
    EXPECT_EQ(got.code, c.code);
    EXPECT_EQ(CleaningActionMark(got.code), QString::fromUtf8(c.mark));
  }
}

// For a stay from Day(0) to Day(3) the two end days have values of their own, which leaves Day(1)
// and Day(2) as Inside.
TEST(CleaningMarkDecision, StayDayOfADay) {
  const TRoomStay stay{"101", Day(0), Day(3)};
  EXPECT_EQ(StayDayOf(stay, Day(-1)), TStayDay::Before);
  EXPECT_EQ(StayDayOf(stay, Day(0)), TStayDay::Arrival);
  EXPECT_EQ(StayDayOf(stay, Day(1)), TStayDay::Inside);
  EXPECT_EQ(StayDayOf(stay, Day(2)), TStayDay::Inside);
  EXPECT_EQ(StayDayOf(stay, Day(3)), TStayDay::Departure);
  EXPECT_EQ(StayDayOf(stay, Day(4)), TStayDay::After);
}

TEST(CleaningGroup, RoomsThatArrivedTogetherAndAreStillIn) {
  const std::vector<TRoomStay> stays = {
      {"101", Day(0), Day(5)}, {"105", Day(0), Day(3)}, {"204", Day(0), Day(7)}, {"7", Day(-1), Day(5)}};
  const struct {
    const char* name;
    int line;
    int day;
    QStringList rooms;
  } cases[] = {
      {"all three before anyone leaves", 1, 2, {"101", "105", "204"}},  {"one leaves on the day", 1, 3, {"101", "204"}},
      {"asked from the room that stays longest", 3, 4, {"101", "204"}}, {"only the last one still in", 3, 5, {"204"}},
      {"a room that arrived a day earlier is alone", 4, 2, {"7"}},      {"no room line", 0, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A room belongs when its arrival equals that of the asked line and its departure is later
    // than the day. On Day(3) room 105 is already out, as it leaves that day; on Day(5) 101 has
    // gone too and 204 is left alone.
    EXPECT_EQ(GroupRooms(stays, c.line, Day(c.day)), c.rooms);
  }
}

class CleaningWrites : public CleaningFixture {};

// Each expected text reads room, date, action code, note. A mark written over a note-only row
// replaces the code and keeps the note, while clearing removes the row together with its note.
TEST_F(CleaningWrites, DayRowWrittenByCodeAndTheRowThere) {
  const struct {
    int code;
    int rowCode;  // the day's row before, -1 for none
    const char* rowNote;
    QStringList after;
  } cases[] = {
      {caClean, -1, "", {"101|2026-07-11|0|"}},
      {caClean, caNoteOnly, "ΣΗΜ", {"101|2026-07-11|0|ΣΗΜ"}},
      {caCleanRefused, caClean, "", {"101|2026-07-11|9|"}},
      {caArrival, -1, "", {"101|2026-07-11|13|"}},
      {caClearDay, -1, "", {}},
      {caClearDay, caTowels, "ΣΗΜ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " row " << c.rowCode);
    // The cases share one table, so a row left by the case before would show up in rows().
    exec("DELETE FROM cleaning");
    // The test is for zero or more because 0 is a real code, that of caClean; only -1 means no
    // row.
    if (c.rowCode >= 0) addRow("101", Day(1), c.rowCode, QString::fromUtf8(c.rowNote));
    WriteCleaningMark(*db, "101", Day(1), c.code);
    EXPECT_EQ(rows(), c.after);
  }
}

TEST_F(CleaningWrites, MarkInsertsUpdatesKeepingTheNoteAndClearingRemovesTheRow) {
  WriteCleaningMark(*db, "101", Day(1), caClean);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-11|0|"}));
  addRow("101", Day(2), caNoteOnly, "ΞΥΠΝΗΜΑ 8:00");
  // The day already has a note-only row, so this must change that row's code to 1 and leave the
  // note, not add a second row.
  WriteCleaningMark(*db, "101", Day(2), caTowels);
  WriteCleaningMark(*db, "101", Day(1), caTowelsAndSheets);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-11|3|", "101|2026-07-12|1|ΞΥΠΝΗΜΑ 8:00"}));
  WriteCleaningMark(*db, "101", Day(2), caClearDay);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-11|3|"}));
  // Clearing a day without a row leaves the table as it was.
  WriteCleaningMark(*db, "101", Day(3), caClearDay);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-11|3|"}));
}

// Unlike a single mark, a group mark empties the note of a row it overwrites: 101 starts with a
// note and ends with code 0 and none.
TEST_F(CleaningWrites, GroupMarkReachesTheRoomsStillInAndDropsTheirNotes) {
  addInHouse("101", Day(0), Day(5));
  addInHouse("105", Day(0), Day(3));
  addInHouse("204", Day(0), Day(6));
  addInHouse("7", Day(-1), Day(6));
  addRow("101", Day(3), caNoteOnly, "ΣΗΜΕΙΩΣΗ");
  addRow("7", Day(3), caTowels);
  const TCleaningGrid g = LoadCleaningGrid(*db, csByRoom);
  // GroupRooms takes a line of the grid, not a room number, so the line is looked up in the same
  // grid whose RoomStays are passed on.
  const int line = g.RoomLine("204");
  WriteGroupMark(*db, GroupRooms(g.RoomStays, line, Day(3)), Day(3), caClean);
  // Room 105 leaves on Day(3) and room 7 arrived a day earlier, so neither is reached: 105 gets no
  // row and 7 keeps its towels.
  EXPECT_EQ(rows(), QStringList({"7|2026-07-13|1|", "101|2026-07-13|0|", "204|2026-07-13|0|"}));
  WriteGroupMark(*db, GroupRooms(g.RoomStays, line, Day(3)), Day(3), caClearDay);
  EXPECT_EQ(rows(), QStringList({"7|2026-07-13|1|"}));
}

TEST_F(CleaningWrites, RemovingAllMarksOrThoseFromTheServersTomorrow) {
  // The dates come from the server's CURDATE(), the same clock the deletion is checked against, so
  // a different date on the test machine does not matter.
  exec(
      "INSERT INTO cleaning (room_number, cleaning_date, cleaning_action, cleaning_note) VALUES "
      "('101', CURDATE() - INTERVAL 1 DAY, 0, ''), ('101', CURDATE(), 1, 'Α'), "
      "('101', CURDATE() + INTERVAL 1 DAY, 2, ''), ('101', CURDATE() + INTERVAL 2 DAY, 15, 'Β'), "
      "('105', CURDATE() + INTERVAL 1 DAY, 0, '')");
  DeleteRoomMarksFromTomorrow(*db, "101");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '101' AND cleaning_date <= CURDATE()"), 2);
  // With the line above this proves the cut: two rows up to today and two in all means that
  // nothing from tomorrow on is left, the note-only row included.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '101'"), 2);
  DeleteRoomMarks(*db, "101");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '101'"), 0);
  // The row of 105 also lies in tomorrow, so it would be gone if either deletion forgot the room.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '105'"), 1);
}

TEST_F(CleaningWrites, NotesAreCutTrimmedAndRemovedByTheirRowsCode) {
  // Five characters over the stored length of 40. The blanks are trimmed before the cut: cutting
  // first would spend two places on blanks and leave 38 letters.
  const QString long45 = QString(45, QChar(u'Ν'));
  EXPECT_TRUE(WriteCleaningNote(*db, "101", Day(1), "  " + long45 + "  "));
  EXPECT_EQ(rows(), QStringList({"101|2026-07-11|15|" + QString(40, QChar(u'Ν'))}));
  // An empty note writes nothing; a day with a mark keeps it under its note.
  EXPECT_FALSE(WriteCleaningNote(*db, "101", Day(2), "   "));
  addRow("101", Day(2), caClean);
  EXPECT_TRUE(WriteCleaningNote(*db, "101", Day(2), "ΠΡΩΙ"));
  const auto noteOnly = ReadCleaningDay(*db, "101", Day(1));
  const auto marked = ReadCleaningDay(*db, "101", Day(2));
  // Both results are dereferenced below, so the test must stop here if either row was not found.
  ASSERT_TRUE(noteOnly && marked);
  EXPECT_EQ(marked->cleaning_note, "ΠΡΩΙ");
  // Removing a note by its row's id has two outcomes: a note-only row is deleted whole, a row with
  // a mark stays with its note emptied.
  DeleteCleaningNote(*db, noteOnly->cleaning_id);
  DeleteCleaningNote(*db, marked->cleaning_id);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-12|0|"}));
  // The notes list showed a day with only a note; another desk marked it before the note was
  // removed: the mark stays.
  EXPECT_TRUE(WriteCleaningNote(*db, "101", Day(3), "ΒΡΑΔΥ"));
  // The id is taken while the row is still note-only. The mark that follows updates that same row,
  // so the removal has to go by the code stored at that moment; going by the listed one would
  // delete the mark.
  const auto listed = ReadCleaningDay(*db, "101", Day(3));
  ASSERT_TRUE(listed);
  WriteCleaningMark(*db, "101", Day(3), caSheets);
  DeleteCleaningNote(*db, listed->cleaning_id);
  EXPECT_EQ(rows(), QStringList({"101|2026-07-12|0|", "101|2026-07-13|2|"}));
}

TEST(CleaningNotes, ListOrdersAndCaption) {
  // The flag chooses whether date or room leads the order. Sorting on length before text puts room
  // 7 ahead of 101, which plain text order would not.
  EXPECT_EQ(CleaningNotesSql(false),
            "SELECT * FROM cleaning WHERE cleaning_note <> '' ORDER BY cleaning_date, "
            "LENGTH( room_number ), room_number");
  EXPECT_EQ(CleaningNotesSql(true),
            "SELECT * FROM cleaning WHERE cleaning_note <> '' ORDER BY "
            "LENGTH( room_number ), room_number, cleaning_date");
  EXPECT_EQ(CleaningNoteCaption("105", QDate(2026, 7, 5)), "Δωμ : 105  Ημερ : 05/07/26");
}
