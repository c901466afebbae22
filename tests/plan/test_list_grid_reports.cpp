// What the grid of the bookings list shows (texts and colours per state and hotel, second rooms
// of moved bookings, exact amounts), the message-box reports over the list, the group reports
// and the balance printout as a PDF.
#include "ListFixture.h"

#include "common/NumberFormat.h"
#include "common/ParamsColors.h"
#include "plan/BookingsGrid.h"
#include "plan/BookingsList.h"
#include "plan/BookingsListReports.h"
#include "common/Printouts.h"
#include "platform/print/PrintFrame.h"

#include <QColor>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Pinned separators for the tests: "1.234,50 €".
class PinnedNumbers {
public:
  // The initialiser list copies the global settings before the body overwrites them. Held as a
  // fixture member, the object is built before SetUp and destroyed after TearDown, so a whole test
  // runs with these separators.
  PinnedNumbers() : saved_(NumberFormatSettings) {
    NumberFormatSettings = TNumberFormatSettings{u',', u'.', QStringLiteral("€"), 3};
  }
  // The settings are global to the process, so without this the tests that run later would inherit
  // the pinned separators.
  ~PinnedNumbers() { NumberFormatSettings = saved_; }

private:
  TNumberFormatSettings saved_;
};

// Red sits in the lowest byte of a TColor and blue in the third, the reverse of the usual RRGGBB
// reading: 0x000011 becomes QColor(17, 0, 0).
QColor Rgb(TColor code) { return QColor(code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF); }

class ListGrid : public ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    // The order here must match the pointer lists below and in TearDown, because the colours are
    // put back by position.
    saved_ = {Allocated, Unallocated, CheckedIn, CheckedOut, Canceled, NoShow, Unconfirmed, Hotel1Color, Hotel2Color};
    // Stepping by 0x11 gives nine different codes, 0x11 up to 0x99, so a cell painted with another
    // state's or hotel's colour cannot pass by accident.
    TColor code = 0x000011;
    for (TColor* c : {&Allocated, &Unallocated, &CheckedIn, &CheckedOut, &Canceled, &NoShow, &Unconfirmed, &Hotel1Color,
                      &Hotel2Color}) {
      *c = code;
      code += 0x000011;
    }
  }
  void TearDown() override {
    // The index walks the saved values in step with the pointer list; a colour added to one list
    // must be added to the others at the same place.
    int i = 0;
    for (TColor* c : {&Allocated, &Unallocated, &CheckedIn, &CheckedOut, &Canceled, &NoShow, &Unconfirmed, &Hotel1Color,
                      &Hotel2Color})
      *c = saved_[i++];
    ListFixture::TearDown();
  }

  // Columns are found by their Greek title, so the tests do not depend on column positions. An
  // unknown title records a failure and returns 0, after which the test goes on with the first
  // column and may report follow-up failures.
  int column(const char* title) {
    for (int c = 0; c < BookingsColumns.size(); ++c)
      if (QString::fromUtf8(BookingsColumns[c].title) == QString::fromUtf8(title)) return c;
    ADD_FAILURE() << "no column " << title;
    return 0;
  }
  // Searches the text of the first column, so it relies on the booking number being shown there.
  // If a number occurs twice, the first row wins.
  int rowOf(TBookingsGridModel& m, const QString& number) {
    for (int r = 0; r < m.rowCount(); ++r)
      if (m.index(r, 0).data().toString() == number) return r;
    ADD_FAILURE() << "no row " << number.toStdString();
    return 0;
  }
  PinnedNumbers pinned_;
  std::vector<TColor> saved_;
};

