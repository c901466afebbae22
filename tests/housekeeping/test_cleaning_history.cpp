// The housekeeping history of a room: its day lines, the rows read from a real database, the
// window in its colours, and emptying the history after the question.
#include "housekeeping/CleaningHistory.h"
#include "housekeeping/OpenCleaningHistory.h"
#include "housekeeping/frmArchive.h"

#include "common/CodeSets.h"
#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "data/Startup.h"
#include "kit/TextGridModel.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QDir>
#include <QTableView>

namespace {

// Follows a room's archived cleaning actions from table rows to the lines of a window.
// CleaningHistoryOf turns rows into one action per calendar day, counted from the first day, with
// HistoryNoRow where a day has no row. The database tests write to cleaning_archive, then read it
// through ReadCleaningHistory or by choosing a room in TfrmArchive. Message boxes and modal
// windows are answered by ScriptedDialogs and the modal handler, which are shared between tests
// and so are reset by the fixture.
const QDate D(2026, 5, 4);  // a Monday

// The position in actions is the distance in days from first. With rows on D, D+1 and D+3 there
// are four entries, and the one at index 2, for D+2, is HistoryNoRow. Rows that all fall on one
// day give no entries.
TEST(CleaningHistoryLines, DayLinesOfTheRowsRead) {
  struct Case {
    const char* name;
    std::vector<TCleaningArchiveRow> rows;
    QDate first;
    std::vector<int> actions;
  };
  const std::vector<Case> cases = {
      {"no history", {}, {}, {}},
      {"rows of a single day tell nothing", {{D, caArchiveArrival}, {D, caClean}}, {}, {}},
      {"a stay: arrival, a mark, an empty day, departure",
       {{D, caArchiveArrival}, {D.addDays(1), caTowels}, {D.addDays(3), caArchiveDeparture}},
       D,
       {caArchiveArrival, caTowels, HistoryNoRow, caArchiveDeparture}},
      {"of several rows on one day the last one read wins",
       {{D, caArchiveArrival}, {D.addDays(1), caClean}, {D.addDays(1), caSheets}},
       D,
       {caArchiveArrival, caSheets}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCleaningHistory h = CleaningHistoryOf(c.rows);
    EXPECT_EQ(h.actions, c.actions);
    // Without day lines the first day has no meaning, so it is compared only when some are
    // expected.
    if (!c.actions.empty()) {
      EXPECT_EQ(h.first, c.first);
    }
    EXPECT_FALSE(h.cut);
  }
}

// From D to D+800 there are 801 days, more than the 740 kept. The cut drops the oldest, so the
// list starts at last-739, which is D+61. The row at last-740 lies just one day too early and
// catches a limit that is off by one.
TEST(CleaningHistoryLines, AHistoryOverTwoYearsKeepsTheDaysUpToItsLastOne) {
  const QDate last = D.addDays(800);
  const TCleaningHistory h = CleaningHistoryOf({{D, caArchiveArrival},
                                                {last.addDays(-HistoryMaxDays), caClean},
                                                {last.addDays(-739), caTowels},
                                                {last, caArchiveDeparture}});
  EXPECT_TRUE(h.cut);
  // Stops the test here on a wrong size, since front() and back() must not be called on an empty
  // vector.
  ASSERT_EQ(h.actions.size(), std::size_t(HistoryMaxDays));
  EXPECT_EQ(h.first, last.addDays(-739));
  EXPECT_EQ(h.actions.front(), caTowels);  // the rows before the first day listed are left out
  EXPECT_EQ(h.actions.back(), caArchiveDeparture);

  // Exactly 740 days are no cut.
  const TCleaningHistory full = CleaningHistoryOf({{D, caArchiveArrival}, {D.addDays(739), caArchiveDeparture}});
  EXPECT_FALSE(full.cut);
  EXPECT_EQ(full.actions.size(), std::size_t(HistoryMaxDays));
}

// The history spells some actions out where the grid shortens them, such as "Μεταφορά" for the
// grid's "ΜΤΦ". A day without a row, a cleared day and a note-only row all show as empty text.
TEST(CleaningHistoryLines, TextsOfTheCodes) {
  const std::vector<std::pair<int, const char*>> cases = {{caClean, "Κ"},
                                                          {caTowels, "Π"},
                                                          {caSheets, "Σ"},
                                                          {caTowelsAndSheets, "Π/Σ"},
                                                          {caRoomMove, "Μεταφορά"},
                                                          {caArchiveArrival, "Αφιξη"},
                                                          {caArchiveDeparture, "Αναχώρηση"},
                                                          {HistoryNoRow, ""},
                                                          {caClearDay, ""},
                                                          {caCleanRefused, "#Κ"},
                                                          {caNoteOnly, ""}};
  for (const auto& [code, text] : cases) EXPECT_EQ(HistoryActionText(code), QString::fromUtf8(text)) << code;
  EXPECT_EQ(HistoryDayText(QDate(2026, 7, 5)), "Κυρ  05/07");
  EXPECT_EQ(HistoryDayText(D), "Δευ  04/05");
}

// Gives each test four rooms and an empty dialog script on top of the test database.
class CleaningHistoryDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The instance is shared by the whole process, so answers or messages left by an earlier test
    // would otherwise be counted in this one.
    ScriptedDialogs::instance().reset();
    // Inserted out of order, so that the sorting of the room list shows; "12" and "12A" differ
    // only by the letter.
    for (const char* room : {"101", "9", "12A", "12"})
      exec(QStringLiteral("INSERT INTO rooms ( room_number ) VALUES ( '%1' )").arg(room));
  }
  void TearDown() override {
    // A handler may hold references to a test's local variables, so it must not outlive that test.
    SetModalHandler({});
    DbTest::TearDown();
  }
  void archive(const QString& room, const QDate& day, int action) {
    exec(QStringLiteral("INSERT INTO cleaning_archive ( room_number, cleaning_action, cleaning_date ) "
                        "VALUES ( '%1', %2, '%3' )")
             .arg(room)
             .arg(action)
             .arg(day.toString(Qt::ISODate)));
  }
  // The grid's texts, one line a row, columns joined by "|".
  static QStringList GridTexts(const TfrmArchive& w) {
    QStringList lines;
    for (int r = 0; r < w.model->rowCount(); ++r) lines << w.model->text(r, 0) + "|" + w.model->text(r, 1);
    return lines;
  }
  // Picks a room as a user would. setCurrentIndex does not send activated, which Qt keeps for user
  // actions, so the signal is emitted by hand. A failed ASSERT_GE leaves only this function; the
  // calling test goes on.
  static void Choose(TfrmArchive& w, const QString& room) {
    const int at = w.dblupRooms->findText(room);
    ASSERT_GE(at, 0) << room.toStdString();
    w.dblupRooms->setCurrentIndex(at);
    emit w.dblupRooms->activated(at);
  }
};

