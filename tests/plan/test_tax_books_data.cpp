// The tax e-books data of a booking number on the real server: its rooms grouped by price, the
// text put on the clipboard and the values handed to the net values window, driven from the
// bookings list's entries; and the list's day balance entry.
#include "ListFixture.h"

#include "accounting/frmLogisticsDayBalance.h"
#include "accounting/frmLogisticsMyData.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "plan/BookingsList.h"
#include "plan/TaxBooksGroups.h"
#include "plan/frmBookingsView.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
Money M(const char* s) { return Money::fromString(QString::fromLatin1(s)); }

// Both %1 marks take the year through a single arg(year), since QString::arg replaces each
// occurrence of the lowest-numbered mark. The lines are joined by \r\n and the last one has no
// line end, so the tests can check the room count with endsWith.
const char* const FourRoomsText =
    "Αριθμός κράτησης : M1\r\n"
    "Ο φόρος διαμονής αφορά τις ημερομηνίες\r\n"
    "Άφιξη : 10/07/%1    Αναχώρηση : 14/07/%1\r\n"
    "Όνομα πελάτη : ΠΑΠΑΔΟΠΟΥΛΟΣ\r\n"
    "Αρ. Δωματίων : 4";
}  // namespace

// SetUp stores bookings M1, F5, C4 and U6 on the real server. The tests then either call
// PrepareTaxBooksData directly through prepare, or select a row in a TfrmBookingsView and trigger
// its actions, with a modal handler answering the dialogs. Number format, modal handler and
// scripted messages are shared by the whole process, so they are set or reset around each test.
class TaxBooksData : public ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    ScriptedDialogs::instance().reset();
    // Kept before the separator is changed, because TearDown writes this copy back. The point is
    // needed for expected texts such as "132.74".
    savedNumbers = NumberFormatSettings;
    NumberFormatSettings.DecimalSeparator = u'.';
    year = DefaultViewYear(Today());
    // Four nights, the divisor behind the nightly prices that the tests expect.
    const QDate arrival(year, 7, 10), departure(year, 7, 14);
    // M1: three rooms at 650 - 60 + 10 = 600 (half board) and one at 400 (bed and breakfast);
    // the stay tax is no part of the price. A cancelled room of the number is left out.
    for (const char* room : {"101", "102", "99"})
      add({.number = "M1",
           .status = 2,
           .room = room,
           .arrival = arrival,
           .departure = departure,
           .name = "ΠΑΠΑΔΟΠΟΥΛΟΣ",
           .food = "HB",
           .total = "650",
           .commission = "60",
           .toPay = "10",
           .tax = "12"});
    // No commission and nothing to pay, so the price is the total itself, 400, and forms the
    // second group.
    add({.number = "M1",
         .status = 0,
         .room = "201",
         .arrival = arrival,
         .departure = departure,
         .name = "ΠΑΠΑΔΟΠΟΥΛΟΣ",
         .food = "BB",
         .total = "400",
         .tax = "12"});
    // If this room were counted, M1 would have five rooms and a third price of 999, and the tests
    // of M1 would fail.
    add({.number = "M1",
         .status = 4,
         .room = "202",
         .arrival = arrival,
         .departure = departure,
         .name = "ΠΑΠΑΔΟΠΟΥΛΟΣ",
         .food = "BB",
         .total = "999"});
    // F5: five prices.
    for (const char* total : {"100", "200", "300", "400", "500"})
      add({.number = "F5",
           .status = 3,
           .arrival = arrival,
           .departure = departure.addDays(-2),
           .name = "ΠΕΝΤΕ",
           .food = "BB",
           .total = total});
    add({.number = "C4",
         .status = 4,
         .room = "202",
         .arrival = arrival,
         .departure = departure,
         .name = "ΑΚΥΡΗ",
         .total = "100"});
    add({.number = "U6",
         .status = 6,
         .room = "202",
         .arrival = arrival,
         .departure = departure,
         .name = "ΑΝΕΠΙΒ",
         .total = "100"});
  }
  void TearDown() override {
    // The handlers set by the tests capture local variables by reference, so none may stay
    // installed once its test has ended.
    SetModalHandler({});
    NumberFormatSettings = savedNumbers;
    ListFixture::TearDown();
  }
  // The dates and the name are the same for whatever number is asked, so only the rooms found
  // depend on the number.
  TTaxBooksData prepare(const char* number) {
    return PrepareTaxBooksData(*db, number, QDate(year, 7, 10), QDate(year, 7, 14), "ΠΑΠΑΔΟΠΟΥΛΟΣ");
  }
  // The list of the year with the grid on the first row of the number.
  void selectInList(TfrmBookingsView& w, const QString& number, int view = bvAll) {
    // The view is set before the search because it decides which rows the model holds. FAIL leaves
    // only this helper: the calling test is marked failed but runs on.
    w.show();
    w.SetViewCriteria(view);
    auto* grid = w.findChild<QTableView*>("dbgrdBookings");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
      if (grid->model()->index(r, 0).data().toString() == number) {
        grid->selectRow(r);
        return;
      }
    FAIL() << "no row of " << number.toStdString();
  }
  int year = 0;
  TNumberFormatSettings savedNumbers;
};

