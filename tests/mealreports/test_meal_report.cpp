// The kitchen's meals report: the serving rule per board code, the yearly counts per day and
// month (only the days of the year), the daily list of rooms and its text, on the real server and
// in the window.
#include "guests/frmGuestsNamesAge.h"
#include "common/SqlConstants.h"
#include "platform/db/DbQuery.h"
#include "reports/MealReport.h"
#include "reports/ReportYear.h"
#include "reports/frmBookingsFoodReport.h"
#include "kit/TextGridModel.h"
#include "platform/ui/WidgetModal.h"
#include "platform/print/PrintFrame.h"
#include "support/PdfPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <optional>

namespace {
// Checks the meal counts from the inside out. The serving rule, the year's sums, the rooms of a
// day and their printed lines run first on stays made in memory; the same reports are then read
// from stored bookings and board periods, and at last the window is driven by clicks while a
// handler stands in for its modal dialogs. Bookings and board periods both become TMealStay, whose
// first and last day are both days of the stay but serve different meals.
TMealStay Stay(const char* food, QDate first, QDate last, int pax = 1, int inf = 0, const char* room = "") {
  return TMealStay{QString::fromUtf8(room), QString::fromUtf8(food), first, last, pax, inf};
}

TEST(ReportYear, FromNovemberOnNextYear) {
  EXPECT_EQ(DefaultReportYear(QDate(2026, 1, 1)), 2026);
  // The switch falls between these two days: October still opens on the running year, November on
  // the next one.
  EXPECT_EQ(DefaultReportYear(QDate(2026, 10, 31)), 2026);
  EXPECT_EQ(DefaultReportYear(QDate(2026, 11, 1)), 2027);
  EXPECT_EQ(DefaultReportYear(QDate(2026, 12, 31)), 2027);
}

// Breakfast is served from the day after arrival up to the departure day, dinner from the arrival
// day up to the day before departure. Lunch follows the days of dinner, for full board only.
TEST(ServingRule, MealsPerDayAndBoard) {
  struct Case {
    const char* what;
    const char* food;
    int firstDay, lastDay, day;  // days of March 2026
    // The three counts stand in the order breakfast, dinner, lunch.
    TMealCounts meals;
  };
  const Case cases[] = {
      {"HB arrival day: dinner", "HB", 10, 13, 10, {0, 2, 0}},
      {"HB middle day: breakfast and dinner", "HB", 10, 13, 12, {2, 2, 0}},
      {"HB departure day: breakfast", "HB", 10, 13, 13, {2, 0, 0}},
      {"HB after departure: nothing", "HB", 10, 13, 14, {0, 0, 0}},
      {"HB before arrival: nothing", "HB", 10, 13, 9, {0, 0, 0}},
      {"HB2 as HB", "HB2", 10, 13, 11, {2, 2, 0}},
      {"FB one night, arrival: dinner and lunch", "FB", 10, 11, 10, {0, 2, 2}},
      {"FB one night, departure: breakfast", "FB", 10, 11, 11, {2, 0, 0}},
      {"FB1 as FB", "FB1", 10, 13, 12, {2, 2, 2}},
      {"BB arrival: nothing", "BB", 10, 13, 10, {0, 0, 0}},
      {"BB departure morning", "BB", 10, 13, 13, {2, 0, 0}},
      {"AI counts nowhere", "AI", 10, 13, 12, {0, 0, 0}},
      {"HI counts nowhere", "HI", 10, 13, 12, {0, 0, 0}},
      {"lower case is no code", "hb", 10, 13, 12, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Stay makes a stay of one person by default while MealsOfDay is given 2, so the twos in the
    // table show that the persons come from the argument.
    const TMealStay s = Stay(c.food, QDate(2026, 3, c.firstDay), QDate(2026, 3, c.lastDay));
    EXPECT_EQ(MealsOfDay(s, QDate(2026, 3, c.day), 2), c.meals) << c.what;
  }
}

TEST(MealYear, DaysMonthsAndTotals) {
  // Two persons and one infant make 3 meals at each serving. Three nights from 10 to 13 March give
  // 3 dinners and 3 breakfasts, so 9 of each for March.
  const QList<TMealStay> bookings{Stay("HB", QDate(2026, 3, 10), QDate(2026, 3, 13), 2, 1),
                                  Stay("FB", QDate(2026, 4, 30), QDate(2026, 5, 2), 1, 0),
                                  Stay("AI", QDate(2026, 6, 1), QDate(2026, 6, 5), 4, 0)};
  const TMealYear y = CountMealYear(2026, bookings, {});
  ASSERT_FALSE(y.NoData);
  EXPECT_EQ(y.FirstDay, QDate(2026, 3, 10));
  EXPECT_EQ(y.LastDay, QDate(2026, 6, 5)) << "an AI stay still sets the range";
  EXPECT_EQ(y.day(QDate(2026, 3, 10)), (TMealCounts{0, 3, 0}));
  EXPECT_EQ(y.day(QDate(2026, 3, 13)), (TMealCounts{3, 0, 0}));
  // MonthMeals counts months from 0, so index 2 is March.
  EXPECT_EQ(y.MonthMeals[2], (TMealCounts{9, 9, 0}));
  // The full board stay is split at the month's end: 30 April has its first dinner and lunch,
  // while both breakfasts, on 1 and 2 May, belong to May.
  EXPECT_EQ(y.MonthMeals[3], (TMealCounts{0, 1, 1}));
  EXPECT_EQ(y.MonthMeals[4], (TMealCounts{2, 1, 1}));
  EXPECT_EQ(y.MonthMeals[5], (TMealCounts{}));
  EXPECT_EQ(y.Totals, (TMealCounts{11, 11, 2}));
  EXPECT_TRUE(CountMealYear(2026, {}, {Stay("HB", QDate(2026, 3, 1), QDate(2026, 3, 5))}).NoData)
      << "without bookings board periods are not counted either";
}

TEST(MealYear, OnlyTheDaysOfTheYearCount) {
  // A stay into the next year and board periods of other years: their days outside 2026 would
  // land on the same months and days of 2026.
  const QList<TMealStay> bookings{Stay("HB", QDate(2026, 1, 2), QDate(2026, 1, 3)),
                                  Stay("HB", QDate(2026, 12, 30), QDate(2027, 1, 3))};
  // The periods of 5 and 7 persons lie wholly outside 2026. Their sizes differ from the others, so
  // one meal of theirs landing in January would show in the counts below.
  const QList<TMealStay> periods{Stay("HB", QDate(2025, 1, 2), QDate(2025, 1, 3), 5),    // a year before
                                 Stay("FB", QDate(2025, 12, 31), QDate(2026, 1, 2), 1),  // across New Year
                                 Stay("HB", QDate(2027, 1, 1), QDate(2027, 1, 3), 7)};   // next year
  const TMealYear y = CountMealYear(2026, bookings, periods);
  EXPECT_EQ(y.day(QDate(2026, 1, 1)), (TMealCounts{1, 1, 1})) << "the period's 1 January only";
  // The breakfast is the period's, on its last day; the dinner is the booking's, on its first.
  EXPECT_EQ(y.day(QDate(2026, 1, 2)), (TMealCounts{1, 1, 0}));
  EXPECT_EQ(y.day(QDate(2026, 1, 3)), (TMealCounts{1, 0, 0}));
  EXPECT_EQ(y.day(QDate(2026, 12, 31)), (TMealCounts{1, 1, 0}));
  // The stay ends on 3 January 2027, but the range is cut at the last day of the report's year.
  EXPECT_EQ(y.LastDay, QDate(2026, 12, 31));
  EXPECT_EQ(y.MonthMeals[0], (TMealCounts{3, 2, 1}));
  // Dinner on 30 and 31 December, breakfast on the 31st only; the three breakfasts of January 2027
  // are dropped.
  EXPECT_EQ(y.MonthMeals[11], (TMealCounts{1, 2, 0}));
  EXPECT_EQ(y.Totals, (TMealCounts{4, 4, 1}));
}

TEST(BoardList, RoomsOfTheDay) {
  const QDate r(2026, 7, 10);
  const QList<TMealStay> bookings{
      Stay("HB", QDate(2026, 7, 8), QDate(2026, 7, 12), 2, 1, "101"),
      Stay("BB", r, QDate(2026, 7, 15), 2, 0, "5"),                   // arrives today: no line
      Stay("BB", QDate(2026, 7, 3), r, 1, 1, "1001"),                 // leaves today: breakfast
      Stay("AI", QDate(2026, 7, 1), QDate(2026, 7, 20), 3, 0, "12"),  // a line of blanks
      Stay("FB", r, QDate(2026, 7, 11), 1, 2, "12A"),                 // not a whole number
  };
  // Same room as the first booking, and it leaves on the day of the list. It keeps a line of its
  // own after the booking's instead of being added to it.
  const QList<TMealStay> periods{Stay("HB", QDate(2026, 7, 9), QDate(2026, 7, 10), 1, 0, "101")};
  const QList<TBoardRoom> rooms = BoardRoomsOfDay(r, bookings, periods);
  // After the room come persons and infants for breakfast, dinner and lunch. Shorter room numbers
  // stand first, so 1001 is last, where plain text order would put it first. Room 5 has a board
  // but no meal that day and gets no line, while the AI room keeps one with zeros.
  const QList<TBoardRoom> expected{
      {"12", 0, 0, 0, 0, 0, 0},  {"101", 2, 1, 2, 1, 0, 0},  {"101", 1, 0, 0, 0, 0, 0},
      {"12A", 0, 0, 1, 2, 1, 2}, {"1001", 1, 1, 0, 0, 0, 0},
  };
  EXPECT_EQ(rooms, expected);
}

TEST(BoardList, Lines) {
  const QDate r(2026, 7, 10);
  // Ten infants at dinner check that a two-digit count keeps its column.
  const QList<TBoardRoom> rooms{{"12", 0, 0, 0, 0, 0, 0}, {"101", 2, 1, 2, 10, 0, 0}, {"1001", 1, 0, 0, 0, 3, 1}};
  const QStringList lines = BoardListLines(r, rooms);
  // Zero counts are printed as blanks. The totals row adds each column, and the closing lines add
  // persons and infants: 3 + 1 = 4 for breakfast, 2 + 10 = 12 for dinner, 3 + 1 = 4 for lunch.
  const QStringList expected{
      "ΑΝΑΦΟΡΑ ΔΙΑΤΡΟΦΗΣ ΗΜΕΡΟΜΗΝΙΑΣ :  10/07/26",
      " ",
      " ΔΩΜΑΤΙΟ      ΠΡΩΙΝΟ       ΒΡΑΔΥΝΟ ΜΕΣΗΜΕΡΙΑΝΟ",
      QString(46, u'-'),
      "            ΕΝΛ   ΠΔ    ΕΝΛ     ΠΔ    ΕΝΛ   ΠΔ",
      QString(46, u'-'),
      "      12                                      ",
      "     101      2    1      2   10              ",
      "    1001      1                       3      1",
      QString(47, u'-'),
      "ΣΥΝΟΛΑ        3    1      2   10      3      1",
      " ",
      " ",
      "Σύνολο ατόμων πρωινού      :   4",
      " ",
      "Σύνολο ατόμων βραδυνού     :  12",
      "Σύνολο ατόμων μεσημεριανού :   4",
      " ",
  };
  EXPECT_EQ(lines, expected);
  // With lunch the text closes with a blank line after the lunch total; without it the dinner
  // total is the very last line.
  const QStringList noLunch = BoardListLines(r, {{"7", 1, 0, 1, 0, 0, 0}});
  EXPECT_EQ(noLunch.last(), "Σύνολο ατόμων βραδυνού     :   1") << "no lunch line when nobody has lunch";
}

class MealReportDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Only bookings 1 and 2 belong in the reports for 2026. The others have 9 persons each, so
    // letting one in would change the sums visibly.
    exec(
        "INSERT INTO bookings (booking_id, booking_number, room_number, arrival, departure, booking_status, food, pax, "
        "inf) VALUES "
        "(1, 'B1', '101', '2026-07-08', '2026-07-12', 2, 'HB', 2, 1), "
        "(2, 'B2', '12', '2026-07-10', '2026-07-11', 0, 'FB', 1, 0), "
        "(3, 'B3', '14', '2026-07-09', '2026-07-12', 4, 'HB', 9, 0), "  // cancelled
        "(4, 'B4', '15', '2026-07-09', '2026-07-12', 1, 'HB', 9, 0), "  // unallocated
        "(5, 'B5', '16', '2026-07-09', '2026-07-12', 3, '', 9, 0), "    // room only
        "(6, 'B6', '17', '2025-07-09', '2025-07-12', 3, 'HB', 9, 0)");  // another year
    // The first period hangs on booking 2 and counts beside that booking's own board. The last
    // names a booking that does not exist and must still be counted.
    exec(
        "INSERT INTO board (booking_id, from_date, to_date, food_type, pax, inf, day_charge) VALUES "
        "(2, '2026-07-10', '2026-07-11', 'HB', 1, 1, 0), "
        "(6, '2025-07-10', '2025-07-11', 'HB', 50, 0, 0), "
        "(99, '2026-07-09', '2026-07-10', 'BB', 1, 0, 0)");  // its booking is gone
  }
};

