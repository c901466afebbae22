// The laundry: the counts a delivery proposes from today's marks, the entries written and
// deleted, the totals of a period, the list and the names of the linen kinds.
#include "CleaningCells.h"
#include "common/CodeSets.h"
#include "common/ParamsHotel.h"
#include "data/Parameters.h"
#include "housekeeping/Laundry.h"
#include "housekeeping/OpenLaundry.h"
#include "housekeeping/dlgParametersLinen.h"
#include "housekeeping/frmLaundryDeliveryReceipt.h"
#include "housekeeping/frmLaundryReport.h"
#include "housekeeping/frmLaundryView.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Clock.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {
// The year is fixed to match the 2026 literals in the rows that hotel() and add() write, so an
// expectation and its row can't drift apart.
QDate D(int month, int day) { return QDate(2026, month, day); }

// The names of the kinds for one test, put back afterwards.
struct Names {
  // The member initialiser copies the old names before the body overwrites them. LinenNames counts
  // from 1 and the list from 0, hence n - 1. Kinds past the end of the list become empty: three
  // names fill kinds 1 to 3 and blank the rest, which the windows then hide.
  explicit Names(const QStringList& names) : saved(LinenNames) {
    for (int n = 1; n <= LinenKindCount; ++n) LinenNames[n] = n <= names.size() ? names[n - 1] : QString();
  }
  // LinenNames is global, so it is restored here rather than at the end of a test: a failed ASSERT
  // returns early, and the names would otherwise leak into the next test.
  ~Names() { LinenNames = saved; }
  OneBased<QString, LinenCount> saved;
};
}  // namespace

// Pins how one cell becomes at most one kind of work. A refused mark (#) still counts as its mark,
// but a refused mark that also has a note (*#) counts as none. A departure is a full change with
// or without a note, while a clean on the departure day is none.
TEST(LaundryMarks, CellsReadAsMarks) {
  using M = TLaundryMark;
  struct Case {
    const char* name;
    TCleaningCell cell;
    M mark;
  } cases[] = {{"Π", MarkCell(caTowels), M::Towels},
               {"Σ", MarkCell(caSheets), M::Sheets},
               {"Π/Σ", MarkCell(caTowelsAndSheets), M::FullChange},
               {"Αναχώρ", DepartureCell, M::FullChange},
               {"ΑΝΧ", MarkCell(caDeparture), M::FullChange},
               {"#Π", MarkCell(caTowelsRefused), M::Towels},
               {"#Π/Σ", MarkCell(caTowelsAndSheetsRefused), M::FullChange},
               {"*Σ", Noted(MarkCell(caSheets)), M::Sheets},
               {"*#Π", Noted(MarkCell(caTowelsRefused)), M::None},
               {"*Αναχώρ", Noted(DepartureCell), M::FullChange},
               {"Κ on the departure day", TCleaningCell{.departure = true, .mark = caClean}, M::None},
               {"Κ", MarkCell(caClean), M::None},
               {"#Κ", MarkCell(caCleanRefused), M::None},
               {"Αφιξη", ArrivalCell, M::None},
               {"ΜΤΦ", MarkCell(caRoomMove), M::None},
               {"empty", EmptyCell, M::None}};
  // The cases share one expectation, so the name is streamed to tell which cell failed.
  for (const Case& c : cases) EXPECT_EQ(LaundryMarkOf(c.cell), c.mark) << c.name;
}