TEST_F(ListGrid, CellsShowStatesRoomsDatesAndAmounts) {
  // The booking is made for room 101 and moved to 202, so room and type below must come from the
  // second room. The commission is larger than the total to make the net negative.
  add({.number = "MOVED",
       .status = 2,
       .room = "101",
       .arrival = {2026, 7, 10},
       .bookingDate = {2026, 1, 5},
       .inf = 1,
       .baby = 0,
       .total = "1234.5",
       .commission = "12345.67",
       .moveDone = true,
       .moveRoom = "202"});
  add({.number = "CANC", .status = 4, .room = "102", .bookingDate = {1899, 12, 30}, .hotel = 2});
  // Hotel 0 matches neither hotel colour, and -0.5 checks that the sign survives when the whole
  // part is zero.
  add({.number = "UNC", .status = 6, .room = "99", .hotel = 0, .total = "-0.5"});
  add({.number = "ALLOC", .status = 0, .room = "201", .arrival = {2026, 7, 15}, .departure = {2026, 7, 19}});
  TBookingsList list(*db);
  list.ViewYear = 2026;
  // The model reads the list's own query, so the list is declared first and outlives it.
  TBookingsGridModel model(list.qryBookings);
  list.ApplyView(bvAll);
  // An empty condition carries no state test. A default TBookingsFilter would leave out status 4,
  // and the CANC row with it.
  list.ApplyFilter({});  // every state of the year
  model.reloadRows();
  // Stops the test here on a wrong count, since the lookups below need all four rows.
  ASSERT_EQ(model.rowCount(), 4);
  ASSERT_EQ(model.columnCount(), 27);
  auto text = [&](const char* number, const char* title) {
    return model.index(rowOf(model, number), column(title)).data().toString();
  };
  auto color = [&](const char* number, const char* title) {
    return model.index(rowOf(model, number), column(title)).data(Qt::ForegroundRole).value<QColor>();
  };
  // A booking moved on its break date shows the new room and that room's type.
  EXPECT_EQ(text("MOVED", "Δωμ"), "* 202");
  EXPECT_EQ(text("MOVED", "Τύπος Δωμ."), "STU");
  EXPECT_EQ(text("ALLOC", "Τύπος Δωμ."), "STU");
  EXPECT_EQ(text("MOVED", "Κράτηση"), "05/01/26");
  // 10 July 2026 is a Friday, hence the Greek day abbreviation before the day and month.
  EXPECT_EQ(text("MOVED", "Αφιξη"), "Παρ  10/07");
  EXPECT_EQ(text("MOVED", "Πδ"), "1");
  // A count of zero is shown as an empty cell, not as "0".
  EXPECT_EQ(text("MOVED", "Μω"), "");
  // Exact money, two decimals, grouped, one blank after.
  EXPECT_EQ(text("MOVED", "Χρέωση"), "1.234,50 ");
  EXPECT_EQ(text("MOVED", "Προμήθ."), "12.345,67 ");
  // 1234.50 - 12345.67 = -11111.17, with the sign placed before the grouped digits.
  EXPECT_EQ(text("MOVED", "Καθαρό"), "-11.111,17 ");
  EXPECT_EQ(text("UNC", "Χρέωση"), "-0,50 ");
  // From 15 to 19 July is four nights; the day of departure is not counted.
  EXPECT_EQ(text("ALLOC", "Ημρ"), "4");
  // No booking date: empty; cancelled: empty room; unconfirmed keeps the grid's colour.
  EXPECT_EQ(text("CANC", "Κράτηση"), "");
  EXPECT_EQ(text("CANC", "Δωμ"), "");
  EXPECT_EQ(text("UNC", "Δωμ"), "99");
  // Checks the raw variant for validity: no colour at all is returned here, which leaves the view
  // to use its own. The state column of the same row does have a colour, as the loop below shows.
  EXPECT_FALSE(model.index(rowOf(model, "UNC"), column("Δωμ")).data(Qt::ForegroundRole).isValid());
  struct State {
    const char* number;
    const char* text;
    TColor code;
  };
  // The rows have status 0, 2, 4 and 6 in this order. The trailing blanks belong to the expected
  // texts.
  for (const State& s : {State{"ALLOC", "Alloc  ", Allocated}, State{"MOVED", "ChkIn  ", CheckedIn},
                         State{"CANC", "Canceled  ", Canceled}, State{"UNC", "Unconfirm ", Unconfirmed}}) {
    SCOPED_TRACE(s.number);
    EXPECT_EQ(text(s.number, "Κατάστ"), s.text);
    EXPECT_EQ(color(s.number, "Κατάστ"), Rgb(s.code));
  }
  EXPECT_EQ(color("ALLOC", "Δωμ"), Rgb(Allocated));
  EXPECT_EQ(color("MOVED", "Δωμ"), Rgb(CheckedIn));
  // Hotels: the mark in each hotel's colour, nothing for another hotel id.
  EXPECT_EQ(text("ALLOC", "Ξεν"), "■   ");
  EXPECT_EQ(color("ALLOC", "Ξεν"), Rgb(Hotel1Color));
  EXPECT_EQ(color("CANC", "Ξεν"), Rgb(Hotel2Color));
  EXPECT_EQ(text("UNC", "Ξεν"), "");
  // Titles: maroon where the list sorts by them.
  EXPECT_EQ(model.headerData(column("Όνομα"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0, 0));
  // A column also knows its query field, which is what a click on its title passes on for sorting.
  EXPECT_EQ(model.columnField(column("Πράκτορας")), "display_name");
}

// ---------------------------------------------------------------------------------------------
// Reports
// ---------------------------------------------------------------------------------------------
class ListReports : public ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    // The list needs the connection, which is ready only after the base SetUp, so it is held by
    // pointer and not as a plain member.
    listPtr_ = std::make_unique<TBookingsList>(*db);
  }
  void TearDown() override {
    // The list was built over *db, so it goes before the base fixture is torn down.
    listPtr_.reset();
    ListFixture::TearDown();
  }
  PinnedNumbers pinned_;
  // Sets the year before applying the view, because the view binds it, then copies the query's
  // rows into plain bookings for the report functions.
  QList<TBooking> rowsOf(int view) {
    list().ViewYear = 2026;
    list().ApplyView(view);
    return ListBookings(list().qryBookings);
  }
  std::unique_ptr<TBookingsList> listPtr_;
  TBookingsList& list() { return *listPtr_; }
};