TEST_F(TaxBooksData, ThreeRoomsAtOnePriceAndOneAtAnother) {
  const TTaxBooksData d = prepare("M1");
  EXPECT_EQ(d.input.Days, 4);
  EXPECT_EQ(d.input.BookingData, QString::fromUtf8(FourRoomsText).arg(year));
  EXPECT_EQ(d.input.RoomCounts, (std::array<int, 4>{3, 1, 0, 0}));
  EXPECT_EQ(d.input.GrossPrices[0], M("600"));
  EXPECT_EQ(d.input.GrossPrices[1], M("400"));
  EXPECT_EQ(d.input.Boards[0], "HB");
  EXPECT_EQ(d.input.Boards[1], "BB");
  EXPECT_EQ(d.beyond, 0);
  EXPECT_FALSE(d.tooManyPrices);
}

// The stay of two nights last year joins the group of 600, giving 4 + 1 = 5 rooms. Prices are
// compared for the whole stay, and the dates passed to prepare do not narrow the rooms.
TEST_F(TaxBooksData, TheSameNumberInAnotherYearCountsToo) {
  add({.number = "M1",
       .status = 3,
       .room = "101",
       .arrival = QDate(year - 1, 7, 10),
       .departure = QDate(year - 1, 7, 12),
       .food = "HB",
       .total = "600"});
  const TTaxBooksData d = prepare("M1");
  EXPECT_EQ(d.input.RoomCounts, (std::array<int, 4>{4, 1, 0, 0}));
  EXPECT_TRUE(d.input.BookingData.endsWith("Αρ. Δωματίων : 5"));
}

TEST_F(TaxBooksData, MoreThanAHundredRoomsKeepAHundred) {
  // i runs from 0 to 101: 101 rooms at 50, then one at 70. Keeping simply the first hundred would
  // give counts of 100 and 0, so the different last price shows which room holds the final place.
  for (int i = 0; i < 102; ++i) add({.number = "BIG", .status = 0, .total = i < 101 ? "50" : "70"});
  const TTaxBooksData d = prepare("BIG");
  EXPECT_EQ(d.beyond, 2);
  EXPECT_TRUE(d.input.BookingData.endsWith("Αρ. Δωματίων : 100"));
  // The last room read takes the hundredth place.
  EXPECT_EQ(d.input.RoomCounts, (std::array<int, 4>{99, 1, 0, 0}));
  EXPECT_EQ(d.input.GrossPrices[1], M("70"));
}

