// The day housekeeping report: the builder's decisions on small inputs, the grid cell texts it
// reads, the lists read from a real database, the printed lines and a real PDF, and the window.
#include "CleaningCells.h"
#include "housekeeping/CleaningReport.h"
#include "housekeeping/OpenCleaningReport.h"
#include "housekeeping/frmCleaningReport.h"

#include "common/CodeSets.h"
#include "kit/WidgetPrinterButton.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/WidgetModal.h"
#include "support/PdfPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QDate R(2026, 7, 15);  // the report day of every case

// A guest with no room move: the second room and the move date stay empty. The fields are filled
// by position, so their order in TReportCheckin matters here.
TReportCheckin InHouse(const QString& room, int persons) { return {room, {}, {}, false, persons}; }

// A booking that arrives on the report day. The printed persons are pax plus inf, while baby has a
// column of its own.
TReportBooking Arriving(const QString& room, int pax, int inf = 0, int baby = 0) {
  TReportBooking b;
  b.room_number = room;
  b.arrival = R;
  b.departure = R.addDays(7);
  b.pax = pax;
  b.inf = inf;
  b.baby = baby;
  return b;
}

// A booking that ends on the report day, which puts its room among the departures unless a late
// check-out holds it back.
TReportBooking Leaving(const QString& room) {
  TReportBooking b;
  b.room_number = room;
  b.arrival = R.addDays(-7);
  b.departure = R;
  b.pax = 2;
  return b;
}

// Lists compared as text, one entry a line, so that a failure shows them readably.
std::string Lines(const QStringList& list) { return "\n" + list.join(u'\n').toStdString(); }

// Compares the seven lists but not reportDay, which a test has to check by itself. The checks do
// not stop at the first failure, so one run shows every list that differs.
void ExpectReport(const TCleaningReport& got, const TCleaningReport& want) {
  EXPECT_EQ(Lines(got.cleanings), Lines(want.cleanings));
  EXPECT_EQ(Lines(got.towels), Lines(want.towels));
  EXPECT_EQ(Lines(got.sheets), Lines(want.sheets));
  EXPECT_EQ(Lines(got.changes), Lines(want.changes));
  EXPECT_EQ(Lines(got.departures), Lines(want.departures));
  EXPECT_EQ(Lines(got.arrivals), Lines(want.arrivals));
  EXPECT_EQ(Lines(got.notices), Lines(want.notices));
}