TEST_F(MealReportDb, YearFromTheServer) {
  const TMealYear y = ReadMealYear(*db, 2026);
  ASSERT_FALSE(y.NoData);
  EXPECT_EQ(y.FirstDay, QDate(2026, 7, 8));
  EXPECT_EQ(y.LastDay, QDate(2026, 7, 12));
  // 101 HB 3 persons 8..12; 12 FB 1 person 10..11; period HB 2 persons 10..11; period BB 9..10.
  EXPECT_EQ(y.day(QDate(2026, 7, 10)), (TMealCounts{3 + 1, 3 + 1 + 2, 1}));
  // All but room 101 leave on the 11th: breakfast is 3 + 1 + 2, dinner is left to the 3 of room
  // 101.
  EXPECT_EQ(y.day(QDate(2026, 7, 11)), (TMealCounts{3 + 1 + 2, 3, 0}));
  // Room 101 gives 3 persons times 4 nights, 12 breakfasts and 12 dinners. Room 12 adds 1 of each
  // and the only lunch, its period 2 of each, and the period without a booking 1 breakfast.
  EXPECT_EQ(y.Totals, (TMealCounts{12 + 1 + 2 + 1, 12 + 1 + 2, 1}));
  EXPECT_TRUE(ReadMealYear(*db, 2024).NoData);
}