TEST(LaundryProposal, PersonsOfTheMarkedRoomsAndTheDepartures) {
  TLaundryDay day;
  // The fields are room, whether it departs today, and persons. 103 and 104 depart, so their 2 + 2
  // persons belong to the full changes whatever the cells say.
  day.InHouse = {{"101", false, 3}, {"103", true, 2}, {"104", true, 2}, {"105", false, 2}, {"107", false, 1}};
  day.ReportTowels = {"101", "105", "999"};  // a room without a booking adds 0
  day.ReportSheets = {"107"};
  day.ReportChanges = {"103"};  // its cell and its departure: counted once, as a departure
  day.LateCheckoutRooms = {"101"};
  TLaundryPersons p = LaundryPersons(day);
  // 101 brings 3 and 105 brings 2. That 101 is also a late checkout doesn't take it out of the
  // towels: it counts here and again among the full changes.
  EXPECT_EQ(p.TowelPersons, 5);
  EXPECT_EQ(p.SheetPersons, 1);
  // The late checkout of 101 gives 3, and the departures of 103 and 104 give 2 each. 103 is also
  // in ReportChanges, and adding it twice would make 9.
  EXPECT_EQ(p.FullChangePersons, 3 + 2 + 2);
  // The first two kinds follow towels plus full changes, 5 + 7 = 12, and the next two follow
  // sheets plus full changes, 1 + 7 = 8. The remaining kinds are never proposed from persons here
  // and stay 0.
  const std::array<int, LinenKindCount> want = {12, 12, 8, 8, 0, 0, 0, 0, 0};
  EXPECT_EQ(ProposedLinen(p), want);

  // A departing room whose cell asks for towels or sheets gets its full change only.
  day.ReportTowels = {"101", "104"};
  // 104 among the towels and 103 among the sheets both depart, so neither adds there: towels keep
  // the 3 of 101, sheets the 1 of 107, and the 7 full changes don't move.
  day.ReportSheets = {"103", "107"};
  p = LaundryPersons(day);
  EXPECT_EQ(p.TowelPersons, 3);
  EXPECT_EQ(p.SheetPersons, 1);
  EXPECT_EQ(p.FullChangePersons, 3 + 2 + 2);
}

class LaundryDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The scripted dialogs are one shared instance, so messages and answers left by an earlier
    // test have to go before this one compares them.
    ScriptedDialogs::instance().reset();
  }
  void TearDown() override {
    // The handlers capture locals of the test by reference. Left installed, one would point at a
    // finished stack frame when the next dialog opens.
    SetModalHandler({});
    DbTest::TearDown();
  }
  // Today is the first of August: yesterday lies in the month before.
  void hotel() {
    // Persons are pax plus inf, so booking 1 counts 3. The rows hold the edge cases: 102 arrives
    // today, 103 leaves today but is still checked in, 104 has left and its room holds no booking,
    // and booking 5 has moved from 106 to 105. 109 left yesterday and is gone. Of the two late
    // checkouts, the one dated 30 July is too old to count.
    exec(
        "INSERT INTO bookings (booking_id, booking_status, room_number, break_room_number, break_done, arrival, "
        "departure, pax, inf) VALUES "
        "(1, 2, '101', '', 0, '2026-07-28', '2026-08-04', 2, 1),"
        "(2, 2, '102', '', 0, '2026-08-01', '2026-08-05', 2, 0),"
        "(3, 2, '103', '', 0, '2026-07-25', '2026-08-01', 2, 0),"
        "(4, 3, '104', '', 0, '2026-07-26', '2026-08-01', 1, 1),"
        "(5, 2, '106', '105', 1, '2026-07-29', '2026-08-03', 2, 0),"
        "(6, 2, '107', '', 0, '2026-07-30', '2026-08-02', 1, 0),"
        "(7, 2, '108', '', 0, '2026-07-30', '2026-08-02', 2, 0),"
        "(8, 3, '109', '', 0, '2026-07-20', '2026-07-31', 4, 0);"
        "INSERT INTO rooms (room_number, booking_id, name_1) VALUES ('101', 1, 'Α'), ('102', 2, 'Β'), "
        "('103', 3, 'Γ'), ('104', -1, ''), ('105', 5, 'Ε'), ('106', -1, ''), ('107', 6, 'Ζ'), ('108', 7, 'Η');"
        "INSERT INTO cleaning (room_number, cleaning_date, cleaning_action, cleaning_note) VALUES "
        "('101', '2026-08-01', 1, ''), ('102', '2026-08-01', 3, ''), ('105', '2026-08-01', 10, ''),"
        "('107', '2026-08-01', 2, 'ok'), ('108', '2026-08-01', 12, 'όχι'), ('103', '2026-07-31', 1, ''),"
        "('104', '2026-08-01', 1, '');"
        "INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES "
        "('2026-07-31', '109', '101'), ('2026-07-30', '99', '107')");
  }
  // Counts go to the linen kinds in order from the first, and kinds not given are expected to stay
  // 0. The list must not be longer than LinenFields, as the index isn't checked. Direction 1 is a
  // delivery and 2 a receipt.
  void add(const QString& date, int direction, std::initializer_list<int> counts) {
    TLaundry l;
    l.trans_date = QDate::fromString(date, Qt::ISODate);
    l.direction = direction;
    int k = 0;
    for (int c : counts) l.*TLaundry::LinenFields[size_t(k++)] = c;
    InsertLaundry(*db, l);
  }
  QStringList rows() {
    // Ordered by id, so rows come in the order they were entered, not by date. Kinds 6 to 8 are
    // not selected, so a wrong count there would not show in tests that compare these rows.
    return QueryRows(*db,
                     "SELECT direction, trans_date, linen_1, linen_2, linen_3, linen_4, linen_5, linen_9 "
                     "FROM laundry ORDER BY laundry_id");
  }
  QStringList messages() const { return ScriptedDialogs::instance().messages; }
};