TEST_F(ListReports, CostingAndRemainsSplitByStateGroups) {
  // The deposit of 2000 exceeds the net of 900. The remains report therefore counts 900 here, and
  // 1000 for the group together with the 100 of OUT.
  add({.number = "IN", .status = 2, .room = "101", .total = "1000", .commission = "100", .deposit = "2000"});
  add({.number = "OUT", .status = 3, .room = "102", .total = "234.56", .commission = "0", .deposit = "100"});
  add({.number = "BOOK", .status = 0, .room = "201", .total = "500", .commission = "50", .deposit = "20"});
  add({.number = "CANC", .status = 4, .total = "999", .commission = "9"});
  add({.number = "UNC", .status = 6, .total = "777"});
  list().ViewYear = 2026;
  list().ApplyFilter(FilterCondition([] {
    TBookingsFilter f;
    // With every state box off, the filter has no state condition, so the cancelled and
    // unconfirmed bookings are fetched too and the reports themselves must leave them out.
    f.states = {};
    return f;
  }()));
  const QList<TBooking> rows = ListBookings(list().qryBookings);
  ASSERT_EQ(rows.size(), 5);
  // Collecting the bookings leaves the query on its first row.
  EXPECT_EQ(list().qryBookings.row(), 0);
  // First group: 1000 + 234.56 = 1234.56, less 100 commission. Second group: 500 - 50 = 450. The
  // totals add just these two groups, so the 999 of CANC and the 777 of UNC appear nowhere.
  EXPECT_EQ(BookingsCostingText(rows),
            "Checked In - Out - No Show\r\n"
            "Μικτά                 :       1.234,56 €\r\n"
            "Προμήθεια        :         100,00 €\r\n"
            "Καθαρό              :       1.134,56 €\r\n\n"
            "Allocated - Unallocated\r\n"
            "Μικτά                 :         500,00 €\r\n"
            "Προμήθεια        :          50,00 €\r\n"
            "Υπόλοιπο          :         450,00 €\r\n\n"
            "Σύνολα\r\n"
            "Μικτά                 :       1.734,56 €\r\n"
            "Προμήθεια        :         150,00 €\r\n"
            "Καθαρό              :       1.584,56 €");
  // Paid more than its net: only the net counts as paid.
  EXPECT_EQ(PaymentRemainsText(rows),
            "Checked In - Out - No Show\r\n"
            "Κρατήσεις          :       1.134,56 €\r\n"
            "Πληρωμές         :       1.000,00 €\r\n"
            "Υπόλοιπο           :         134,56 €\r\n\n"
            "Allocated - Unallocated\r\n"
            "Κρατήσεις          :         450,00 €\r\n"
            "Πληρωμές         :          20,00 €\r\n"
            "Υπόλοιπο           :         430,00 €\r\n\n"
            "Σύνολα\r\n"
            "Κρατήσεις          :       1.584,56 €\r\n"
            "Πληρωμές         :       1.020,00 €\r\n"
            "Υπόλοιπο           :         564,56 €");
}