TEST_F(MealReportDb, DayListFromTheServer) {
  const QList<TBoardRoom> rooms = ReadBoardRoomsOfDay(*db, QDate(2026, 7, 10));
  // A period takes its room number from its booking, hence the second line for room 12. Where the
  // booking is gone the room is empty, and that line sorts first.
  const QList<TBoardRoom> expected{
      {"", 1, 0, 0, 0, 0, 0},  // the period without its booking
      {"12", 0, 0, 1, 0, 1, 0},
      {"12", 0, 0, 1, 1, 0, 0},
      {"101", 2, 1, 2, 1, 0, 0},
  };
  EXPECT_EQ(rooms, expected);
  EXPECT_TRUE(ReadBoardRoomsOfDay(*db, QDate(2026, 8, 1)).isEmpty());
}

// On the days that meet a stay or a board period at its first or last day, at the turn of a year
// and on 29 February, the reports count what every row of the tables gives when the days are
// chosen here instead of by the statements.
TEST_F(MealReportDb, EdgeDaysAsEveryRowGives) {
  // The stays begin or end on the turn of a year or around 29 February. The last one runs from
  // December 2023 to January 2026 and so crosses three New Years.
  exec(
      "INSERT INTO bookings (booking_id, booking_number, room_number, arrival, departure, booking_status, food, pax, "
      "inf) VALUES "
      "(11, 'E1', '21', '2025-12-31', '2026-01-01', 2, 'HB', 2, 0), "
      "(12, 'E2', '22', '2025-12-30', '2025-12-31', 3, 'FB', 1, 1), "
      "(13, 'E3', '23', '2026-01-01', '2026-01-03', 0, 'BB', 2, 0), "
      "(14, 'E4', '24', '2024-02-28', '2024-02-29', 3, 'HB', 1, 0), "
      "(15, 'E5', '25', '2024-02-29', '2024-03-01', 3, 'FB', 3, 0), "
      "(16, 'E6', '26', '2023-12-20', '2026-01-02', 3, 'HB', 1, 2)");
  // Two of these periods start and end on the same day, which is then first and last day at once.
  exec(
      "INSERT INTO board (booking_id, from_date, to_date, food_type, pax, inf, day_charge) VALUES "
      "(11, '2025-12-31', '2026-01-01', 'FB', 1, 0, 0), (12, '2025-12-31', '2025-12-31', 'HB', 2, 0, 0), "
      "(14, '2024-02-29', '2024-02-29', 'FB', 1, 1, 0), (16, '2024-01-01', '2025-12-31', 'BB', 4, 0, 0)");
  // Reads stays with no condition on dates. The column names are passed in because bookings and
  // board name their food and date columns differently.
  const auto all = [&](const char* sql, const char* food, const char* from, const char* to) {
    DbQuery q(*db, QString::fromUtf8(sql));
    q.open();
    QList<TMealStay> stays;
    for (q.first(); !q.eof(); q.next())
      stays << TMealStay{q.asText("room_number"), q.asText(food),     q.asDate(from), q.asDate(to),
                         int(q.asInt("pax")),     int(q.asInt("inf"))};
    return stays;
  };
  // Status and food are filtered as in the reports, which leaves the choice of days as the one
  // thing being compared.
  const QList<TMealStay> bookings =
      all("SELECT room_number, food, arrival, departure, pax, inf FROM bookings WHERE food <> '' AND "
          "booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_CHECKED_IN ", " SQL_BS_CHECKED_OUT " )",
          "food", "arrival", "departure");
  // The left join keeps periods whose booking is gone and gives them an empty room, as the day
  // list shows them.
  const QList<TMealStay> periods =
      all("SELECT COALESCE(b.room_number, '') AS room_number, f.food_type, f.from_date, f.to_date, f.pax, f.inf "
          "FROM board f LEFT JOIN bookings b ON b.booking_id = f.booking_id",
          "food_type", "from_date", "to_date");
  for (const QDate& day :
       {QDate(2023, 12, 20), QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2025, 12, 30),
        QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 2), QDate(2026, 1, 3)}) {
    SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
    const QList<TBoardRoom> rooms = ReadBoardRoomsOfDay(*db, day);
    // Without this, two empty lists would compare equal and the day would prove nothing.
    EXPECT_FALSE(rooms.isEmpty());
    EXPECT_EQ(rooms, BoardRoomsOfDay(day, bookings, periods));
  }
  for (int year : {2023, 2024, 2025, 2026}) {
    SCOPED_TRACE(year);
    // The year's report takes bookings by their arrival year: the stay from 20 December 2023
    // counts for 2023 only, although it lasts into 2026. The periods are passed whole, and
    // CountMealYear drops their days outside the year.
    QList<TMealStay> arriving;
    for (const TMealStay& s : bookings)
      if (s.First.year() == year) arriving << s;
    const TMealYear read = ReadMealYear(*db, year), want = CountMealYear(year, arriving, periods);
    EXPECT_EQ(read.NoData, want.NoData);
    EXPECT_EQ(read.FirstDay, want.FirstDay);
    EXPECT_EQ(read.LastDay, want.LastDay);
    EXPECT_TRUE(read.DayMeals == want.DayMeals);
    EXPECT_EQ(read.Totals, want.Totals);
  }
}