TEST_F(LaundryDb, TodaysCellsAndTheDayTable) {
  hotel();
  QStringList cells;
  for (const TRoomCell& c : TodayCells(*db, D(8, 1))) cells << c.room + "=" + CleaningCellText(c.cell);
  // 103 shows its departure though its only cleaning row is yesterday's. 104 has a row for today
  // but no booking in the room, so it gives no cell.
  EXPECT_EQ(cells, QStringList({"101=Π", "102=Π/Σ", "103=Αναχώρ", "105=#Π", "107=*Σ", "108=*#Π/Σ"}));
  EXPECT_TRUE(TodayCells(*db, D(9, 1)).isEmpty());  // after the last departure: no day of the schedule

  const TLaundryDay day = ReadLaundryDay(*db, D(8, 1));
  QStringList inHouse;
  for (const TLaundryInHouse& r : day.InHouse)
    inHouse << QStringLiteral("%1:%2:%3").arg(r.Room).arg(r.Persons).arg(r.Departing);
  // 102 arrives today and adds nothing; 104 left today and still counts; 106 moved to 105.
  EXPECT_EQ(inHouse, QStringList({"101:3:0", "103:2:1", "104:2:1", "105:2:0", "107:1:0", "108:2:0"}));
  EXPECT_EQ(day.LateCheckoutRooms, QStringList{"101"});  // yesterday, across the month's end
  // 105 refused its towels and is still listed. 108 is missing from the sheets and the changes as
  // well, because its refusal carries a note.
  EXPECT_EQ(day.ReportTowels, QStringList({"101", "105"}));
  EXPECT_EQ(day.ReportSheets, QStringList{"107"});
  EXPECT_EQ(day.ReportChanges, QStringList({"102", "103"}));
  const TLaundryPersons p = LaundryPersons(day);
  EXPECT_EQ(p.TowelPersons, 5);
  EXPECT_EQ(p.SheetPersons, 1);
  // 103 is still checked in on its departure day and its cell shows it: one full change of 2.
  EXPECT_EQ(p.FullChangePersons, 0 + 3 + 2 + 2);
}

