// The day balance of departures: the split and its shares as exact figures, the day read from
// the real server, and the window driven from the bookings list's day.
#include "accounting/DayBalance.h"
#include "accounting/OpenLogisticsDayBalance.h"
#include "accounting/frmLogisticsDayBalance.h"
#include "common/NumberFormat.h"
#include "platform/core/Dates.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Builds exact amounts from text, so no binary fraction enters the expected figures. The text must
// be plain Latin.
Money M(const char* s) { return Money::fromString(QString::fromLatin1(s)); }

// Builds a day in memory, without the database. Bookings are numbered B1, B2 and so on, and
// DayTotal is summed along with them, so it equals the sum of the lines. Rooms stays empty.
TDayBalance Day(std::initializer_list<const char*> totals) {
  TDayBalance d;
  int n = 0;
  for (const char* t : totals) {
    d.Bookings.append({QStringLiteral("B%1").arg(++n), 1, QStringLiteral("HB"), QStringLiteral("ΟΝΟΜΑ"), M(t)});
    d.DayTotal += M(t);
  }
  return d;
}
}  // namespace

// The rest's share is cut to a tenth and the overbooking gets 100 minus that, so the two captions
// add up to 100.0. For 600 of 900 the rest is 66.66.., cut to 66.6, and the overbooking is 33.4.
TEST(DayBalanceSplit, SharesAreCutToTenthsAndTheOverbookingTakesTheRest) {
  const PointSeparators points;
  struct Case {
    const char* name;
    TDayBalance day;
    // One flag for each booking, in the order of the day's bookings. An empty list counts as
    // nothing ticked.
    QList<bool> ticked;
    // The expected captions hold the share right-aligned in six characters before the percent
    // sign, so 0.0, 33.4, 100.0 and -33.3 line up.
    const char *selected, *rest, *selectedCaption, *restCaption;
  };
  const Case cases[] = {
      {"nothing ticked: the whole total is the rest",
       Day({"300", "150", "450"}),
       {},
       "0",
       "900",
       "Overbooking   0.0%",
       "Υπόλοιπο 100.0%"},
      {"a rest of two thirds is cut, not rounded",
       Day({"300", "150", "450"}),
       {true, false, false},
       "300",
       "600",
       "Overbooking  33.4%",
       "Υπόλοιπο  66.6%"},
      {"every booking ticked",
       Day({"300", "150", "450"}),
       {true, true, true},
       "900",
       "0",
       "Overbooking 100.0%",
       "Υπόλοιπο   0.0%"},
      {"a rest of 1/7 of the total",
       Day({"100", "600"}),
       {false, true},
       "600",
       "100",
       "Overbooking  85.8%",
       "Υπόλοιπο  14.2%"},
      {"cents: 0.01 of 0.03",
       Day({"0.01", "0.02"}),
       {false, true},
       "0.02",
       "0.01",
       "Overbooking  66.7%",
       "Υπόλοιπο  33.3%"},
      {"a credit larger than the rest: a share beyond 100",
       Day({"200", "-50"}),
       {false, true},
       "-50",
       "200",
       "Overbooking -33.3%",
       "Υπόλοιπο 133.3%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDayBalanceSplit s = SplitDayBalance(c.day, c.ticked);
    EXPECT_EQ(s.selected, M(c.selected));
    EXPECT_EQ(s.rest, M(c.rest));
    EXPECT_EQ(DayBalanceSelectedCaption(s), QString::fromUtf8(c.selectedCaption));
    EXPECT_EQ(DayBalanceRestCaption(s), QString::fromUtf8(c.restCaption));
    EXPECT_TRUE(DayBalanceNote(s).isEmpty());
  }
}

// 100 and -100 cancel out, so there is no total to divide by. Both shares must then be absent
// rather than zero, whatever is ticked, the captions drop their figures, and a note of a single
// line explains it.
TEST(DayBalanceSplit, AZeroDayTotalGivesNoSharesAndANote) {
  for (const QList<bool>& ticked : {QList<bool>{}, QList<bool>{true, false}, QList<bool>{true, true}}) {
    const TDayBalanceSplit s = SplitDayBalance(Day({"100", "-100"}), ticked);
    EXPECT_FALSE(s.restTenths.has_value());
    EXPECT_FALSE(s.overbookingTenths.has_value());
    EXPECT_EQ(DayBalanceSelectedCaption(s), "Overbooking");
    EXPECT_EQ(DayBalanceRestCaption(s), "Υπόλοιπο");
    EXPECT_FALSE(DayBalanceNote(s).isEmpty());
    EXPECT_FALSE(DayBalanceNote(s).contains('\n'));
    EXPECT_FALSE(DayBalanceSelectedCaption(s).contains("inf", Qt::CaseInsensitive));
  }
}

TEST(DayBalanceText, LineAndRoomsKeepTheirColumns) {
  const PointSeparators points;
  TDayBalance day;
  day.Bookings = {{"2026-0042", 3, "HB", "ΠΑΠΑΔΟΠΟΥΛΟΣ ΚΩΝΣΤΑΝΤΙΝΟΣ", M("1234.5")},
                  {"77", 1, "B", "ΝΙΚΟΥ", M("12.345")}};
  day.Rooms = {{"2026-0042", "101", "ΑΝΝΑ"},
               {"2026-0042", "102", "ΒΑΣΩ"},
               {"2026-0042", "12A", "ΓΙΩΡΓΟΣ"},
               {"77", "7", "ΜΑΡΙΑ"}};
  // The lead name is cut at 20 characters and shorter ones are padded to the same width, which
  // keeps the amounts under each other.
  EXPECT_EQ(DayBalanceLine(day.Bookings[0]), " 3  2026-0042             HB  ΠΑΠΑΔΟΠΟΥΛΟΣ ΚΩΝΣΤΑΝ   1234.50");
  EXPECT_EQ(DayBalanceLine(day.Bookings[1]),
            " 1  77                     B  ΝΙΚΟΥ                    12.34");  // halves to even
  // Rooms are matched to the booking by its number. Each line pads the room number to 12
  // characters and the name to 20.
  EXPECT_EQ(DayBalanceRoomsText(day, 0),
            "Κράτηση : 2026-0042\n\n"
            "101         ΑΝΝΑ                \n"
            "102         ΒΑΣΩ                \n"
            "12A         ΓΙΩΡΓΟΣ             \n");
  EXPECT_EQ(DayBalanceRoomsText(day, 1), "Κράτηση : 77\n\n7           ΜΑΡΙΑ               \n");
  // Index 2 is one past the last booking and gives an empty text.
  EXPECT_EQ(DayBalanceRoomsText(day, 2), "");
}

TEST(DayBalanceText, TheListsDayTextReadsAsADate) {
  // The two-digit year 26 is read as 2026. Blank or non-numeric text gives an invalid date, which
  // callers must test with isValid().
  EXPECT_EQ(DayBalanceDate("14/08/26"), QDate(2026, 8, 14));
  EXPECT_FALSE(DayBalanceDate("").isValid());
  EXPECT_FALSE(DayBalanceDate("  ").isValid());
  EXPECT_FALSE(DayBalanceDate("ΑΒ/ΓΔ/ΕΖ").isValid());
}

// Shared data for the loading and window tests. A room counts as booking_total - commission +
// commission_to_pay, so room 102 gives 330 - 40 + 10 = 300. With two more rooms of 300, booking
// 5001 comes to 900; 5002 adds 150, and the day is 1050. The rows to be left out carry 999, so one
// that slipped in would show at once in the totals.
class DayBalanceDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    // Departures of 14/08/2026: booking 5001 with three rooms (one checked out, one with the
    // operator's commission and the hotel's commission to pay), 5002 unallocated, and rows that
    // the balance leaves out: cancelled, no show, unconfirmed, another day.
    exec(
        "INSERT INTO bookings (booking_number, booking_status, room_number, lead_name, name_1, food, arrival, "
        "departure, booking_total, commission, commission_to_pay, overnight_tax) VALUES "
        "('5001', 2, '102', 'ΠΑΠΑΔΟΠΟΥΛΟΣ', 'ΒΑΣΩ', 'HB', '2026-08-10', '2026-08-14', 330, 40, 10, 16), "
        "('5001', 3, '101', 'ΠΑΠΑΔΟΠΟΥΛΟΣ', 'ΑΝΝΑ', 'HB', '2026-08-10', '2026-08-14', 300, 0, 0, 16), "
        "('5001', 0, '12', 'ΠΑΠΑΔΟΠΟΥΛΟΣ', 'ΓΙΩΡΓΟΣ', 'HB', '2026-08-10', '2026-08-14', 300, 0, 0, 16), "
        "('5002', 1, '', 'ΝΙΚΟΥ', 'ΜΑΡΙΑ', 'BB', '2026-08-12', '2026-08-14', 150, 0, 0, 8), "
        "('5003', 4, '103', 'ΑΚΥΡΗ', 'Α', 'BB', '2026-08-12', '2026-08-14', 999, 0, 0, 0), "
        "('5004', 5, '104', 'NOSHOW', 'Β', 'BB', '2026-08-12', '2026-08-14', 999, 0, 0, 0), "
        "('5005', 6, '105', 'ΑΝΕΠΙΒ', 'Γ', 'BB', '2026-08-12', '2026-08-14', 999, 0, 0, 0), "
        "('5006', 2, '106', 'ΑΛΛΗ', 'Δ', 'BB', '2026-08-12', '2026-08-15', 999, 0, 0, 0)");
  }
};