// If the room were compared as a number, the row of room 12 would put caClean on the middle day in
// place of HistoryNoRow.
TEST_F(CleaningHistoryDb, ARoomsRowsAreItsOwnWhateverItsNumberLooksLike) {
  archive("12A", D, caArchiveArrival);
  archive("12A", D.addDays(2), caArchiveDeparture);
  archive("12", D.addDays(1), caClean);  // '12A' = 12 holds when compared as numbers
  const TCleaningHistory h = ReadCleaningHistory(*db, QStringLiteral("12A"));
  EXPECT_EQ(h.actions, std::vector<int>({caArchiveArrival, HistoryNoRow, caArchiveDeparture}));
  // Rooms come in number order, with "12A" after the plain numbers; sorted as text, "101" would
  // come first and "9" last.
  EXPECT_EQ(ReadRoomNumbers(*db), QStringList({"9", "12", "101", "12A"}));
}

// The stays cover D to D+2 and D+5 to D+7. The list runs through both without a break, so D+3 and
// D+4 appear as dated lines with no action: eight day lines under the title.
TEST_F(CleaningHistoryDb, TheWindowShowsTwoStaysWithTheDaysBetweenInColour) {
  archive("101", D, caArchiveArrival);
  archive("101", D.addDays(1), caTowelsAndSheets);
  archive("101", D.addDays(2), caArchiveDeparture);
  archive("101", D.addDays(5), caArchiveArrival);
  archive("101", D.addDays(6), caRoomMove);
  archive("101", D.addDays(7), caArchiveDeparture);
  archive("9", D, caClean);
  // The colours a new installation starts with, put back afterwards.
  const std::vector<TColor*> colors = {&CleanDatesBackgr, &CleanDatesColor,   &CleanRoomsBackgr,   &CleanRoomsColor,
                                       &ArrDepartBackgr,  &CleanArrivalColor, &CleanDepartureColor};
  std::vector<TColor> saved;
  for (TColor* c : colors) {
    saved.push_back(*c);
    *c = DefaultColorOf(*c);
  }
  // Puts the global colours back however the test ends. It is declared after the two vectors it
  // refers to and before the window, so it runs once the window is gone and while the vectors
  // still exist.
  struct Restore {
    const std::vector<TColor*>& colors;
    const std::vector<TColor>& saved;
    ~Restore() {
      for (std::size_t i = 0; i < colors.size(); ++i) *colors[i] = saved[i];
    }
  } restore{colors, saved};
  TfrmArchive w(*db);
  w.show();
  EXPECT_EQ(w.dblupRooms->count(), 4);
  EXPECT_EQ(w.dblupRooms->currentIndex(), -1);
  EXPECT_EQ(GridTexts(w), QStringList({"|Ενέργεια"}));
  Choose(w, "101");
  EXPECT_EQ(GridTexts(w),
            QStringList({"|Ενέργεια", "Δευ  04/05|Αφιξη", "Τρι  05/05|Π/Σ", "Τετ  06/05|Αναχώρηση", "Πεμ  07/05|",
                         "Παρ  08/05|", "Σαβ  09/05|Αφιξη", "Κυρ  10/05|Μεταφορά", "Δευ  11/05|Αναχώρηση"}));
  const QPalette& p = w.palette();
  auto background = [&](int r, int c) {
    return w.model->data(w.model->index(r, c), Qt::BackgroundRole).value<QColor>();
  };
  auto foreground = [&](int r, int c) {
    return w.model->data(w.model->index(r, c), Qt::ForegroundRole).value<QColor>();
  };
  // Row 0 is the title line and column 0 holds the days, so cell (1, 1) is the first day's action.
  // Arrival and departure have their own colours; the plain mark in row 2 has no background of its
  // own.
  EXPECT_EQ(background(1, 1), ColorFromCode(ArrDepartBackgr, p));
  EXPECT_EQ(foreground(1, 1), ColorFromCode(CleanArrivalColor, p));
  EXPECT_EQ(foreground(3, 1), ColorFromCode(CleanDepartureColor, p));
  EXPECT_EQ(background(1, 0), ColorFromCode(CleanDatesBackgr, p));
  EXPECT_EQ(background(0, 1), ColorFromCode(CleanRoomsBackgr, p));
  EXPECT_FALSE(background(2, 1).isValid());
  // Leaves a picture in the temporary folder for looking at; the result of save is not checked, so
  // it cannot fail the test.
  w.grab().save(QDir::temp().filePath(QStringLiteral("lumarin-cleaning-history.png")));

  // A room of a single day shows the title line only.
  Choose(w, "9");
  EXPECT_EQ(GridTexts(w), QStringList({"|Ενέργεια"}));
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

// D to D+900 is 901 days. Choosing the room gives one message, then the title and 740 day lines,
// the last of them still the departure.
TEST_F(CleaningHistoryDb, AHistoryOverTwoYearsIsAnnouncedAndCut) {
  archive("101", D, caArchiveArrival);
  archive("101", D.addDays(900), caArchiveDeparture);
  TfrmArchive w(*db);
  w.show();
  Choose(w, "101");
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{HistoryTooLongMessage});
  EXPECT_EQ(w.model->rowCount(), HistoryMaxDays + 1);
  EXPECT_EQ(w.model->text(HistoryMaxDays, 1), "Αναχώρηση");
}

