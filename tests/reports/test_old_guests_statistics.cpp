// Former-guest statistics: the counting rules as a table of stays, the report and the return
// as exact lines, the year's statement on a small archive, and the window end to end to the
// saved file.
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "data/Startup.h"
#include "platform/ui/WidgetModal.h"
#include "reports/OldGuestsStatistics.h"
#include "reports/frmOldGuestsStatistics.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Follows former guests' stays from records to printed lines. CountOldGuests turns a list of stays
// and a request (year, hotel choice, whether official beds limit the guests) into persons and
// nights per month and nationality. From that one result StatisticsReportLines writes the readable
// report and StatisticsReturnLines the coded return, so the counting tests come first and the two
// texts build on them. The database tests obtain the same stays through ReadOldGuestStays, and the
// window test runs reading, counting, both texts and saving in the order a user would.
TOldGuestStay Stay(const QString& room, QDate arrival, QDate departure, std::array<QString, 5> nationalities,
                   int hotelId = 1) {
  return TOldGuestStay{room, hotelId, arrival, departure, nationalities};
}
// One nationality is filled and the other four slots stay empty, so such a stay is one person and
// its person-nights equal its nights.
TOldGuestStay German(QDate arrival, QDate departure) {
  return Stay(QStringLiteral("101"), arrival, departure, {QStringLiteral("GERMANY")});
}

// month (1..12) -> {persons, nights} of one nationality; months not listed have no entry.
using TMonthFigures = std::map<int, std::pair<int, int>>;

// Persons and nights are kept in two separate lists per month, counted from 0, and are joined here
// under month numbers from 1. Indexing the map creates a missing month as {0, 0}, so a month with
// nights but no arrivals reads {0, n}, and one with an arrival but no night reads {1, 0}.
TMonthFigures Figures(const TOldGuestStatistics& s, const QString& nationality) {
  TMonthFigures out;
  for (int m = 0; m < 12; ++m) {
    for (const auto& c : s.NightStats[m])
      if (c.Nationality == nationality) out[m + 1].second = c.Nights;
    for (const auto& c : s.PersonStats[m])
      if (c.Nationality == nationality) out[m + 1].first = c.Persons;
  }
  return out;
}

// The expected lines give their padding as a number of characters, so the widths can be added up:
// GERMANY is 7, with 21 spaces that makes 28, and a figure of 6 fills the 34 of the rule.
QString Sp(int n) { return QString(n, u' '); }
const QString D34(34, u'-');
const QString D32(32, u'-');
}  // namespace