TEST_F(DayBalanceDb, TheDayGathersItsRoomsByBookingNumber) {
  const TDayBalance day = LoadDayBalance(*db, QDate(2026, 8, 14));
  ASSERT_EQ(day.Bookings.size(), 2);
  EXPECT_EQ(day.Bookings[0].booking_number, "5001");
  EXPECT_EQ(day.Bookings[0].rooms, 3);
  EXPECT_EQ(day.Bookings[0].food, "HB");
  EXPECT_EQ(day.Bookings[0].lead_name, "ΠΑΠΑΔΟΠΟΥΛΟΣ");
  EXPECT_EQ(day.Bookings[0].total, M("900"));  // 300 - 40 + 10, 300, 300; the stay tax left out
  EXPECT_EQ(day.Bookings[1].total, M("150"));
  EXPECT_EQ(day.DayTotal, M("1050"));
  QStringList rooms;
  for (const TDayBalanceRoom& r : day.Rooms) rooms << r.booking_number + ":" + r.room_number + ":" + r.name_1;
  // Room numbers sort as numbers: 12 comes before 101, where plain text order would put it after.
  // The rows were inserted as 102, 101, 12. A room not yet allocated is still listed, with an
  // empty number.
  EXPECT_EQ(rooms, QStringList({"5001:12:ΓΙΩΡΓΟΣ", "5001:101:ΑΝΝΑ", "5001:102:ΒΑΣΩ", "5002::ΜΑΡΙΑ"}));
  EXPECT_TRUE(LoadDayBalance(*db, QDate(2026, 8, 13)).Bookings.isEmpty());

  // Half cents: each booking's line to the cent, the day's total the sum of the lines.
  exec("UPDATE bookings SET booking_total = 100.005 WHERE booking_number IN ('5001', '5002') AND room_number <> '101'");
  const TDayBalance halves = LoadDayBalance(*db, QDate(2026, 8, 14));
  ASSERT_EQ(halves.Bookings.size(), 2);
  EXPECT_EQ(halves.Bookings[0].total, M("470.01"));  // 70.005 + 300 + 100.005
  EXPECT_EQ(halves.Bookings[1].total, M("100.00"));  // 100.005, halves to the even cent
  // The total adds the rounded lines, 470.01 + 100.00. Rounding the raw sum 570.015 instead would
  // give 570.02, and the total would no longer match the lines on screen.
  EXPECT_EQ(halves.DayTotal, M("570.01"));
}