TEST_F(TaxBooksData, TheListsEntryPutsTheTextOnTheClipboardAndShowsTheValues) {
  // Emptied first, so that the text found later can only come from the entry.
  QGuiApplication::clipboard()->clear();
  const int savedVat = VATRooms;
  VATRooms = 13;
  TfrmBookingsView w(*db);
  selectInList(w, "M1");
  QStringList nets;
  int shown = 0;
  // Runs in place of the user whenever a modal dialog opens. Only the net values window is counted
  // and read; any other dialog is just rejected.
  SetModalHandler([&](QDialog& d) {
    auto* my = qobject_cast<TfrmLogisticsMyData*>(&d);
    if (!my) return int(QDialog::Rejected);
    ++shown;
    my->show();
    for (QLineEdit* e : my->edNetPrice) nets << e->text();
    my->grab().save("/tmp/lumarin-mydata-from-list.png");
    my->hide();
    return int(QDialog::Rejected);
  });
  w.Action("mnMyData")->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(FourRoomsText).arg(year));
  VATRooms = savedVat;
  // 600 / 4 = 150 a night: 132.74 (VAT 17.26); 400 / 4 = 100: 88.50 (VAT 11.50).
  EXPECT_EQ(nets, QStringList({"132.74", "88.50", "", ""}));
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  w.Action("popMyData")->trigger();
  EXPECT_EQ(shown, 2);
}

TEST_F(TaxBooksData, FivePricesSayItOnceAndFillFourLines) {
  TfrmBookingsView w(*db);
  selectInList(w, "F5");
  // Starts at zeros, so a window that never opened fails the comparison with four ones.
  std::array<int, 4> counts{};
  SetModalHandler([&](QDialog& d) {
    if (auto* my = qobject_cast<TfrmLogisticsMyData*>(&d)) {
      my->show();
      for (size_t i = 0; i < 4; ++i) counts[i] = my->edRooms[i]->text().toInt();
      my->hide();
    }
    return int(QDialog::Rejected);
  });
  w.Action("mnMyData")->trigger();
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{"Υπάρχουν πάνω από 4 διαφορετικές τιμές!"});
  EXPECT_EQ(counts, (std::array<int, 4>{1, 1, 1, 1}));
  // The fifth price gets no line in the window, yet its room still counts in the text.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("Αρ. Δωματίων : 5"));
}

TEST_F(TaxBooksData, ACancelledOrUnconfirmedRowDoesNothing) {
  for (const auto& [number, view] : {std::pair{"C4", bvCanceled}, std::pair{"U6", bvUnconfirmed}}) {
    SCOPED_TRACE(number);
    // A known text rather than an empty clipboard, so that both clearing and overwriting it would
    // be noticed.
    QGuiApplication::clipboard()->setText("πριν");
    TfrmBookingsView w(*db);
    selectInList(w, number, view);
    int shown = 0;
    SetModalHandler([&](QDialog&) {
      ++shown;
      return int(QDialog::Rejected);
    });
    w.Action("mnMyData")->trigger();
    w.Action("popMyData")->trigger();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "πριν");
    EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  }
}

TEST_F(TaxBooksData, TheDayBalanceEntryHandsTheDepartureDayOfTheQuickButton) {
  const QDate today = Today();
  add({.number = "D1",
       .status = 2,
       .room = "101",
       .arrival = today.addDays(-2),
       .departure = today,
       .name = "ΦΕΥΓΕΙ",
       .total = "250"});
  TfrmBookingsView w(*db);
  w.show();
  // Narrows the list to departures of today before the balance entry reads its criteria.
  w.findChild<QPushButton*>("btTodayDepartures")->click();
  w.Action("mnLogisticsBalanceCalc")->trigger();
  // Looked up as a child of the list after trigger has returned, so the balance window stays open
  // beside the list rather than blocking it.
  auto* balance = w.findChild<TfrmLogisticsDayBalance*>();
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->BookingsWhere, DateToStr(today));
  // The balance receives the very SQL the list is showing, and its day total of 250 comes from
  // booking D1.
  EXPECT_EQ(balance->BookingsSQL, w.List().qryBookings.sql());
  EXPECT_TRUE(balance->isVisible());
  EXPECT_EQ(balance->Day().DayTotal, M("250"));
  balance->close();
}