// Nights are split by calendar month inside the year, while persons are counted once, in the
// arrival month, and not at all when the arrival lies in another year. From 25 January to 5 March
// that gives 7, 28 and 4 nights with the person in January.
TEST(OldGuestsStatistics, NightsFallInTheirMonthsAndPersonsInTheRealArrivalMonth) {
  struct Case {
    const char* what;
    QDate arrival, departure;
    TMonthFigures expected;
  } cases[] = {
      {"across the new year in: nights of 1 and 2 January, no persons (arrived last year)",
       QDate(2025, 12, 28),
       QDate(2026, 1, 3),
       {{1, {0, 2}}}},
      {"over a month's end: one night each side, persons in the arrival month",
       QDate(2026, 6, 30),
       QDate(2026, 7, 2),
       {{6, {1, 1}}, {7, {0, 1}}}},
      {"over three months: February gets its own nights",
       QDate(2026, 1, 25),
       QDate(2026, 3, 5),
       {{1, {1, 7}}, {2, {0, 28}}, {3, {0, 4}}}},
      {"across the new year out: the night of 31 December counts, nothing in January",
       QDate(2026, 12, 30),
       QDate(2027, 1, 2),
       {{12, {1, 2}}}},
      {"left on 1 January: no night and no person in the year", QDate(2025, 12, 30), QDate(2026, 1, 1), {}},
      {"a day's stay: its persons with 0 nights", QDate(2026, 7, 5), QDate(2026, 7, 5), {{7, {1, 0}}}},
      {"next year's January is not this January", QDate(2027, 1, 10), QDate(2027, 1, 15), {}},
      {"spanning the year: every night, no person",
       QDate(2025, 11, 1),
       QDate(2027, 2, 1),
       {{1, {0, 31}},
        {2, {0, 28}},
        {3, {0, 31}},
        {4, {0, 30}},
        {5, {0, 31}},
        {6, {0, 30}},
        {7, {0, 31}},
        {8, {0, 31}},
        {9, {0, 30}},
        {10, {0, 31}},
        {11, {0, 30}},
        {12, {0, 31}}}},
      {"departure before arrival gives no nights", QDate(2026, 5, 10), QDate(2026, 5, 8), {{5, {1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hotel choice 3 takes in both hotels. Official beds are off, so the stay's one filled slot is
    // counted.
    const auto stats = CountOldGuests({German(c.arrival, c.departure)}, {2026, 3, 10, false, {}});
    EXPECT_EQ(Figures(stats, QStringLiteral("GERMANY")), c.expected);
    // A day's stay has no nights but does have a person, so the statistics are not empty then.
    // They are empty just when neither figure was recorded.
    EXPECT_EQ(stats.isEmpty(), c.expected.empty());
  }
}

// With official beds on, a room's bed number limits how many nationality slots are read, but the
// first guest is counted even at 0 beds or for an unknown room. All three rooms therefore give A,
// and room 101 with its 2 beds adds the single B.
TEST(OldGuestsStatistics, GuestSlotsFollowOfficialBedsAndEmptyNationalitiesNeverCount) {
  const std::array<QString, 5> four = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                       QStringLiteral("D"), QString()};
  const QList<TOldGuestStay> stays = {Stay(QStringLiteral("101"), QDate(2026, 5, 1), QDate(2026, 5, 3), four),
                                      Stay(QStringLiteral("102"), QDate(2026, 5, 1), QDate(2026, 5, 3), four),
                                      Stay(QStringLiteral("777"), QDate(2026, 5, 1), QDate(2026, 5, 3), four)};
  const QHash<QString, int> beds = {{QStringLiteral("101"), 2}, {QStringLiteral("102"), 0}};
  auto persons = [](const TOldGuestStatistics& s) {
    QStringList out;
    // Index 4 is May, the month of all three stays.
    for (const auto& c : s.PersonStats[4]) out << QStringLiteral("%1=%2").arg(c.Nationality).arg(c.Persons);
    return out.join(u' ');
  };
  // 101 counts two guests, 102 (no official bed) and 777 (not a listed room) their first only.
  EXPECT_EQ(persons(CountOldGuests(stays, {2026, 3, 10, true, beds})), QStringLiteral("A=3 B=1"));
  // The same bed table is passed, but with the switch off it has no effect: the four filled slots
  // of each stay count and the empty fifth does not.
  EXPECT_EQ(persons(CountOldGuests(stays, {2026, 3, 10, false, beds})), QStringLiteral("A=3 B=3 C=3 D=3"));
}

// A whole room number outranks the stored hotel: 399 belongs to hotel 1 and 400 to hotel 2, though
// both records say otherwise. A number that is not whole falls back on the stored hotel, and a
// stored 0 then gives hotel 1.
TEST(OldGuestsStatistics, RoomNumbersChooseTheHotelAndOneThatIsNotWholeIsCountedAndListed) {
  struct Case {
    QString room;
    int hotelId;
    int hotel;
    bool whole;
  } cases[] = {{QStringLiteral("399"), 2, 1, true},
               {QStringLiteral("400"), 1, 2, true},
               {QStringLiteral("12A"), 2, 2, false},
               {QStringLiteral("Σ1"), 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room.toStdString());
    const auto stay = Stay(c.room, QDate(2026, 8, 1), QDate(2026, 8, 4), {QStringLiteral("X")}, c.hotelId);
    // The flag starts as the opposite of the expected value, so the check passes only if StayHotel
    // writes it.
    bool whole = !c.whole;
    EXPECT_EQ(StayHotel(stay, &whole), c.hotel);
    EXPECT_EQ(whole, c.whole);
    // The stay is given twice to show two things at once: its figures add up to 2 persons and 2 ×
    // 3 = 6 nights, while its unreadable room is listed once.
    const auto own = CountOldGuests({stay, stay}, {2026, c.hotel, 10, false, {}});
    EXPECT_EQ(Figures(own, QStringLiteral("X")), (TMonthFigures{{8, {2, 6}}}));
    EXPECT_EQ(own.UnreadableRooms, c.whole ? QStringList() : QStringList{c.room});
    // 3 less the hotel gives the other one, 2 for 1 and 1 for 2, and there the stay must leave no
    // trace.
    EXPECT_TRUE(CountOldGuests({stay}, {2026, 3 - c.hotel, 10, false, {}}).isEmpty());
  }
}

// Two stays: one over June's end with a Latin and a Greek nationality, one from the year before
// with a nationality that is no country.
TOldGuestStatistics SmallYear() {
  // This gives January 2 nights and no persons, June 2 persons with 2 nights, and July 2 nights of
  // guests who came in June: 2 persons and 6 nights in the year.
  return CountOldGuests(
      {Stay(QStringLiteral("101"), QDate(2026, 6, 30), QDate(2026, 7, 2),
            {QStringLiteral("GERMANY"), QStringLiteral("Ελλάδα")}),
       Stay(QStringLiteral("102"), QDate(2025, 12, 28), QDate(2026, 1, 3), {QStringLiteral("ATLANTIS")})},
      {2026, 3, 10, false, {}});
}

TEST(OldGuestsStatistics, ReportLinesPadByCharactersSoFiguresStandUnderTheirTitles) {
  // The period begins on 1 January because the December arrival is cut to the year, and ends with
  // the last departure. Both ends count: 181 days to the end of June and 2 in July make 183.
  // Persons have a block for June alone, as January and July hold nights without arrivals.
  // Occupancy is nights over beds times days, so with 10 beds January has 2 of 310, or 0.65 %, and
  // June 2 of 300, or 0.67 %.
  const QStringList expected = {
      QStringLiteral("ΗΜΕΡΕΣ       : 183"),
      QStringLiteral("ΠΕΡΙΟΔΟΣ     : 01/01/26 - 02/07/26"),
      QStringLiteral(" "),
      D34,
      QStringLiteral("ΑΝΑΦΟΡΑ ΠΕΛΑΤΏΝ"),
      D34,
      QStringLiteral(" "),
      QStringLiteral("ΙΟΥΝΙΟΣ"),
      D34,
      QStringLiteral("ΕΘΝΙΚΟΤΗΤΑ") + Sp(18) + QStringLiteral(" ΑΤΟΜΑ"),
      D34,
      QStringLiteral("GERMANY") + Sp(21) + QStringLiteral("     1"),
      QStringLiteral("Ελλάδα") + Sp(22) + QStringLiteral("     1"),
      D34,
      QStringLiteral("ΣΥΝΟΛΟ :") + Sp(20) + QStringLiteral("     2"),
      QStringLiteral(" "),
      QStringLiteral(" "),
      D32,
      QStringLiteral("ΑΝΑΦΟΡΑ ΔΙΑΝΥΚΤΕΡΕΥΣΕΩΝ"),
      D32,
      QStringLiteral(" "),
      QStringLiteral("ΙΑΝΟΥΑΡΙΟΣ"),
      D34,
      QStringLiteral("ΕΘΝΙΚΟΤΗΤΑ") + Sp(16) + QStringLiteral(" ΔΙΑΝΥΚΤ"),
      D34,
      QStringLiteral("ATLANTIS") + Sp(18) + QStringLiteral("       2"),
      D34,
      QStringLiteral("ΣΥΝΟΛΟ    :") + Sp(15) + QStringLiteral("       2"),
      QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  0.65 %"),
      QStringLiteral(" "),
      QStringLiteral(" "),
      QStringLiteral("ΙΟΥΝΙΟΣ"),
      D34,
      QStringLiteral("ΕΘΝΙΚΟΤΗΤΑ") + Sp(16) + QStringLiteral(" ΔΙΑΝΥΚΤ"),
      D34,
      QStringLiteral("GERMANY") + Sp(19) + QStringLiteral("       1"),
      QStringLiteral("Ελλάδα") + Sp(20) + QStringLiteral("       1"),
      D34,
      QStringLiteral("ΣΥΝΟΛΟ    :") + Sp(15) + QStringLiteral("       2"),
      QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  0.67 %"),
      QStringLiteral(" "),
      QStringLiteral(" "),
      QStringLiteral("ΙΟΥΛΙΟΣ"),
      D34,
      QStringLiteral("ΕΘΝΙΚΟΤΗΤΑ") + Sp(16) + QStringLiteral(" ΔΙΑΝΥΚΤ"),
      D34,
      QStringLiteral("GERMANY") + Sp(19) + QStringLiteral("       1"),
      QStringLiteral("Ελλάδα") + Sp(20) + QStringLiteral("       1"),
      D34,
      QStringLiteral("ΣΥΝΟΛΟ    :") + Sp(15) + QStringLiteral("       2"),
      QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  0.65 %"),
      QStringLiteral(" "),
      QStringLiteral(" "),
      QStringLiteral("ΣΥΝΟΛΟ ΠΕΛΑΤΩΝ         :       2"),
      QStringLiteral(" "),
      QStringLiteral("ΣΥΝΟΛΟ ΔΙΑΝΥΚΤΕΡΕΥΣΕΩΝ :       6"),
      QStringLiteral(" "),
  };
  const QStringList lines = StatisticsReportLines(SmallYear(), 10);
  // The size is asserted first, since the loop reads both lists by the same index and a shorter
  // report would be read past its end.
  ASSERT_EQ(lines.size(), expected.size()) << lines.join(u'\n').toStdString();
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  // Without stays the report has no lines at all, not even its headings.
  EXPECT_TRUE(StatisticsReportLines(CountOldGuests({}, {2026, 3, 10, false, {}}), 10).isEmpty());
}

// The 29 nights from 1 February to 1 March 2028 fill one bed exactly. Against 28 days they would
// come out as 103.57 %.
TEST(OldGuestsStatistics, OccupancyUsesTheMonthsRealLengthAndNoBedsGiveNoFigure) {
  // 29 nights of a leap February in one bed: full, not over full.
  const auto leap = CountOldGuests({German(QDate(2028, 2, 1), QDate(2028, 3, 1))}, {2028, 3, 1, false, {}});
  EXPECT_TRUE(StatisticsReportLines(leap, 1).contains(QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  100.00 %")));
  // The beds come from this function's own argument, so the same count can be printed again with
  // 0. The occupancy line keeps its label and loses both figure and sign.
  const QStringList noBeds = StatisticsReportLines(leap, 0);
  EXPECT_TRUE(noBeds.contains(QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  ")));
  EXPECT_FALSE(noBeds.join(u'\n').contains(u'%'));
}

// The separator is a process-wide setting, saved here and put back after the loop. Both signs are
// tried, so the test cannot pass merely because one of them was already set; 0.67 is June's
// figure, 2 nights of 300.
TEST(OldGuestsStatistics, OccupancyFollowsTheWorkstationsDecimalSeparator) {
  const TNumberFormatSettings saved = NumberFormatSettings;
  for (const QChar separator : {QChar(u','), QChar(u'.')}) {
    NumberFormatSettings.DecimalSeparator = separator;
    const QStringList lines = StatisticsReportLines(SmallYear(), 10);
    EXPECT_TRUE(lines.contains(QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  0") + separator + QStringLiteral("67 %")))
        << lines.join(u'\n').toStdString();
  }
  NumberFormatSettings = saved;
}

// Each month with figures gives its number, one line of code, persons and nights per known
// country, and an empty line that closes it. Thus DE,0,1 in July is one night by a German who was
// counted as a person in June.
TEST(OldGuestsStatistics, ReturnGivesCodesOfKnownCountriesWithTheMonthsPersons) {
  const QList<TNation> nations = {{QStringLiteral("GERMANY"), QStringLiteral("DE")},
                                  {QStringLiteral("Ελλάδα"), QStringLiteral("GR")}};
  // ATLANTIS is no country: January keeps its number and empty line only; July's nights came
  // with June's arrivals, so July's persons are 0.
  EXPECT_EQ(StatisticsReturnLines(SmallYear(), nations),
            (QStringList{QStringLiteral("ΣΤΑΤΙΣΤΙΚΑ ΕΛΣΤΑΤ"), QString(17, u'-'), "1", "", "6", "DE,1,1", "GR,1,1", "",
                         "7", "DE,0,1", "GR,0,1", ""}));
  // Unlike the report, the return keeps its title and rule when there is nothing to count.
  EXPECT_EQ(StatisticsReturnLines(CountOldGuests({}, {2026, 1, 10, true, {}}), nations),
            (QStringList{QStringLiteral("ΣΤΑΤΙΣΤΙΚΑ ΕΛΣΤΑΤ"), QString(17, u'-')}));
}

class OldGuestsStatisticsDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    IsOwner = false;
    // Hotel 1's official beds add up to 2 + 1 = 3, the number the window offers when it opens.
    // They also set the guest limit per room: 2 in 101, 1 in 102.
    exec(
        "INSERT INTO rooms (room_number, hotel_id, beds_officialy, single_beds, double_beds) VALUES "
        "('101', 1, 2, 0, 1), ('102', 1, 1, 1, 0), ('401', 2, 3, 1, 1)");
    // Of 2026: 1 across the new year in, 2 over June's end, 3 spanning the year, 4 with a room
    // that is no number, 6 of hotel 2. Not of 2026: 5 left on 1 January, 7 of next year.
    exec(
        "INSERT INTO old_guests (old_guest_id, hotel_id, room_number, arrival, departure, nationality_1, "
        "nationality_2, nationality_3) VALUES "
        "(1, 1, '101', '2025-12-28', '2026-01-03', 'Γερμανία', '', ''),"
        "(2, 1, '101', '2026-06-30', '2026-07-02', 'Γερμανία', 'Ελλάδα', 'Ελλάδα'),"
        "(3, 1, '102', '2025-11-01', '2027-02-01', 'ATLANTIS', '', ''),"
        "(4, 1, 'Α1', '2026-08-10', '2026-08-12', 'Ελλάδα', 'Ελλάδα', ''),"
        "(5, 1, '101', '2025-12-20', '2026-01-01', 'Γερμανία', '', ''),"
        "(6, 2, '401', '2026-09-01', '2026-09-03', 'Γερμανία', '', ''),"
        "(7, 1, '101', '2027-01-10', '2027-01-15', 'Γερμανία', '', '')");
  }
};

TEST_F(OldGuestsStatisticsDb, TheYearsStatementReadsEveryStayWithANightOrArrivalInIt) {
  QStringList rooms;
  for (const TOldGuestStay& s : ReadOldGuestStays(*db, 2026)) rooms << s.RoomNumber;
  // Two stays share room 101, so the room appears twice. Sorting leaves the statement free to
  // return its rows in whatever order it likes.
  rooms.sort();
  EXPECT_EQ(rooms, (QStringList{"101", "101", "102", "401", QStringLiteral("Α1")}));
  // The fixture inserts no nations, so this country and its code have to be in the database that
  // the base class prepares.
  const QList<TNation> nations = ReadNations(*db);
  EXPECT_TRUE(std::any_of(nations.begin(), nations.end(), [](const TNation& n) {
    return n.Country == QStringLiteral("Γερμανία") && n.Code == QStringLiteral("DE");
  }));
}

TEST_F(OldGuestsStatisticsDb, WindowAppendsReportAndReturnAndSavesThemLineByLine) {
  // The names are set before the window is built, and the first one later becomes part of the
  // saved file's name.
  Hotel1Data[1] = QStringLiteral("ΑΚΡΟΓΙΑΛΙ");
  Hotel2Data[1] = QStringLiteral("ΒΡΑΧΟΣ");
  QTemporaryDir dir;
  TfrmOldGuestsStatistics w(*db);
  // Saving goes into a temporary folder, which is removed together with its content when dir goes
  // out of scope.
  w.SaveFolder = dir.path();
  w.show();
  EXPECT_TRUE(w.chkOfficial->isChecked());
  EXPECT_EQ(w.edBeds->value(), 3);  // official beds of hotel 1
  w.spnYear->setValue(2026);
  w.btnCalc->click();
  // Room "Α1" is counted and named; with official beds, 102 and Α1 count their first guest.
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].endsWith(QStringLiteral("Α1")));
  const QStringList first = w.Lines();
  // Room 101's stay in June gives 2 persons, as its 2 official beds leave out the third guest, and
  // room Α1 gives 1. The stays of rooms 101 and 102 that began in 2025 add nights but no persons.
  EXPECT_TRUE(first.contains(QStringLiteral("ΣΥΝΟΛΟ ΠΕΛΑΤΩΝ         :       3")));
  // The nights add up as 2 in January, 365 for the stay spanning the year, 2 × 2 over June's end
  // and 2 in August. Hotel 2's stay in September is not among them.
  EXPECT_TRUE(first.contains(QStringLiteral("ΣΥΝΟΛΟ ΔΙΑΝΥΚΤΕΡΕΥΣΕΩΝ :     373")));
  const int returnAt = int(first.indexOf(QStringLiteral("ΣΤΑΤΙΣΤΙΚΑ ΕΛΣΤΑΤ")));
  ASSERT_GT(returnAt, 0);
  // Two lines on from the title, past the rule, January begins. ATLANTIS has nights in both months
  // but no code, so January lists Germany alone and February follows at once with its bare number.
  EXPECT_EQ(first.mid(returnAt + 2, 4), (QStringList{"1", "DE,0,2", "", "2"}));
  EXPECT_TRUE(first.mid(returnAt).contains(QStringLiteral("DE,1,1")));
  // This is August's line: room Α1 has two Greek guests, of whom the first is counted, for 2
  // nights.
  EXPECT_TRUE(first.mid(returnAt).contains(QStringLiteral("GR,1,2")));

  w.btnCalc->click();  // a second calculation is appended
  const QStringList both = w.Lines();
  // The second run has to repeat the first line for line, which also shows that no figures are
  // carried over from one calculation to the next.
  EXPECT_EQ(both.mid(first.size()), first);
  w.mnFileSaveReport->trigger();
  QFile saved(dir.filePath(QStringLiteral("ΑΚΡΟΓΙΑΛΙ 2026.txt")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file is opened without text translation, so the line ends are compared as they were
  // written. Each line, the last included, ends in a carriage return and line feed, hence the
  // empty piece after the final split, which is dropped here and checked below.
  const QStringList fileLines = QString::fromUtf8(saved.readAll()).split(QStringLiteral("\r\n"));
  EXPECT_EQ(fileLines.mid(0, fileLines.size() - 1), both);
  EXPECT_EQ(fileLines.last(), QString());
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(),
            QStringLiteral("ΟΚ! Αρχείο: ") + dir.filePath(QStringLiteral("ΑΚΡΟΓΙΑΛΙ 2026.txt")));

  w.mnFileNewReport->trigger();
  EXPECT_TRUE(w.Lines().isEmpty());
  // Both hotels: no return, and the box cannot be ticked.
  w.cbxHotelName->setCurrentIndex(2);
  // The handler is called directly after the index is set, so the checks do not depend on which
  // signal the box sends when its choice is changed by code.
  w.cbxHotelNameSelect();
  EXPECT_FALSE(w.chkOfficial->isChecked());
  EXPECT_FALSE(w.chkOfficial->isEnabled());
  w.btnCalc->click();
  EXPECT_FALSE(w.Lines().contains(QStringLiteral("ΣΤΑΤΙΣΤΙΚΑ ΕΛΣΤΑΤ")));
  EXPECT_TRUE(w.Lines().contains(QStringLiteral("ΣΕΠΤΕΜΒΡΙΟΣ")));
  const QString shots = qEnvironmentVariable("LUMARIN_STATISTICS_SHOT");
  if (!shots.isEmpty()) w.grab().save(shots + "/old_guests_statistics.png");
}