TEST_F(LaundryDb, DeliveryProposesAndStoresAReceiptStartsFromZero) {
  hotel();
  Names names({"Προσόψια", "Μπουρνούζια", "Μαξιλαροθήκες"});
  // The handler stands in for the person at the dialog: it runs when the modal opens, and the
  // value it returns is the dialog's result.
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmLaundryDeliveryReceipt&>(d);
    w.show();
    EXPECT_EQ(w.lbDirection->text(), "ΠΑΡΑΔΟΣΗ");
    // The day passed in, 1 August, only decides which marks are counted. The date field follows
    // the clock instead, so it is compared with Today().
    EXPECT_EQ(w.dtpDate->date(), Today().addDays(-1));
    EXPECT_EQ(w.edLinen[0]->value(), 12);
    EXPECT_EQ(w.edLinen[2]->value(), 8);
    EXPECT_EQ(w.edLinen[4]->value(), 0);
    EXPECT_EQ(w.lbLinen[1]->text(), "Μπουρνούζια");
    EXPECT_TRUE(w.edLinen[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.edLinen[3]->isVisibleTo(&w));  // no name: hidden
    w.grab().save(QDir::temp().filePath("frmLaundryDeliveryReceipt.png"));
    w.edLinen[1]->setValue(12);
    // A fixed date makes the stored row below independent of the day the test runs.
    w.dtpDate->setDate(D(7, 31));
    w.Button1->click();
    w.hide();
    return w.result();
  });
  EXPECT_TRUE(LaundryDeliveryReceipt(nullptr, *db, ldDelivery, D(8, 1)));
  // The fourth count is 8 although that kind has no name and its field was hidden: hiding a field
  // doesn't drop its proposed count from the entry.
  EXPECT_EQ(rows(), QStringList{"1|2026-07-31|12|12|8|8|0|0"});
  EXPECT_EQ(messages(), QStringList{"Τα λινά καταχωρήθηκαν!"});

  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmLaundryDeliveryReceipt&>(d);
    w.show();
    EXPECT_EQ(w.lbDirection->text(), "ΠΑΡΑΛΑΒΗ");
    for (QSpinBox* e : w.edLinen) EXPECT_EQ(e->value(), 0);
    w.hide();
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(LaundryDeliveryReceipt(nullptr, *db, ldReceipt, D(8, 1)));
  // A rejected dialog stores nothing and tells nothing, so the row and the message of the delivery
  // are still the only ones.
  EXPECT_EQ(rows().size(), 1);
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(LaundryDb, DeleteLastTakesTheEntryTypedLast) {
  LaundryDeleteLast(*db);
  EXPECT_EQ(messages(), QStringList{"Δέν υπάρχουν καταχωρήσεις!"});
  add("2026-07-20", 1, {5});
  add("2026-07-10", 2, {4});  // older date, typed later
  ScriptedDialogs::instance().reset();
  // Answers are used in order: the first call is declined and must leave both rows, the second is
  // confirmed.
  ScriptedDialogs::instance().answers << TMsgButton::No << TMsgButton::Yes;
  LaundryDeleteLast(*db);
  EXPECT_EQ(rows().size(), 2);
  LaundryDeleteLast(*db);
  EXPECT_EQ(rows(), QStringList{"1|2026-07-20|5|0|0|0|0|0"});
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Διαγραφή τελευταίας καταχώρησης");
  EXPECT_EQ(messages().last(), "Έγινε η διαγραφή της τελευταίας καταχώρησης!");
}

