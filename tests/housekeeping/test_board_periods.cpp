// Board periods sold during a stay: the days a period may cover, its prices from the board
// price sets, the dialog's save and the periods window on the real server.
#include "common/Params.h"
#include "housekeeping/BoardPeriods.h"
#include "housekeeping/OpenBookingsFoodNew.h"
#include "housekeeping/frmBoardView.h"
#include "housekeeping/frmBookingsFoodNew.h"
#include "kit/WidgetMoneyEdit.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TypeKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <optional>

TEST(BoardDays, PeriodsStayWithinTheStay) {
  struct Case {
    const char* what;
    QDate arrival, departure, picked;
    TBoardDays days;
  };
  const QDate a(2026, 7, 1), d(2026, 7, 8);  // 7 nights
  const Case cases[] = {
      {"before the arrival: the whole stay", a, d, QDate(2026, 6, 28), {a, 7, 7}},
      {"within the stay: up to the departure", a, d, QDate(2026, 7, 3), {QDate(2026, 7, 3), 5, 5}},
      {"the last night", a, d, QDate(2026, 7, 7), {QDate(2026, 7, 7), 1, 1}},
      {"the departure day: two days before it, one day", a, d, d, {QDate(2026, 7, 6), 1, 2}},
      {"after the departure: the same", a, d, QDate(2026, 7, 20), {QDate(2026, 7, 6), 1, 2}},
      {"one night over a month end, departure day picked",
       QDate(2026, 7, 31),
       QDate(2026, 8, 1),
       QDate(2026, 8, 1),
       {QDate(2026, 7, 31), 1, 1}},
      {"one night, a day before the arrival",
       QDate(2026, 12, 31),
       QDate(2027, 1, 1),
       QDate(2026, 12, 30),
       {QDate(2026, 12, 31), 1, 1}},
      {"two nights, departure day picked",
       QDate(2026, 2, 27),
       QDate(2026, 3, 1),
       QDate(2026, 3, 1),
       {QDate(2026, 2, 27), 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardDaysFrom(c.arrival, c.departure, c.picked), c.days) << c.what;
  EXPECT_EQ(BoardDaysOfStay(a, d), (TBoardDays{a, 7, 7}));
  EXPECT_EQ(BoardDaysOfStay(a, a), (TBoardDays{a, 1, 1})) << "a day use still serves one day";
}

TEST(BoardPrices, DayChargeAndTotal) {
  const Money adult = Money::fromString("20.00"), child = Money::fromString("10.00");
  EXPECT_EQ(BoardDayCharge(2, 1, adult, child), Money::fromString("50.00"));
  EXPECT_EQ(BoardTotal(Money::fromString("50.00"), 7), Money::fromString("350.00"));
  EXPECT_EQ(BoardDayCharge(1, 0, Money::fromString("12.345"), child), Money::fromString("12.345"));
  EXPECT_FALSE(BoardDayPrices(1, 0));
  EXPECT_FALSE(BoardDayPrices(1, 5));
  EXPECT_FALSE(BoardDayPrices(0, 1));
}

namespace {
class KeptBoardPrices {
public:
  KeptBoardPrices() : adult_(FoodPriceAdult), child_(FoodPriceChild), names_(FoodSetNames), default_(DefaultFoodSet) {}
  ~KeptBoardPrices() {
    FoodPriceAdult = adult_;
    FoodPriceChild = child_;
    FoodSetNames = names_;
    DefaultFoodSet = default_;
  }

private:
  TFoodPrices adult_, child_;
  OneBased<QString, FoodSetCount> names_;
  int default_;
};

class BoardPeriods : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    for (int s = 1; s <= FoodSetCount; ++s) {
      FoodSetNames[s] = QString("Σετ %1").arg(s);
      for (int b = 1; b <= FoodBoardCount; ++b) {
        FoodPriceAdult[b][s] = Money::fromInt(10 * b + s);
        FoodPriceChild[b][s] = Money::fromInt(b + s);
      }
    }
    FoodPriceAdult[1][2] = Money::fromString("20.00");  // BB of the default set
    FoodPriceChild[1][2] = Money::fromString("10.00");
    DefaultFoodSet = 2;
    exec(
        "INSERT INTO bookings (booking_id, booking_number, room_number, arrival, departure, booking_status, pax, inf) "
        "VALUES (1, 'B-100', '12', '2026-07-01', '2026-07-08', 2, 2, 1), "
        "(2, 'B-200', '7', '2026-01-31', '2026-02-01', 2, 1, 0), "
        "(3, 'B-300', '9', '2026-07-01', '2026-07-08', 0, 2, 0)");
  }
  TBoardPeriodBooking sevenNights() { return {1, "B-100", "12", QDate(2026, 7, 1), QDate(2026, 7, 8), 2, 1}; }
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
  KeptBoardPrices kept_;
};

TEST_F(BoardPeriods, SevenNightsOpenOnBreakfastOfTheDefaultSetAndSave) {
  TfrmBookingsFoodNew d(*db);
  d.SetData(sevenNights());
  d.show();
  EXPECT_EQ(d.lbBookingNumber->text(), "B-100");
  EXPECT_EQ(d.lbRoomTypeName->text(), "12");
  EXPECT_EQ(d.cbxFood->currentText(), "BB");
  EXPECT_EQ(d.cbxFood->count(), 9);
  EXPECT_EQ(d.cbxFoodSet->currentText(), "Σετ 2");
  EXPECT_EQ(d.dtpFromDate->date(), QDate(2026, 7, 1));
  EXPECT_EQ(d.edDays->value(), 7);
  EXPECT_EQ(d.edDays->maximum(), 7);
  EXPECT_EQ(d.edPax->value(), 2);
  EXPECT_EQ(d.edInf->value(), 1);
  EXPECT_EQ(d.edFoodDayCharge->value(), Money::fromString("50.00"));
  EXPECT_EQ(d.edFoodTotal->text(), "350.00");
  d.btOK->click();
  EXPECT_TRUE(d.Changed);
  EXPECT_EQ(QueryRows(*db, "SELECT booking_id, from_date, to_date, food_type, pax, inf, day_charge FROM board"),
            QStringList{"1|2026-07-01|2026-07-08|BB|2|1|50.0000"});
}

TEST_F(BoardPeriods, ASetChosenPricesTheNextBoardAndTypedPricesCount) {
  TfrmBookingsFoodNew d(*db);
  d.SetData(sevenNights());
  d.show();
  d.cbxFoodSet->setCurrentIndex(2);
  d.SetBoardPrices(d.cbxFoodSet->currentIndex() + 1);
  d.cbxFood->setCurrentIndex(2);  // FB
  d.SetBoardPrices(d.cbxFoodSet->currentIndex() + 1);
  EXPECT_EQ(d.edFoodAdult->value(), Money::fromInt(33));
  EXPECT_EQ(d.edFoodChild->value(), Money::fromInt(6));
  EXPECT_EQ(d.edFoodDayCharge->value(), Money::fromInt(72));
  // A day charge typed by hand is what is stored.
  d.edFoodDayCharge->setText("40");
  d.edFoodDayChargeChange();
  EXPECT_EQ(d.edFoodTotal->text(), "280.00");
  d.edDays->setValue(3);
  d.dtpFromDate->setDate(QDate(2026, 7, 8));  // the departure day
  EXPECT_EQ(d.dtpFromDate->date(), QDate(2026, 7, 6));
  EXPECT_EQ(d.edDays->value(), 1);
  EXPECT_EQ(d.edDays->maximum(), 2);
  d.edFoodDayCharge->setText("40");
  d.btOK->click();
  EXPECT_EQ(QueryRows(*db, "SELECT from_date, to_date, food_type, day_charge FROM board"),
            QStringList{"2026-07-06|2026-07-07|FB|40.0000"});
}

TEST_F(BoardPeriods, OneNightOverAMonthEndGetsOneValidDay) {
  TfrmBookingsFoodNew d(*db);
  d.SetData({2, "B-200", "7", QDate(2026, 1, 31), QDate(2026, 2, 1), 1, 0});
  d.show();
  d.dtpFromDate->setDate(QDate(2026, 2, 1));
  EXPECT_EQ(d.dtpFromDate->date(), QDate(2026, 1, 31));
  EXPECT_EQ(d.edDays->value(), 1);
  d.btOK->click();
  EXPECT_EQ(QueryRows(*db, "SELECT from_date, to_date FROM board"), QStringList{"2026-01-31|2026-02-01"});
}

// A first day typed at the keyboard into a stay of 25 June to 5 July is read once typed whole:
// the day of "02/07" typed first (2 June, before the arrival) does not move the field to the
// arrival before the month comes, and a day typed digit by digit is the day typed.
TEST_F(BoardPeriods, AFirstDayTypedAtTheKeyboardIsTheDayStored) {
  exec(
      "INSERT INTO bookings (booking_id, booking_number, room_number, arrival, departure, booking_status, pax, inf) "
      "VALUES (4, 'B-400', '14', '2026-06-25', '2026-07-05', 2, 2, 0)");
  struct Case {
    const char* keys;
    QDate from;
    int days;
  };
  const Case cases[] = {
      {"02/07{Tab}", QDate(2026, 7, 2), 3},
      {"{Ctrl+A}01/07/26{Tab}", QDate(2026, 7, 1), 4},
      {"28{Enter}", QDate(2026, 6, 28), 7},  // Enter saves through the window's default button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    exec("DELETE FROM board");
    TfrmBookingsFoodNew d(*db);
    d.SetData({4, "B-400", "14", QDate(2026, 6, 25), QDate(2026, 7, 5), 2, 0});
    d.show();
    EnterByTab(d.dtpFromDate);
    TypeKeys(d.dtpFromDate, c.keys);
    EXPECT_EQ(d.dtpFromDate->date(), c.from);
    EXPECT_EQ(d.edDays->value(), c.days);
    if (!d.Changed) d.btOK->click();
    const QString row = c.from.toString(Qt::ISODate) + "|2026-07-05";
    EXPECT_EQ(QueryRows(*db, "SELECT from_date, to_date FROM board"), QStringList{row});
  }
}

TEST_F(BoardPeriods, ADayChargeThatIsNoAmountIsRefused) {
  TfrmBookingsFoodNew d(*db);
  d.SetData(sevenNights());
  d.show();
  const QString total = d.edFoodTotal->text();
  d.edFoodDayCharge->setText("πενήντα");
  d.edFoodDayChargeChange();
  EXPECT_EQ(d.edFoodTotal->text(), total);  // with the day charge the box held before
  d.btOK->click();
  EXPECT_FALSE(d.Changed);
  EXPECT_EQ(dialogs().messages.size(), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM board"), 0);
}

TEST_F(BoardPeriods, OnlyABookingInHouseGetsBoard) {
  int shown = 0;
  SetModalHandler([&](QDialog& d) {
    ++shown;
    d.show();
    d.reject();
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(OpenBookingsFoodNewOfBooking(nullptr, *db, 3));
  EXPECT_FALSE(OpenBookingsFoodNewOfBooking(nullptr, *db, 99));
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(OpenBookingsFoodNewOfBooking(nullptr, *db, 1));
  EXPECT_EQ(shown, 1);
  SetModalHandler({});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM board"), 0);
}

class BoardView : public BoardPeriods {
protected:
  void SetUp() override {
    // The ended period of this year lies on 1-2 January: early in January the tests stand on the
    // tenth.
    const QDate tenth(Today().year(), 1, 10);
    if (Today() < tenth) pin_.emplace(QDateTime(tenth, Now().time()), TClockMotion::Runs);
    BoardPeriods::SetUp();
    const QDate today = Today();
    const QString lastYear = QString::number(today.year() - 1);
    // One running today that started last year, one of this year, one of this year ended.
    exec(QString("INSERT INTO board (food_id, booking_id, from_date, to_date, food_type, pax, inf, day_charge) VALUES "
                 "(1, 1, '%1-12-30', DATE_ADD(CURDATE(), INTERVAL 2 DAY), 'HB', 2, 0, 40), "
                 "(2, 2, '%2', DATE_ADD('%2', INTERVAL 3 DAY), 'BB', 1, 2, 12.5), "
                 "(3, 1, '%3', '%4', 'FB', 2, 1, 55)")
             .arg(lastYear, today.toString(Qt::ISODate), QDate(today.year(), 1, 1).toString(Qt::ISODate),
                  QDate(today.year(), 1, 2).toString(Qt::ISODate)));
  }
  QString grid(const TfrmBoardView& w, int row, int column) {
    return w.DBGrid1->model()->index(row, column).data().toString();
  }
  std::optional<TClockPin> pin_;
};

TEST_F(BoardView, YearListRunningTodayAndBlankChildren) {
  TfrmBoardView w(*db);
  w.show();
  EXPECT_EQ(w.edYear->value(), Today().year());
  ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(grid(w, 0, 0), "B-100");
  EXPECT_EQ(grid(w, 0, 4), "1");
  EXPECT_EQ(grid(w, 0, 7), "1");
  EXPECT_EQ(grid(w, 0, 9), "55.00");
  EXPECT_EQ(grid(w, 1, 1), "7");
  EXPECT_EQ(grid(w, 1, 7), "2");
  EXPECT_EQ(grid(w, 1, 9), "37.50");
  w.mnBoardViewCheckedIn->trigger();
  ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(grid(w, 0, 5), "HB");
  EXPECT_EQ(grid(w, 0, 7), " ");  // no children
  w.edYear->setValue(Today().year() - 1);
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
  EXPECT_EQ(w.dbcbRooms->count(), 2);
  EXPECT_EQ(w.dbcbRooms->itemText(0), "7");
}

// The year box reads a point only as the thousands point of a year ("2.025"): "1.5" or "20.99"
// is no year, told quoting it, and the year and its list are kept; the list never shows 2099.
TEST_F(BoardView, AYearWithAPointOutOfPlaceIsToldAndTheYearKept) {
  TfrmBoardView w(*db);
  w.show();
  QApplication::setActiveWindow(&w);
  const int year = Today().year();
  for (const QString& typed : {QStringLiteral("1.5"), QStringLiteral("20.99")}) {
    SCOPED_TRACE(typed.toStdString());
    dialogs().messages.clear();
    EnterByTab(w.edYear);
    TypeKeys(w.edYear, QStringLiteral("{Ctrl+A}") + typed);
    EXPECT_EQ(w.edYear->value(), year) << "heard while typed";
    TypeKeys(w.edYear, QStringLiteral("{Tab}"));
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].startsWith(QStringLiteral("Το «%1» που γράφτηκε").arg(typed)))
        << dialogs().messages[0].toStdString();
    EXPECT_EQ(w.edYear->value(), year);
    EXPECT_EQ(w.edYear->text(), QString::number(year));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
  }
  dialogs().messages.clear();
  EnterByTab(w.edYear);
  TypeKeys(w.edYear,
           QStringLiteral("{Ctrl+A}%1.%2{Tab}").arg((year - 1) / 1000).arg((year - 1) % 1000, 3, 10, QChar(u'0')));
  EXPECT_EQ(dialogs().messages, QStringList());
  EXPECT_EQ(w.edYear->value(), year - 1);
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);
}

TEST_F(BoardView, DeletionsAskAndMarkTheWindowChanged) {
  TfrmBoardView w(*db);
  w.show();
  w.DBGrid1->selectRow(0);
  dialogs().answers.enqueue(TMsgButton::No);
  w.mnBoardDeleteBoard->trigger();
  EXPECT_FALSE(w.Changed);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM board"), 3);
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.mnBoardDeleteBoard->trigger();
  EXPECT_TRUE(w.Changed);
  EXPECT_EQ(QueryRows(*db, "SELECT food_id FROM board ORDER BY food_id"), (QStringList{"1", "2"}));
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.mnBoardDeleteAllBoards->trigger();
  EXPECT_EQ(dialogs().titles.last(), "Εκκαθάριση αρχείου διατροφής");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM board"), 0);
}

TEST_F(BoardView, ANewPeriodFromTheRoomChooserOnlyWhenSaved) {
  bool save = false;
  SetModalHandler([&](QDialog& d) {
    d.show();
    if (save) dynamic_cast<TfrmBookingsFoodNew&>(d).btOK->click();
    else d.reject();
    return d.result();
  });
  {
    TfrmBoardView w(*db);
    w.show();
    w.dbcbRooms->setCurrentIndex(1);  // room 12
    w.dbcbRoomsSelect();
    EXPECT_FALSE(w.Changed) << "closed without OK: the meals report need not calculate again";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM board"), 3);
    save = true;
    w.dbcbRooms->setCurrentIndex(1);
    w.dbcbRoomsSelect();
    EXPECT_TRUE(w.Changed);
    save = false;
    w.dbcbRooms->setCurrentIndex(0);
    w.dbcbRoomsSelect();
    EXPECT_TRUE(w.Changed) << "a later dialog closed without OK leaves the change noted";
  }
  SetModalHandler({});
  EXPECT_EQ(QueryRows(*db, "SELECT booking_id, from_date, to_date FROM board WHERE food_id > 3"),
            QStringList{"1|2026-07-01|2026-07-08"});
}

}  // namespace