// ---------------------------------------------------------------------------------------------
// The builder
// ---------------------------------------------------------------------------------------------
TEST(CleaningReportBuilder, Cases) {
  // Both members are filled by position. The input holds the day, rooms, guests in house, late
  // check-outs of today, those of yesterday, bookings and notes; the wanted report holds the day,
  // cleanings, towels, sheets, changes, departures, arrivals and notices.
  struct Case {
    const char* name;
    TCleaningReportInput input;
    TCleaningReport want;
  };
  // Leaving out next gives a default cell for the following day, which is no departure, so the
  // room gets no "* " before it.
  auto room = [](const char* r, TCleaningCell cell, TCleaningCell next = {}) {
    return TReportRoomDay{QString::fromUtf8(r), cell, next};
  };
  // Note and request each hold a starred text, so this one booking must give two notices, the
  // note's first.
  TReportBooking withNote = Arriving(QStringLiteral("101"), 2);
  withNote.note = QStringLiteral("VIP *ΛΟΥΛΟΥΔΙΑ* στο τραπέζι");
  withNote.request = QStringLiteral("*ΨΥΓΕΙΟ ΓΕΜΑΤΟ*");
  TReportBooking oneStar = Arriving(QStringLiteral("102"), 2);
  oneStar.note = QStringLiteral("μόνο *ένα αστέρι");
  // The starred note must be ignored here, because instructions are taken from arriving bookings
  // only.
  TReportBooking noteOnDeparture = Leaving(QStringLiteral("103"));
  noteOnDeparture.arrival = R.addDays(-3);
  noteOnDeparture.note = QStringLiteral("*ΛΟΥΛΟΥΔΙΑ*");
  // Two pax and one inf print as 3 persons, with the baby shown apart as 1. The sea view bit is
  // set as well, to show that the "Δ" follows the double bed bit and nothing is printed for the
  // other.
  TReportBooking doubleBed = Arriving(QStringLiteral("7"), 2, 1, 1);
  doubleBed.bit_requests = RoomRequestBit(rqDoubleBed) | RoomRequestBit(rqSeaView);
  // The move is already done, so the arrival line must name the new room 305 and not the booked
  // 301.
  TReportBooking movedAlready = Arriving(QStringLiteral("301"), 2);
  movedAlready.break_done = true;
  movedAlready.break_room_number = QStringLiteral("305");
  // A move dated on the report day and not yet done: 201 is listed as leaving, 205 as arriving
  // with 3 persons, and a notice tells of it.
  TReportCheckin moving{QStringLiteral("201"), QStringLiteral("205"), R, false, 3};
  // Done the day before, so it must leave no trace in any list.
  TReportCheckin movedYesterday{QStringLiteral("202"), QStringLiteral("206"), R.addDays(-1), true, 2};

  // In an arrival line the persons end at column 10 and the room is set right in the next seven,
  // so the blanks in the wanted texts count. Sorting sets "* " aside and goes by room number,
  // which puts "* 10 2" between "9 1" and "100 3". In the look-up case 101 is found before the
  // entry without a room, while 102 comes after it and prints with blanks for persons.
  const std::vector<Case> cases = {
      {"each service mark goes to its own list; refusals, moves, arrivals and empty cells to none",
       {R,
        {room("101", MarkCell(caClean)), room("102", MarkCell(caTowels)), room("103", MarkCell(caSheets)),
         room("104", MarkCell(caTowelsAndSheets)), room("105", MarkCell(caCleanRefused)),
         room("106", MarkCell(caRoomMove)), room("107", ArrivalCell), room("108", EmptyCell),
         room("109", MarkCell(caTowelsAndSheetsRefused)), room("110", MarkCell(caDeparture))},
        {InHouse("101", 2), InHouse("102", 3), InHouse("103", 1), InHouse("104", 4)},
        {},
        {},
        {},
        {}},
       {R, {"101"}, {"102 3"}, {"103 1"}, {"104 4"}, {}, {}, {}}},
      {"a mark with a note counts; the next day's departure puts \"* \" before the room in every list",
       {R,
        {room("101", Noted(MarkCell(caClean)), DepartureCell),
         room("102", Noted(MarkCell(caTowelsAndSheets)), MarkCell(caDeparture)),
         room("103", MarkCell(caTowels), Noted(DepartureCell))},
        {InHouse("101", 2), InHouse("102", 2), InHouse("103", 1)},
        {},
        {},
        {},
        {}},
       {R, {"* 101"}, {"103 1"}, {}, {"* 102 2"}, {}, {}, {}}},
      {"the lists sort by room number with the marks set aside; persons come after the sort",
       {R,
        {room("101", MarkCell(caTowels)), room("9", MarkCell(caTowels)), room("10", MarkCell(caTowels), DepartureCell),
         room("100", MarkCell(caTowels)), room("12A", MarkCell(caClean)),
         room("2", MarkCell(caClean), MarkCell(caDeparture)), room("11", MarkCell(caClean))},
        {InHouse("9", 1), InHouse("10", 2), InHouse("100", 3), InHouse("101", 4)},
        {},
        {},
        {},
        {}},
       {R, {"* 2", "11", "12A"}, {"9 1", "* 10 2", "100 3", "101 4"}, {}, {}, {}, {}, {}}},
      {"a room not in house gets two blanks; the look-up stops at the first booking without a room",
       {R,
        {room("101", MarkCell(caSheets)), room("102", MarkCell(caSheets))},
        {InHouse("101", 2), InHouse("", 5), InHouse("102", 3)},
        {},
        {},
        {},
        {}},
       {R, {}, {}, {"101 2", "102  "}, {}, {}, {}, {}}},
      {"arrivals: baby count or five blanks, persons, the room in seven, \"Δ\" for a double bed",
       {R, {}, {}, {}, {}, {Arriving(QStringLiteral("101"), 2), doubleBed, movedAlready}, {}},
       {R,
        {},
        {},
        {},
        {},
        {},
        {"         2    101", "   1     3      7Δ", "         2    305"},
        {"Στο δωμάτιο 7 να μπεί παρκοκρέββατο"}}},
      {"instructions between two \"*\" of an arriving booking's note and request; none on departure",
       {R, {}, {}, {}, {}, {withNote, oneStar, noteOnDeparture}, {}},
       {R,
        {},
        {},
        {},
        {},
        {"103"},
        {"         2    101", "         2    102"},
        {"Δωμ :     101  ΛΟΥΛΟΥΔΙΑ", "Δωμ :     101  ΨΥΓΕΙΟ ΓΕΜΑΤΟ"}}},
      {"a late check-out today keeps its room out of the departures; yesterday's is listed with \"* \"",
       {R,
        {},
        {},
        {QStringLiteral("104")},
        {QStringLiteral("12")},
        {Leaving(QStringLiteral("104")), Leaving(QStringLiteral("105"))},
        {}},
       {R, {}, {}, {}, {}, {"* 12", "105"}, {}, {}}},
      {"a room move today: the new room arrives, the old one leaves, and the staff are told",
       {R, {}, {moving, movedYesterday}, {}, {}, {}, {}},
       {R, {}, {}, {}, {}, {"201"}, {"         3    205"}, {"Το δωμάτιο 201 θα μεταφερθεί στο δωμάτιο 205"}}},
      {"the day's notes follow the other notices",
       {R,
        {},
        {moving},
        {},
        {},
        {Arriving(QStringLiteral("9"), 1, 0, 2)},
        {{QStringLiteral("101"), QStringLiteral("ΧΑΛΑΣΜΕΝΗ ΛΑΜΠΑ")}}},
       {R,
        {},
        {},
        {},
        {},
        {"201"},
        {"   2     1      9", "         3    205"},
        {"Στο δωμάτιο 9 να μπεί παρκοκρέββατο", "Το δωμάτιο 201 θα μεταφερθεί στο δωμάτιο 205",
         "Δωμ : 101  ΧΑΛΑΣΜΕΝΗ ΛΑΜΠΑ"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The builder works on the input alone, without a database. Since all the lists are compared,
    // an entry that slips into a wrong list fails the case as surely as a missing one.
    ExpectReport(BuildCleaningReport(c.input), c.want);
  }
}

TEST(CleaningReportBuilder, StaffInstructionIsTheTextBetweenTheFirstTwoStars) {
  // Fewer than two stars give an empty text, and so do two with nothing between them. With four
  // stars only the first pair counts, so "α *β* γ *δ*" gives β.
  const std::vector<std::pair<QString, QString>> cases = {
      {"", ""},   {"χωρίς αστέρι", ""}, {"ένα * μόνο", ""},
      {"**", ""}, {"α *β* γ *δ*", "β"}, {"*ΚΡΕΒΑΤΙ ΜΩΡΟΥ*", "ΚΡΕΒΑΤΙ ΜΩΡΟΥ"},
      {"x*y", ""}};
  for (const auto& [text, want] : cases) EXPECT_EQ(StaffInstruction(text), want) << text.toStdString();
}

TEST(CleaningReportBuilder, SortStopsAtTheFirstEmptyEntry) {
  // The three entries before the empty one are sorted, with "* 9" placed as 9. The empty entry
  // keeps its place and the "1" behind it is not moved to the front.
  QStringList rooms = {"101", "* 9", "20", "", "1"};
  SortRoomList(rooms);
  EXPECT_EQ(rooms, QStringList({"* 9", "20", "101", "", "1"}));
}

// ---------------------------------------------------------------------------------------------
// The grid's cells as the report reads them
// ---------------------------------------------------------------------------------------------
TEST(CleaningReportCells, GridCellTexts) {
  // The stay runs from two days before R to two days after it.
  const TGridStay stay{QStringLiteral("101"), R.addDays(-2), R.addDays(2)};
  // The grid's span is wider than the stay on both sides, so a case can fall outside the stay and
  // still be inside the grid, as the one at day 3 does.
  const QDate firstDay = R.addDays(-5), lastDay = R.addDays(3);
  // Builds a row of the stay's own room; the case about another room has to spell its row out.
  auto row = [](int days, int action, const char* note = "") {
    return TGridMarkRow{QStringLiteral("101"), R.addDays(days), action, QString::fromUtf8(note)};
  };
  struct Case {
    const char* name;
    int day;  // from R
    std::vector<TGridMarkRow> rows;
    const char* want;
  };
  // A leading "*" tells of a note and goes before whatever the cell shows, a refusal or the
  // arrival text alike. A mark set by hand replaces the departure text. In the last two cases a
  // row does exist for the day, yet the cell reads empty because the day is outside the grid.
  const std::vector<Case> cases = {
      {"the arrival day", -2, {}, "Αφιξη"},
      {"the departure day", 2, {}, "Αναχώρ"},
      {"a day inside the stay without a row", 0, {}, ""},
      {"a mark", 0, {row(0, caTowelsAndSheets)}, "Π/Σ"},
      {"a refusal with a note", 0, {row(0, caCleanRefused, "όχι σήμερα")}, "*#Κ"},
      {"a note only, on the arrival day", -2, {row(-2, caNoteOnly, "λουλούδια")}, "*Αφιξη"},
      {"a note-only row without a note shows nothing", -2, {row(-2, caNoteOnly)}, "Αφιξη"},
      {"a mark set by hand over the departure", 2, {row(2, caDeparture)}, "ΑΝΧ"},
      {"a row of another room or day is not this cell's",
       0,
       {{QStringLiteral("102"), R, caClean, {}}, row(1, caSheets)},
       ""},
      {"a row outside the stay but inside the grid's span", 3, {row(3, caClean)}, "Κ"},
      {"the day after the grid's last day reads empty", 4, {row(4, caClean)}, ""},
      {"the day before the grid's first day reads empty", -6, {row(-6, caClean)}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CleaningCellText(GridCell(stay, firstDay, lastDay, R.addDays(c.day), c.rows)), QString::fromUtf8(c.want))
        << c.name;
}

// ---------------------------------------------------------------------------------------------
// The report read from a real database
// ---------------------------------------------------------------------------------------------
class CleaningReportDb : public DbTest {
protected:
  // A room in house with its booking (checked in), the guest's name making it occupied.
  void checkedIn(int id, const QString& room, const QDate& arrival, const QDate& departure, int pax, int inf = 0) {
    // Each arg call fills the lowest placeholders still open, so the order of the calls must
    // follow the numbers: the id, then the three texts together, then pax and inf.
    exec(
        QStringLiteral("INSERT INTO bookings ( booking_id, booking_status, room_number, arrival, departure, pax, inf ) "
                       "VALUES ( %1, 2, '%2', '%3', '%4', %5, %6 )")
            .arg(id)
            .arg(room, arrival.toString(Qt::ISODate), departure.toString(Qt::ISODate))
            .arg(pax)
            .arg(inf));
    // The room points to its booking by id, and that link is what gives it a stay; the test below
    // adds a room whose booking does not exist to show the difference.
    exec(QStringLiteral("INSERT INTO rooms ( room_number, booking_id, name_1 ) VALUES ( '%1', %2, 'ΠΑΠΑΔΟΠΟΥΛΟΣ' )")
             .arg(room)
             .arg(id));
  }
  // Leaving out the note stores an empty text, since the placeholder stands between quotes.
  void mark(const QString& room, const QDate& day, int action, const QString& note = {}) {
    exec(QStringLiteral("INSERT INTO cleaning ( room_number, cleaning_date, cleaning_action, cleaning_note ) "
                        "VALUES ( '%1', '%2', %3, '%4' )")
             .arg(room, day.toString(Qt::ISODate))
             .arg(action)
             .arg(note));
  }
};

TEST_F(CleaningReportDb, ReadsTheGridTheBookingsTheLateCheckOutsAndTheNotesOfTheDay) {
  // Two pax and one inf make the 3 in the wanted "* 101 3", and the departure on the next day
  // makes its star.
  checkedIn(1, QStringLiteral("101"), R.addDays(-3), R.addDays(1), 2, 1);  // leaves tomorrow
  checkedIn(2, QStringLiteral("9"), R.addDays(-1), R.addDays(4), 1);
  checkedIn(3, QStringLiteral("102"), R.addDays(-6), R, 2);  // leaves today
  checkedIn(4, QStringLiteral("103"), R.addDays(-6), R, 2);  // leaves today, late check-out
  // An occupied room whose booking row is gone has no stay: it is left out, not laid out from
  // day zero.
  exec("INSERT INTO rooms ( room_number, booking_id, name_1 ) VALUES ( '104', 999, 'ΧΑΜΕΝΟΣ' )");
  // This one row feeds two places: the room goes to the towels list and the note to the end of the
  // notices.
  mark(QStringLiteral("101"), R, caTowels, QStringLiteral("ΑΛΛΑΓΗ ΜΑΞΙΛΑΡΙΩΝ"));
  mark(QStringLiteral("9"), R, caClean);
  // The booking of room 9 runs on to R plus 4, so the star in the wanted "* 9" can only come from
  // this mark.
  mark(QStringLiteral("9"), R.addDays(1), caDeparture);  // a departure set by hand tomorrow
  // A mark for the room without a stay: if that room were read after all, 104 would turn up among
  // the cleanings.
  mark(QStringLiteral("104"), R, caClean);
  mark(QStringLiteral("101"), R.addDays(-1), caSheets);  // another day
  // This booking gives three things at once: the arrival line with its baby and "Δ", the starred
  // text of the note, and the notice about the cot.
  exec(QStringLiteral("INSERT INTO bookings ( booking_status, room_number, arrival, departure, pax, baby, "
                      "bit_requests, note ) VALUES ( 0, '105', '%1', '%2', 2, 1, 16, 'ΠΡΟΣΟΧΗ *ΑΛΛΕΡΓΙΑ*' )")
           .arg(R.toString(Qt::ISODate), R.addDays(5).toString(Qt::ISODate)));
  // A cancelled booking arriving today is no arrival.
  exec(QStringLiteral("INSERT INTO bookings ( booking_status, room_number, arrival, departure, pax ) "
                      "VALUES ( 4, '106', '%1', '%2', 2 )")
           .arg(R.toString(Qt::ISODate), R.addDays(5).toString(Qt::ISODate)));
  // One late check-out for today, one for yesterday and one for the day before that. The first
  // keeps 103 out of the departures, the second is listed as "* 88", and the third must not
  // appear.
  exec(QStringLiteral("INSERT INTO late_checkout ( departure, departure_room, latecheckout_room ) VALUES "
                      "( '%1', '103', '103' ), ( '%2', '88', '88' ), ( '%3', '77', '77' )")
           .arg(R.toString(Qt::ISODate), R.addDays(-1).toString(Qt::ISODate), R.addDays(-2).toString(Qt::ISODate)));

  const TCleaningReportInput in = ReadCleaningReportInput(*db, R);
  // Four rooms are expected, as 104 is left out. The test stops here on another size, because the
  // lines below index into the list.
  ASSERT_EQ(in.rooms.size(), 4u);
  // The rooms come in room number order, 9 before 101, and the indexes below rely on that.
  EXPECT_EQ(in.rooms[0].room, "9");
  EXPECT_EQ(CleaningCellText(in.rooms[0].nextCell), "ΑΝΧ");
  EXPECT_EQ(CleaningCellText(in.rooms[1].cell), "*Π");
  // The departure text comes from the booking here, not from a stored mark; either one earns the
  // star.
  EXPECT_EQ(CleaningCellText(in.rooms[1].nextCell), "Αναχώρ");
  EXPECT_EQ(CleaningCellText(in.rooms[2].cell), "Αναχώρ");

  TCleaningReport want;
  want.cleanings = QStringList{"* 9"};
  want.towels = QStringList{"* 101 3"};
  // The star is set aside in the sort, so 88 comes before 102.
  want.departures = QStringList{"* 88", "102"};
  want.arrivals = QStringList{"   1     2    105Δ"};
  want.notices =
      QStringList{"Δωμ :     105  ΑΛΛΕΡΓΙΑ", "Στο δωμάτιο 105 να μπεί παρκοκρέββατο", "Δωμ : 101  ΑΛΛΑΓΗ ΜΑΞΙΛΑΡΙΩΝ"};
  ExpectReport(BuildCleaningReport(in), want);
}

TEST_F(CleaningReportDb, NoOccupiedRoomGivesEmptyLists) {
  const TCleaningReport r = ReadCleaningReport(*db, R);
  ExpectReport(r, TCleaningReport{});
  // ExpectReport passes over the day, so it is checked here: an empty report still has to carry
  // the day it was asked for.
  EXPECT_EQ(r.reportDay, R);
}

// ---------------------------------------------------------------------------------------------
// The printed lines
// ---------------------------------------------------------------------------------------------
TCleaningReport PrintedReport() {
  // The lists differ in length on purpose. The longest, the three departures, sets how many rows
  // are printed, and the sheets stay empty to show a blank column with a zero total.
  TCleaningReport r;
  r.reportDay = R;
  r.cleanings = QStringList{"9", "* 101"};
  r.towels = QStringList{"102 2"};
  r.changes = QStringList{"* 12 3"};
  r.departures = QStringList{"103", "* 88", "201"};
  r.arrivals = QStringList{"   1     2    105Δ"};
  r.notices = QStringList{"Δωμ :     105  ΑΛΛΕΡΓΙΑ", "Στο δωμάτιο 105 να μπεί παρκοκρέββατο"};
  return r;
}

TEST(CleaningReportPrint, LinesOfAReportWithRemarks) {
  const QString rule(79, u'-');
  // Columns that have run out are filled with blanks, so the later rows still line up. The 7 rooms
  // are 2 cleanings, 1 towels, 0 sheets, 1 change and 3 departures; the arrival has its own total
  // but is not added to the sum.
  const QStringList want = {
      "Ημερομηνία καθαρισμών : 15/07/26",
      " ",
      "Παρατηρήσεις",
      "------------",
      "ΝΑ ΚΛΕΙΣΤΟΥΝ ΤΑ ΠΑΡΑΘΥΡΑ",
      " ",
      " Καθάρισμα    Πετσέτες    Σεντόνια  Πετσε/Σεντ  Αναχωρήσεις  Μωρό Άτομα Αφίξεις",
      rule,
      "         9       102 2                  * 12 3          103     1     2    105Δ",
      "     * 101                                             * 88              ",
      "                                                        201              ",
      " ",
      rule,
      "         2           1           0           1           3                   1",
      rule,
      "Σύνολο δωματίων : 7  ",
      rule,
      " ",
      " ",
      "Δωμ :     105  ΑΛΛΕΡΓΙΑ",
      "Στο δωμάτιο 105 να μπεί παρκοκρέββατο",
  };
  // The remarks are passed with blanks around them and must be printed without.
  EXPECT_EQ(Lines(CleaningReportPrintLines(PrintedReport(), QStringLiteral("  ΝΑ ΚΛΕΙΣΤΟΥΝ ΤΑ ΠΑΡΑΘΥΡΑ "))),
            Lines(want));
}

TEST(CleaningReportPrint, AnEmptyDayPrintsTheHeaderAndZeroTotalsWithoutRemarks) {
  TCleaningReport r;
  r.reportDay = R;
  // Remarks of nothing but blanks count as none, so their heading and its underline are dropped
  // too and the column titles move up to index 2.
  const QStringList lines = CleaningReportPrintLines(r, QStringLiteral("   "));
  // With no list rows the page is 12 lines long; the size is settled first because fixed indexes
  // are read below.
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[2], " Καθάρισμα    Πετσέτες    Σεντόνια  Πετσε/Σεντ  Αναχωρήσεις  Μωρό Άτομα Αφίξεις");
  EXPECT_EQ(lines[6], "         0           0           0           0           0                   0");
  EXPECT_EQ(lines[8], "Σύνολο δωματίων : 0  ");
}

// An empty box gives no lines at all, not one empty line. A blank line in the middle is kept, so
// the rows after it hold their places.
TEST(CleaningReportPrint, BoxLinesDropOnlyTheLastLineEnd) {
  EXPECT_EQ(BoxLines(""), QStringList());
  EXPECT_EQ(BoxLines("101\n102\n"), QStringList({"101", "102"}));
  EXPECT_EQ(BoxLines("101\n\n102"), QStringList({"101", "", "102"}));
}

// ---------------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------------
TEST(CleaningReportWindow, ShowsTheListsAndPrintsWhatTheBoxesHoldToPdf) {
  ScopedPdfPrinter printer;
  // The dialogs object is one shared instance, so anything an earlier test left in it is dropped
  // before the window is used.
  ScriptedDialogs::instance().reset();
  TfrmCleaningReport w;
  TCleaningReport report = PrintedReport();
  // The entry after the blank one would make the total 2 if it were counted; the arrivals total is
  // expected to stay 1.
  report.arrivals << QStringLiteral("   ") << QStringLiteral("   0     1     99");  // an empty line ends them
  w.SetData(report);
  w.show();
  EXPECT_EQ(w.memCleanings->toPlainText(), "9\n* 101");
  EXPECT_EQ(w.edCleaningTotal->text(), "2");
  EXPECT_EQ(w.edSheetsTotal->text(), "0");
  EXPECT_EQ(w.edDeparturesTotal->text(), "3");
  EXPECT_EQ(w.edArrivalsTotal->text(), "1");
  EXPECT_EQ(w.memNotices->toPlainText(), report.notices.join('\n'));
  // The cleanings box is closed to typing while the departures box is open, which is why the edits
  // below go to the latter.
  EXPECT_TRUE(w.memCleanings->isReadOnly());
  EXPECT_FALSE(w.memDepartures->isReadOnly());
  // Leaves a picture of the window in the temporary folder to look at; nothing is checked on it.
  w.grab().save(QDir::temp().filePath(QStringLiteral("lumarin-cleaning-report.png")));

  // The departures and notices as edited, the remarks typed in capitals.
  w.memDepartures->setPlainText(QStringLiteral("103\n* 88\n201\n305"));
  w.memNotices->setPlainText(QStringLiteral("ΚΛΕΙΔΙΑ ΣΤΗ ΡΕΣΕΨΙΟΝ"));
  // Entered in small letters; the PDF is expected to show it in capitals.
  w.edNotes->insert(QStringLiteral("καθαρισμα πρωι"));
  // The box has to be ticked before the click, since the click is what prints and the test then
  // looks for the file.
  w.cbPDF->setChecked(true);
  w.imgPrinter->click();
  ASSERT_EQ(printer.files(), QStringList{"Cleanings.pdf"});
  // The blanks of the columns are squeezed in the text read back, so the wanted lines below have
  // single spaces where the page has wide gaps.
  const QString text = PdfTextSqueezed(QDir(printer.folder()).filePath("Cleanings.pdf"));
  for (const char* line :
       {"Ημερομηνία καθαρισμών : 15/07/26", "Παρατηρήσεις", "ΚΑΘΑΡΙΣΜΑ ΠΡΩΙ", " 9 102 2 * 12 3 103 1 2 105Δ", " 305",
        "2 1 0 1 4 1", "Σύνολο δωματίων : 8", "ΚΛΕΙΔΙΑ ΣΤΗ ΡΕΣΕΨΙΟΝ"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  // This text was in the report given to the window but no longer in the edited box, so its
  // absence shows that the print takes what the boxes hold.
  EXPECT_FALSE(text.contains("ΑΛΛΕΡΓΙΑ"));
  w.hide();
}

TEST_F(CleaningReportDb, TheOpenerShowsTheDayReadFromTheDatabase) {
  checkedIn(1, QStringLiteral("101"), R.addDays(-3), R.addDays(3), 2);
  mark(QStringLiteral("101"), R, caTowelsAndSheets);
  QString shown;
  // The handler is given the dialog the opener shows, so the boxes can be read without anyone
  // there to close it. The cast to a reference throws if another kind of dialog arrives.
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmCleaningReport&>(d);
    w.show();
    // The texts are copied out here, while the window is at hand, and compared after the opener
    // has returned.
    shown = w.memChanges->toPlainText() + "|" + w.edChangesTotal->text();
    w.hide();
    return int(QDialog::Rejected);
  });
  OpenCleaningReport(nullptr, *db, R);
  // The handler refers to a local variable of this test, so it must be taken away before the test
  // ends or a later dialog would write to a variable that is gone.
  SetModalHandler({});
  // The list entry carries the booking's 2 persons, and the 1 after the bar is the total of the
  // changes box.
  EXPECT_EQ(shown, "101 2|1");
}

}  // namespace