TEST_F(DayBalanceDb, WindowTicksBookingsAndShowsTheirRooms) {
  const PointSeparators points;
  TfrmLogisticsDayBalance w(*db);
  // The window takes its day as the date text of the bookings list and reads it when shown, so
  // this must be set before show().
  w.BookingsWhere = DateToStr(QDate(2026, 8, 14));
  w.LabeledEdit1->setText("101 102");
  w.show();
  ASSERT_EQ(w.cboxBookings->count(), 2);
  EXPECT_EQ(w.cboxBookings->item(0)->text().left(8), " 3  5001");
  // Amounts are right-aligned in eight characters, hence the leading spaces here and below.
  EXPECT_EQ(w.edSelected->text(), "    0.00");
  EXPECT_EQ(w.edUnselected->text(), " 1050.00");
  EXPECT_EQ(w.lbSelected->text(), "Overbooking   0.0%");
  EXPECT_EQ(w.lbUnselected->text(), "Υπόλοιπο 100.0%");

  w.cboxBookings->item(1)->setCheckState(Qt::Checked);  // 150 of 1050: the rest 85.71.. -> 85.7
  EXPECT_EQ(w.edSelected->text(), "  150.00");
  EXPECT_EQ(w.edUnselected->text(), "  900.00");
  // The 14.3 is 100 - 85.7. Cutting 150 / 1050 on its own would give 14.2, and the two shares
  // would miss 100.
  EXPECT_EQ(w.lbSelected->text(), "Overbooking  14.3%");
  EXPECT_EQ(w.lbUnselected->text(), "Υπόλοιπο  85.7%");
  w.grab().save(QDir::tempPath() + "/lumarin-day-balance.png");

  // The rooms button follows the current row, not the ticks: row 1 is ticked, yet the message is
  // about row 0.
  w.cboxBookings->setCurrentRow(0);
  w.btRooms->click();
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_EQ(ScriptedDialogs::instance().messages[0].count('\n'), 5);  // the title, a blank line, three rooms
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].startsWith("Κράτηση : 5001\n\n12 "));

  // Shown again for a day without departures: an empty list and nothing of the day before; the
  // note of rooms stays.
  w.hide();
  // The window is hidden first because show() does nothing on a visible widget; the new day is
  // read on the fresh showing.
  w.BookingsWhere = DateToStr(QDate(2026, 8, 13));
  w.show();
  EXPECT_EQ(w.cboxBookings->count(), 0);
  EXPECT_EQ(w.edSelected->text(), "");
  // A day without departures has its own caption, 0% without a decimal, unlike the 0.0% of a day
  // with bookings and no tick.
  EXPECT_EQ(w.lbSelected->text(), "Overbooking    0%");
  EXPECT_FALSE(w.lbNote->isHidden());
  EXPECT_EQ(w.lbNote->text(), "Δεν υπάρχουν αναχωρήσεις στις 13/08/26.");
  EXPECT_EQ(w.LabeledEdit1->text(), "101 102");
  w.btRooms->click();
  // Still the one message from before: with no booking in the list, the button shows nothing.
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);

  // No departure day in the list's filter: an empty list, and the note says how to choose one.
  w.hide();
  w.BookingsWhere.clear();
  w.show();
  EXPECT_EQ(w.cboxBookings->count(), 0);
  EXPECT_FALSE(w.lbNote->isHidden());
  EXPECT_TRUE(w.lbNote->text().startsWith("Δεν έχει επιλεγεί ημέρα αναχωρήσεων.")) << w.lbNote->text().toStdString();
  EXPECT_TRUE(w.lbNote->text().contains("Φίλτρο... → Αναχώρηση"));
}