TEST_F(ListReports, CancelledOnlyListGivesZeroGroupsButItsTotals) {
  add({.number = "C1", .status = 4, .total = "100", .commission = "10"});
  const QList<TBooking> rows = rowsOf(bvCanceled);
  EXPECT_TRUE(BookingsCostingText(rows).contains("Μικτά                 :           0,00 €\r\n"));
  EXPECT_FALSE(BookingsCostingText(rows).contains("100,00"));
  // The list totals do not look at the state, so the cancelled booking counts. With nothing to pay
  // back, the commission comes off once: 100 - 10 = 90.
  EXPECT_EQ(ListTotalsText(rows),
            "Κρατήσεις    :        100,00 €\n"
            "Καθαρό        :         90,00 €\n\n"
            "Προμήθεια   :         10,00 €\n"
            "Πληρωτέα   :          0,00 €\n");
}

TEST_F(ListReports, TotalsTakeTheCommissionTwiceWhenItIsAlsoPaid) {
  add({.number = "P", .status = 0, .room = "101", .total = "1000", .commission = "100", .toPay = "30"});
  // 1000 - 2 x 100 + 30
  EXPECT_TRUE(ListTotalsText(rowsOf(bvAll)).contains("Καθαρό        :        830,00 €\n\n"));
}

TEST_F(ListReports, RoomsByPersonsAndDistinctNumbers) {
  add({.number = "G1", .room = "101", .pax = 1});
  add({.number = "G1", .room = "102", .pax = 2, .inf = 1});
  add({.number = "G2", .room = "201", .pax = 4, .inf = 2});  // six persons: no counter
  add({.number = "G1", .room = "202", .pax = 3});
  const QList<TBooking> rows = rowsOf(bvAll);
  // Persons are pax plus inf: 1, 2 + 1 = 3, 4 + 2 = 6 and 3. The total of 3 counts the rooms in
  // the five counters, so the room with six persons is not in it.
  EXPECT_EQ(RoomsByPersonsText(rows), "1 Άτομο : 1\r2 Άτομα : 0\r3 Άτομα : 2\r4 Άτομα : 0\r5 Άτομα : 0\rΣύνολο   : 3");
  // In booking-number order the count is the number of distinct numbers; in another order a
  // number met again after another counts again.
  list().ApplySort(bsBookingNumber);
  EXPECT_EQ(DistinctBookingsText(ListBookings(list().qryBookings)), "Μοναδικές κρατήσεις :  :  2");
  list().ApplySort(bsRoom);
  // Rooms 101, 102, 201, 202 give the numbers G1, G1, G2, G1, which is three runs.
  EXPECT_EQ(DistinctBookingsText(ListBookings(list().qryBookings)), "Μοναδικές κρατήσεις :  :  3");
}