class MealReportWindow : public DbTest {
protected:
  // The year counts the stays that arrive in it and the tests' stay arrived yesterday: early in
  // January they stand on the tenth.
  void SetUp() override {
    const QDate tenth(Today().year(), 1, 10);
    // On 1 January a stay from yesterday would belong to last year and the window would have no
    // data. The clock keeps the real time of day and goes on running, and it is pinned before the
    // base set-up so that this already sees the new date.
    if (Today() < tenth) pin_.emplace(QDateTime(tenth, Now().time()), TClockMotion::Runs);
    DbTest::SetUp();
  }
  void TearDown() override {
    // The handlers hold references to locals of the test, which are gone by now, so none may stay
    // installed for a later dialog.
    SetModalHandler({});
    DbTest::TearDown();
  }
  // Empty from 10 January on. Where set, it lives as long as the fixture object, which gtest makes
  // anew for each test.
  std::optional<TClockPin> pin_;
};

TEST_F(MealReportWindow, CountsTodayAndListsItsRooms) {
  const QDate today = Today();
  const QString sql = QString(
      "INSERT INTO bookings (booking_id, booking_number, room_number, arrival, departure, booking_status, food, pax, "
      "inf) "
      "VALUES (1, 'B1', '101', '%1', '%2', 2, 'HB', 2, 1), (2, 'B2', '7', '%3', '%2', 2, 'BB', 1, 0)");
  // Room 101 arrived yesterday and room 7 arrives today; %2 stands twice in the statement, so both
  // leave in two days.
  exec(sql.arg(today.addDays(-1).toString(Qt::ISODate), today.addDays(2).toString(Qt::ISODate),
               today.toString(Qt::ISODate)));
  TfrmBookingsFoodReport w(*db);
  w.resize(420, 400);
  w.show();
  const int year = today.year() + (today.month() >= 11 ? 1 : 0);
  EXPECT_EQ(w.edYear->value(), year);
  // In November and December the window opens on next year, where today has no row, so the running
  // year is set by hand.
  w.edYear->setValue(today.year());
  ASSERT_FALSE(w.year().NoData);
  // Row 0 holds the headings, so a row found for today is at least 1.
  ASSERT_GT(w.TodayRow, 0);
  EXPECT_EQ(w.mealsPerDay->text(0, 0), "ΗΜΕΡΟΜΗΝΙΑ");
  EXPECT_EQ(w.mealsPerDay->text(w.TodayRow, 1), "3");  // 101's breakfast; 7 arrived today
  // Two persons and one infant of room 101; room 7 has breakfast only. The lunch column stays
  // blank because a zero is not written.
  EXPECT_EQ(w.mealsPerDay->text(w.TodayRow, 2), "3");
  EXPECT_EQ(w.mealsPerDay->text(w.TodayRow, 3), "");
  EXPECT_EQ(w.grdMealsPerDay->currentIndex().row(), w.TodayRow);
  EXPECT_EQ(w.mealsPerMonth->text(1, 0), "ΣΥΝΟΛΑ");
  EXPECT_EQ(w.mealsPerMonth->text(1, 1), QString::number(w.year().Totals.Breakfast));

  QStringList shownLines;
  QString shownTitle;
  QTemporaryDir dir;
  // The printer settings are shared by the whole program, so they are kept here and put back after
  // the click.
  const TPrinterSettings saved = PrinterSettings();
  SetPrinterSettings({QString(), QStringLiteral("LumarinTestPdf"), dir.path()});
  // The handler is called with the dialog the click opens and its return value is the dialog's
  // result, so nothing waits for a user. The lines and the title are copied out for the checks
  // made after the click.
  SetModalHandler([&](QDialog& d) {
    if (auto* t = qobject_cast<TfrmGuestsNamesAge*>(&d)) {
      shownLines = t->Lines();
      shownTitle = t->windowTitle();
      // The box must be ticked before the print click, which then writes a PDF into the temporary
      // folder.
      t->cbPrintPDF->setChecked(true);
      t->imgPrintArrivalsClick();
      const QString shots = qEnvironmentVariable("LUMARIN_MEALS_SHOT");
      if (!shots.isEmpty()) {
        t->show();
        t->grab().save(shots + "/meals-list.png");
      }
    }
    return int(QDialog::Rejected);
  });
  w.btHBToday->click();
  // Restored ahead of the assertions: a failing ASSERT leaves the test at once and would skip it.
  SetPrinterSettings(saved);
  const QString pdf = TPrinterObject::pdfFileFor(dir.path(), QStringLiteral("HALFBOARD"));
  ASSERT_TRUE(QFile::exists(pdf));
  const QString printed = PdfText(pdf);
  EXPECT_TRUE(printed.contains("ΑΝΑΦΟΡΑ ΔΙΑΤΡΟΦΗΣ ΗΜΕΡΟΜΗΝΙΑΣ")) << printed.toStdString();
  EXPECT_TRUE(PdfTextSqueezed(pdf).contains("101 2 1 2 1")) << printed.toStdString();
  EXPECT_EQ(shownTitle, "Δωμάτια ημιδιατροφης");
  ASSERT_GT(shownLines.size(), 7);
  EXPECT_EQ(shownLines[6], "     101      2    1      2    1              ") << "room 7 arrived today on BB";
  // The closing rule follows room 101 directly, which shows that room 7 has no line.
  EXPECT_EQ(shownLines[7], QString(47, u'-'));

  // Pictures are saved only when the variable names a folder; otherwise this block is skipped.
  const QString folder = qEnvironmentVariable("LUMARIN_MEALS_SHOT");
  if (!folder.isEmpty()) {
    w.grab().save(folder + "/meals-day.png");
    w.pageBoard->setCurrentWidget(w.tabMealsPerMonth);
    EXPECT_FALSE(w.btHBToday->isVisible());
    w.grab().save(folder + "/meals-month.png");
  }
  // Repeated outside the block so that the hidden button is checked in runs without pictures too.
  w.pageBoard->setCurrentWidget(w.tabMealsPerMonth);
  EXPECT_FALSE(w.btHBToday->isVisible());
}

TEST_F(MealReportWindow, NoPersonsNoList) {
  // The scripted dialogs are one shared instance, and the comparison at the end expects exactly
  // one message.
  ScriptedDialogs::instance().messages.clear();
  TfrmBookingsFoodReport w(*db);
  w.show();
  EXPECT_TRUE(w.year().NoData);
  // Without data the grid has no rows at all, not even the headings.
  EXPECT_EQ(w.mealsPerDay->rowCount(), 0);
  int shown = 0;
  // Counts the dialogs that open: the click must give the message alone and no list.
  SetModalHandler([&](QDialog&) { return ++shown, int(QDialog::Rejected); });
  w.btHBTomorrow->click();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{NoBoardPersonsMessage});
}

}  // namespace