TEST_F(LaundryDb, TotalsOfAPeriodWithItsLastDay) {
  add("2026-06-30", 1, {100, 100});
  add("2026-07-15", 2, {8, 8, 5, 5});
  add("2026-07-31", 1, {10, 10, 5, 5, 0, 0, 0, 0, 3});
  add("2026-08-01", 2, {7, 0, 1});
  // Both ends of the period count: 31 July is in, while 30 June and 1 August, one day outside each
  // end, are left out.
  TLaundryTotals t = LaundryTotals(*db, D(7, 1), D(7, 31));
  EXPECT_EQ(t.Delivered, (std::array<int, 9>{10, 10, 5, 5, 0, 0, 0, 0, 3}));
  EXPECT_EQ(t.Received, (std::array<int, 9>{8, 8, 5, 5, 0, 0, 0, 0, 0}));
  // Received minus delivered, so linen still owed is negative: 8 - 10 = -2 for the first kind and
  // 0 - 3 = -3 for the last.
  EXPECT_EQ(t.Difference, (std::array<int, 9>{-2, -2, 0, 0, 0, 0, 0, 0, -3}));
  t = LaundryTotals(*db, D(8, 1), D(8, 31));  // receipts only: the differences are the receipts
  EXPECT_EQ(t.Difference, (std::array<int, 9>{7, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LaundryDb, ReportAndListWindows) {
  Names names({"Προσόψια", "", "Μαξιλαροθήκες"});
  const QDate today = Today();
  // The first of the current month lies in the windows' default period on whatever day the test
  // runs.
  const QString first = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
  add(first, 1, {10, 0, 4});
  add(first, 2, {6, 0, 4});
  add(today.addMonths(-1).toString(Qt::ISODate), 2, {50});

  TfrmLaundryReport r(*db);
  r.show();
  EXPECT_EQ(r.edLinDel[0]->text(), "10");
  EXPECT_EQ(r.edLinRec[0]->text(), "6");
  EXPECT_EQ(r.edLinRep[0]->text(), "-4");
  EXPECT_EQ(r.edLinRep[2]->text(), "");  // no difference: left empty
  EXPECT_FALSE(r.edLinDel[1]->isVisibleTo(&r));
  EXPECT_EQ(r.lbLinen[2]->text(), "Μαξιλαροθήκες");
  r.grab().save(QDir::temp().filePath("frmLaundryReport.png"));
  // Changing a date empties the figures until the report is asked for again, so totals never stand
  // beside a period they weren't computed for. The new start is a day before last month's entry,
  // which then adds its 50 to the 6.
  r.dtpFromDate->setDate(today.addMonths(-1).addDays(-1));
  EXPECT_EQ(r.edLinDel[0]->text(), "");
  r.btReport->click();
  EXPECT_EQ(r.edLinRec[0]->text(), "56");
  r.hide();

  TfrmLaundryView v(*db);
  v.show();
  // An ASSERT, because the cells of rows 0 and 1 are read further down.
  ASSERT_EQ(v.dbgLaundry->model()->rowCount(), 2);
  const auto* m = v.dbgLaundry->model();
  // Every title shows whole (in bold, as the selected row's titles are drawn), the linen names'
  // too, and the grid has room for every column without scrolling.
  QFont bold = v.dbgLaundry->horizontalHeader()->font();
  bold.setBold(true);
  for (int c = 0; c < m->columnCount(); ++c) {
    const QString title = m->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(v.dbgLaundry->columnWidth(c), QFontMetrics(bold).horizontalAdvance(title)) << title.toStdString();
  }
  EXPECT_EQ(v.dbgLaundry->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Προσόψια");
  // A kind without a name keeps its column under an empty title, so the columns after it don't
  // shift.
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "");
  QStringList directions = {m->index(0, 0).data().toString(), m->index(1, 0).data().toString()};
  // Both entries have the same date, so their order in the list isn't relied on.
  directions.sort();
  EXPECT_EQ(directions, QStringList({"Παράδοση", "Παραλαβή"}));
  v.grab().save(QDir::temp().filePath("frmLaundryView.png"));
  v.dtpFromDate->setDate(today.addMonths(-2));
  v.btReport->click();
  EXPECT_EQ(v.dbgLaundry->model()->rowCount(), 3);
  EXPECT_EQ(m->index(2, 2).data().toString(), "50");  // the oldest last
  v.hide();
}

// The windows' periods are the month of today and the receipt is dated the day before, on month
// ends, 29 February and the turn of the year alike.
TEST_F(LaundryDb, PeriodAndReceiptDayFollowTheClockOverMonthAndYearEnds) {
  Names names({"Προσόψια"});
  struct Case {
    QDateTime now;
    QDate first, last, receipt;
  };
  const Case cases[] = {
      {{{2027, 12, 31}, {23, 59, 59}}, {2027, 12, 1}, {2027, 12, 31}, {2027, 12, 30}},
      {{{2028, 1, 1}, {0, 0, 0}}, {2028, 1, 1}, {2028, 1, 31}, {2027, 12, 31}},
      {{{2028, 2, 29}, {12, 0}}, {2028, 2, 1}, {2028, 2, 29}, {2028, 2, 28}},
      {{{2028, 3, 1}, {0, 0, 1}}, {2028, 3, 1}, {2028, 3, 31}, {2028, 2, 29}},
      {{{2027, 2, 28}, {23, 59, 59}}, {2027, 2, 1}, {2027, 2, 28}, {2027, 2, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    // The pin lives for one turn of the loop, so each case sets its own time.
    TClockPin pin(c.now);
    // Without this the cases would add up: the 7 entered for 1 January 2028 in the first case
    // falls in the second case's period and would make its total 12 instead of 5.
    exec("DELETE FROM laundry");
    // The month's last day counts, the next month's first does not.
    add(c.last.toString(Qt::ISODate), 2, {5});
    add(c.last.addDays(1).toString(Qt::ISODate), 2, {7});

    TfrmLaundryReport r(*db);
    r.show();
    EXPECT_EQ(r.dtpFromDate->date(), c.first);
    EXPECT_EQ(r.dtpToDate->date(), c.last);
    EXPECT_EQ(r.edLinRec[0]->text(), "5");
    TfrmLaundryView v(*db);
    v.show();
    EXPECT_EQ(v.dtpFromDate->date(), c.first);
    EXPECT_EQ(v.dtpToDate->date(), c.last);
    EXPECT_EQ(v.dbgLaundry->model()->rowCount(), 1);

    QDate dated;
    SetModalHandler([&](QDialog& d) {
      auto& w = dynamic_cast<TfrmLaundryDeliveryReceipt&>(d);
      w.show();
      dated = w.dtpDate->date();
      w.hide();
      return int(QDialog::Rejected);
    });
    // No day is passed, so the dialog has to take it from the pinned clock. If the handler never
    // ran, dated would stay an invalid date and the check would fail.
    LaundryDeliveryReceipt(nullptr, *db, ldReceipt);
    EXPECT_EQ(dated, c.receipt);
  }
}

TEST_F(LaundryDb, NamesDialogOffersTheDefaultsAndStoresTrimmedNames) {
  ReadParameters(*db);
  // With no names set, the dialog has nothing of its own to show and falls back on the defaults.
  Names names({});
  TdlgParametersLinen d(*db);
  d.show();
  EXPECT_EQ(d.edLinen[0]->text(), "Προσόψια");
  EXPECT_EQ(d.edLinen[4]->text(), "Σενδόνια διπλά");
  EXPECT_EQ(d.edLinen[5]->text(), "");
  EXPECT_TRUE(LinenNames[1].isEmpty());  // offered, not yet taken
  d.edLinen[6]->setText("  Κουβέρτες ");
  d.grab().save(QDir::temp().filePath("dlgParametersLinen.png"));
  d.btOK->click();
  EXPECT_EQ(LinenNames[7], "Κουβέρτες");
  // Accepting stores the offered defaults too, and a kind left without a name gets a row with an
  // empty value. Field 6 of the dialog is kind 7, as the fields count from 0.
  EXPECT_EQ(QueryRows(*db,
                      "SELECT key_name, value_str FROM params WHERE key_name IN ('Linen1', 'Linen5', 'Linen6', "
                      "'Linen7') ORDER BY key_name"),
            QStringList({"Linen1|Προσόψια", "Linen5|Σενδόνια διπλά", "Linen6|", "Linen7|Κουβέρτες"}));
}