TEST_F(ListReports, GroupTotalsAndGuestsInHouse) {
  add({.number = "GR", .status = 2, .room = "101", .pax = 2, .inf = 1, .total = "300", .tax = "6", .deposit = "100"});
  add({.number = "GR", .status = 0, .room = "102", .total = "200", .tax = "4", .payoff1 = "50"});
  add({.number = "GR", .status = 4, .total = "999"});               // cancelled: left out
  add({.number = "GR", .status = 0, .touroper = 2, .total = "1"});  // another operator's
  add({.number = "X", .status = 2, .room = "201", .pax = 3});
  // Only the first two rows count: 300 + 200 = 500, tax 6 + 4 = 10, paid 100 + 50 = 150, so 510 -
  // 150 = 360 remains.
  EXPECT_EQ(GroupTotalsText(*db, 1, "GR"),
            "Χρέωση                   :         500,00 €\r\n"
            "Περ. Τέλος               :          10,00 €\r\n"
            "Σύνολο                     :         510,00 €\r\n"
            "Προκαταβολή         :         150,00 €\r\n"
            "Υπόλοιπο                 :         360,00 €");
  // Only checked-in bookings count, across groups: 2 + 1 from GR and 3 from X. The allocated GR
  // row adds nobody.
  EXPECT_EQ(GuestsInHouseText(*db), "Αριθμός πελατών : 6");
  // With no bookings left the report must still print 0.
  exec("DELETE FROM bookings");
  EXPECT_EQ(GuestsInHouseText(*db), "Αριθμός πελατών : 0");
}

TEST_F(ListReports, BalancePrintoutOfTheGroupAsPdf) {
  add({.number = "BAL", .status = 0, .room = "102", .name = "ΝΙΚΟΛΑΟΥ", .total = "300", .tax = "6", .deposit = "100"});
  add({.number = "BAL", .status = 2, .room = "101", .name = "ΠΑΠΑΣ", .total = "200", .tax = "4"});
  add({.number = "BAL", .status = 4, .room = "", .total = "999"});
  // Here the group is found by number alone, and the cancelled row with its 999 is left out.
  const TGroupBalance g = GroupBalance(*db, "BAL");
  ASSERT_TRUE(g.Found);
  EXPECT_EQ(g.Last.room_number, "102");  // the last room of the group
  EXPECT_EQ(g.Charge, Money::fromString("500"));
  // The charge excludes the tax but the remainder includes it: 500 + 6 + 4 - 100 = 410.
  EXPECT_EQ(g.Remain, Money::fromString("410"));
  EXPECT_FALSE(GroupBalance(*db, "NONE").Found);

  // The directory and the PDF in it are deleted when this object goes out of scope, so the text is
  // read within the test.
  QTemporaryDir dir;
  const TPrinterSettings saved = PrinterSettings();
  TPrinterSettings s;
  s.pdfPrinterName = "PDF";
  s.pdfFolder = dir.path();
  SetPrinterSettings(s);
  // The printer object is shared by the whole process, so its selection is cleared before printing
  // and again afterwards.
  TPrinterObject::instance().clearSelection();
  const bool printed = PrintBalance(true, g.Last, g.Charge, g.Remain);
  // Restored before the assertion, because a failed ASSERT leaves the test at once and would skip
  // it.
  SetPrinterSettings(saved);
  TPrinterObject::instance().clearSelection();
  ASSERT_TRUE(printed);
  QProcess p;
  // The "-" sends the text to standard output. Without pdftotext on the machine the output is
  // empty and the checks below fail.
  p.start("pdftotext", {"-layout", TPrinterObject::pdfFileFor(dir.path(), "Balance"), "-"});
  p.waitForFinished(60000);
  // Runs of blanks and line breaks become one blank, so the checks do not depend on the page's
  // column spacing.
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  EXPECT_TRUE(text.contains("Booking number : BAL")) << text.toStdString();
  EXPECT_TRUE(text.contains("Lead name : ΝΙΚΟΛΑΟΥ")) << text.toStdString();
  EXPECT_TRUE(text.contains("Booking charge : 500,00 €")) << text.toStdString();
  EXPECT_TRUE(text.contains("Remain : 410,00 €")) << text.toStdString();
}

}  // namespace