// The menu reached by its keys (Alt, Down, Enter on «Όλων των εγγραφών») finishes the year typed
// first, as its entry is chosen (Alt alone ends nothing: the year typed stands): a text that is no
// year is told, the menu bar gives the keys back and the menu lists nothing (the box announces the
// year it held again where a year was heard while typed, "2025" of "2025,5"); a year is read, and
// the menu lists it.
TEST_F(BoardView, TheMenuByItsKeysFinishesTheYearTypedFirst) {
  TfrmBoardView w(*db);
  w.show();
  QApplication::setActiveWindow(&w);
  const int year = Today().year();
  struct Case {
    QString typed;
    int listed;  // the year of the list after the menu; 0: told, the year kept
    int reads;   // the lists read from Alt on, where told
  };
  const Case cases[] = {{QStringLiteral("20.99"), 0, 0},
                        {QStringLiteral("%1,5").arg(year - 1), 0, 1},
                        {QString::number(year - 1), year - 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    w.edYear->setValue(year);
    dialogs().messages.clear();
    EnterByTab(w.edYear);
    TypeKeys(w.edYear, QStringLiteral("{Ctrl+A}") + c.typed);
    int reads = 0;
    const QMetaObject::Connection counting =
        QObject::connect(w.DBGrid1->model(), &QAbstractItemModel::modelReset, [&reads] { ++reads; });
    TypeKeys(w.edYear, QStringLiteral("{Alt}"));
    EXPECT_EQ(dialogs().messages, QStringList());
    ASSERT_NE(QApplication::focusWidget(), w.edYear);
    EXPECT_EQ(w.edYear->text(), c.typed);
    TypeKeys(w.edYear, QStringLiteral("{Down}{Enter}"));
    if (c.listed == 0) {
      ASSERT_EQ(dialogs().messages.size(), 1);
      EXPECT_TRUE(
          dialogs().messages[0].startsWith(QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Χρόνος»").arg(c.typed)))
          << dialogs().messages[0].toStdString();
      EXPECT_EQ(QApplication::focusWidget(), w.edYear);  // the keys back in the box, none in the menu
      EXPECT_EQ(reads, c.reads);
      EXPECT_EQ(w.edYear->text(), QString::number(year));
      EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);  // this year's
    } else {
      EXPECT_EQ(dialogs().messages, QStringList());
      EXPECT_EQ(reads, 1);                           // the menu's
      EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);  // last year's
    }
    EXPECT_EQ(w.edYear->value(), c.listed == 0 ? year : c.listed);
    QObject::disconnect(counting);
  }
}