TEST_F(DayBalanceDb, ADayWhoseAmountsCancelOutShowsTheNote) {
  // Both bookings stay in the list while the day's total becomes 0, so this takes the path without
  // shares, not the one of an empty day.
  exec("UPDATE bookings SET booking_total = 0, commission = 0, commission_to_pay = 0 WHERE departure = '2026-08-14'");
  TfrmLogisticsDayBalance w(*db);
  w.BookingsWhere = "14/08/26";
  w.show();
  ASSERT_EQ(w.cboxBookings->count(), 2);
  w.cboxBookings->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(w.lbSelected->text(), "Overbooking");
  EXPECT_EQ(w.lbUnselected->text(), "Υπόλοιπο");
  EXPECT_FALSE(w.lbNote->isHidden());
  EXPECT_FALSE(w.lbNote->text().isEmpty());
}

TEST_F(DayBalanceDb, TheOpenerReadsTheNewDayIntoTheWindowOnScreen) {
  QWidget owner;
  ShowLogisticsDayBalance(&owner, *db, "14/08/26", "SELECT 1");
  // The window is found as a child of the owner. The pointer stays good after the second call
  // because the opener reuses the same window.
  auto* w = owner.findChild<TfrmLogisticsDayBalance*>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->cboxBookings->count(), 2);
  EXPECT_EQ(w->BookingsSQL, "SELECT 1");
  ShowLogisticsDayBalance(&owner, *db, "15/08/26", "SELECT 2");
  // 15 August has one departure, booking 5006. The count changes on a window that was never
  // hidden, so the opener itself must make it read the new day.
  EXPECT_EQ(w->cboxBookings->count(), 1);
  EXPECT_EQ(owner.findChildren<TfrmLogisticsDayBalance*>().size(), 1);
  w->close();
}