TEST_F(CleaningHistoryDb, EmptyingAsksFirstAndThenLeavesNothingToShow) {
  archive("101", D, caArchiveArrival);
  archive("101", D.addDays(2), caArchiveDeparture);
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  // Answers are queued before the call that asks. No must leave both rows in place, Yes must
  // remove them, and the question appears both times.
  dialogs.answers.enqueue(TMsgButton::No);
  AskDeleteCleaningHistory(*db);
  EXPECT_EQ(QueryRows(*db, "SELECT COUNT(*) FROM cleaning_archive"), QStringList{"2"});
  dialogs.answers.enqueue(TMsgButton::Yes);
  AskDeleteCleaningHistory(*db);
  EXPECT_EQ(QueryRows(*db, "SELECT COUNT(*) FROM cleaning_archive"), QStringList{"0"});
  EXPECT_EQ(dialogs.messages, QStringList({DeleteHistoryQuestion, DeleteHistoryQuestion}));
  EXPECT_EQ(dialogs.titles, QStringList({DeleteHistoryCaption, DeleteHistoryCaption}));

  bool shown = false;
  // Runs in place of the modal loop, so the window can be driven from here and the call below
  // returns. The cast to a reference throws if some other dialog was opened.
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmArchive&>(d);
    w.show();
    Choose(w, "101");
    EXPECT_EQ(GridTexts(w), QStringList({"|Ενέργεια"}));
    shown = true;
    w.hide();
    return int(QDialog::Rejected);
  });
  ShowCleaningHistory(nullptr, *db);
  // Catches the case where no window was opened, in which the checks inside the handler would
  // never have run.
  EXPECT_TRUE(shown);
}

}  // namespace
