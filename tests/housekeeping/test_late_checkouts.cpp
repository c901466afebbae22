// Late check-outs: the price from the late check-out rates, the dialog's proposal and save (and
// its re-check of the rooms, also against a second workstation), and the list's views, payments,
// sums and deletions on the real server.
#include "common/Params.h"
#include "data/FreeRooms.h"
#include "data/Startup.h"
#include "housekeeping/LateCheckouts.h"
#include "housekeeping/RoomsInHouse.h"
#include "housekeeping/frmBookingLateCheckout.h"
#include "housekeeping/frmBookingLateCheckoutManual.h"
#include "housekeeping/frmLateCheckoutsView.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/Race.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <optional>

namespace {
// Seasons stored in 2026: 1 May - 30 June, 1 July - 31 August, 1 September - 31 October.
TSeasonTable SummerSeasons() {
  // Slots are counted from 1, in step with saizon_1 to saizon_3 of the rates. The years are 2026
  // on purpose of the cases below: departures in 2025, 2027 and 2028 get a price only if the
  // season is first moved into the departure's own year.
  TSeasonTable t;
  t[1] = {QDate(2026, 5, 1), QDate(2026, 6, 30)};
  t[2] = {QDate(2026, 7, 1), QDate(2026, 8, 31)};
  t[3] = {QDate(2026, 9, 1), QDate(2026, 10, 31)};
  return t;
}

TRates PricedRates() {
  TRates r;
  r.saizon_1 = Money::fromString("30.00");
  r.saizon_2 = Money::fromString("45.50");
  r.saizon_3 = Money::fromString("24.4999");
  return r;
}

// The parameters a test changes, put back afterwards.
class KeptParameters {
public:
  // Copies the global parameters as they stand at construction, so an object of this class has to
  // exist before the test assigns any of them.
  KeptParameters() : seasons_(Seasons), count_(SeasonCount), ratesId_(LateCheckOutRatesId), owner_(IsOwner) {}
  // Puts the copies back when the object goes, which also happens when an ASSERT leaves the test
  // early; otherwise one test's seasons, rates set or owner flag would reach the next.
  ~KeptParameters() {
    Seasons = seasons_;
    SeasonCount = count_;
    LateCheckOutRatesId = ratesId_;
    IsOwner = owner_;
  }

private:
  TSeasonTable seasons_;
  int count_;
  int ratesId_;
  bool owner_;
};

// Calls the price calculation directly with its inputs, without a database or a dialog. A missing
// rates row, a day outside the seasons and the lack of a free room each have to give 0.
TEST(LateCheckoutPrice, SeasonOfTheDepartureInItsOwnYear) {
  struct Case {
    const char* what;
    QDate departure;
    bool rates;
    bool freeRoom;
    int amount;
  };
  // Several dates lie on the edge of a season, so both end days must count as inside. 31 August
  // 2027 is the last day of season 2 once moved to 2027 and costs 46; 1 May 2025 is the first day
  // of season 1 and costs 30.
  const Case cases[] = {
      {"season 2 of the seasons' own year, 45.50 rounds up", QDate(2026, 7, 15), true, true, 46},
      {"a departure next year takes the seasons moved into it", QDate(2027, 8, 31), true, true, 46},
      {"a departure in an earlier year too", QDate(2025, 5, 1), true, true, 30},
      {"24.4999 rounds down", QDate(2027, 10, 31), true, true, 24},
      {"outside every season", QDate(2027, 12, 24), true, true, 0},
      {"no rates row of the set, type and year", QDate(2026, 7, 15), false, true, 0},
      {"no room free to lend", QDate(2026, 7, 15), true, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LateCheckoutAmount(c.rates ? std::optional<TRates>(PricedRates()) : std::nullopt, c.departure,
                                 SummerSeasons(), 3, c.freeRoom),
              c.amount)
        << c.what;
  // Overlapping seasons: the first that holds the day.
  TSeasonTable overlapping = SummerSeasons();
  // Season 1 now ends on 31 July and overlaps season 2 for all of that month. 20 July 2028 lies in
  // both, and the lower-numbered one wins: 30, not 46.
  overlapping[1].ToDate = QDate(2026, 7, 31);
  EXPECT_EQ(LateCheckoutAmount(PricedRates(), QDate(2028, 7, 20), overlapping, 3, true), 30);
}

// WholeAmount gives an optional, so the text "0" yields a value of 0 while an unreadable text
// yields no value. Callers must keep the two apart, since EXPECT_FALSE here tests for the missing
// value and not for zero.
TEST(LateCheckoutList, WholeAmountsOnly) {
  EXPECT_EQ(WholeAmount(" 35 "), 35);
  EXPECT_EQ(WholeAmount("0"), 0);
  EXPECT_FALSE(WholeAmount("35.5"));
  EXPECT_FALSE(WholeAmount(""));
  EXPECT_FALSE(WholeAmount("τριάντα"));
  // Read as a number box reads it: the Greek point only between thousands, no decimal comma.
  EXPECT_EQ(WholeAmount("1.500"), 1500);
  // U+2212 is the typographic minus sign, a different character from the ASCII hyphen, and it has
  // to be accepted as a sign too.
  EXPECT_EQ(WholeAmount(QString::fromUtf8("\u22125")), -5);
  EXPECT_FALSE(WholeAmount("12,50"));
  // Three digits follow the point, but a leading zero cannot head a thousands group, so this is
  // refused instead of being read as 500.
  EXPECT_FALSE(WholeAmount("0.500"));
  EXPECT_FALSE(WholeAmount("1.5"));
}

// Common ground for the late check-out tests: fixed seasons, one priced room type, and bookings in
// July 2027. The expected amounts and room counts below depend on the rows inserted here, so a
// change to them has to be followed through the tests.
class LateCheckouts : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The scripted dialogs are one shared instance, so answers, inputs and messages left from an
    // earlier test are cleared before this one queues its own.
    ScriptedDialogs::instance().reset();
    Seasons = SummerSeasons();
    SeasonCount = 3;
    // Rates set 5 matches the 2027 rates row of type 1. The row of type 3 belongs to set 4, so
    // that type has a room but no price.
    LateCheckOutRatesId = 5;
    // Two types; "Δίκλινο" has 12 (the guest's), 14 and a room whose number takes all 16
    // characters; "Σουίτα" has 30 only, booked from the departure day.
    exec(
        "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name) VALUES "
        "(1, 1, 'Δίκλινο', 'DBL'), (2, 2, 'Σουίτα', 'SUI'), (3, 3, 'Τρίκλινο', 'TRP');"
        "INSERT INTO rooms (room_number, room_type_id, available) VALUES "
        "('12', 1, 1), ('14', 1, 1), ('ANNEX-B-ROOM1234', 1, 1), ('30', 2, 1), ('40', 3, 1);"
        "INSERT INTO rates (year, room_type_id, rates_set_id, saizon_1, saizon_2, saizon_3) VALUES "
        "(2027, 1, 5, 30, 45.5, 20), (2027, 3, 4, 99, 99, 99);"
        "INSERT INTO bookings (booking_id, booking_number, room_number, arrival, departure, booking_status) VALUES "
        "(1, 'A-1', '12', '2027-07-10', '2027-07-15', 2), (2, 'A-2', '30', '2027-07-15', '2027-07-20', 0);");
  }
  // Reads the first column of the first row as a number, which suits the COUNT queries used here
  // as they return exactly one row.
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
  // As a member it is constructed before SetUp assigns the parameters and destroyed after the test
  // body, so the values it restores are those from before the fixture.
  KeptParameters kept_;
};

// 15 July 2027 falls in season 2, whose 45.5 is offered as 46. The guest's own room counts as free
// although its booking ends that very day, which makes three rooms of the type on offer, with 12
// already chosen.
TEST_F(LateCheckouts, OwnRoomIsProposedWithTheSeasonPriceAndStored) {
  TfrmBookingLateCheckout d(*db);
  d.SetData("Δίκλινο", "12", QDate(2027, 7, 15));
  d.show();
  EXPECT_EQ(d.lbRoomNumber->text(), "12");
  EXPECT_EQ(d.lbRoomTypeName->text(), "Δίκλινο");
  EXPECT_EQ(d.dblcbRoomType->currentText(), "Δίκλινο");
  EXPECT_EQ(d.cbxRoomNumber->count(), 3);
  EXPECT_EQ(d.cbxRoomNumber->currentText(), "12");
  EXPECT_EQ(d.edAmmount->value(), 46);
  d.cbRoomPaid->setChecked(true);
  d.btOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(QueryRows(*db,
                      "SELECT departure, departure_room, latecheckout_room, latecheckout_paid, ammount "
                      "FROM late_checkout"),
            QStringList{"2027-07-15|12|12|1|46"});
}

// Changes the type twice on one open dialog. The first price, 46, has to be replaced by 0 each
// time; a price left standing would be stored for a room it does not belong to.
TEST_F(LateCheckouts, ATypeWithoutRatesOrFreeRoomsGivesZeroNotThePreviousPrice) {
  TfrmBookingLateCheckout d(*db);
  d.SetData("Δίκλινο", "12", QDate(2027, 7, 15));
  d.show();
  ASSERT_EQ(d.edAmmount->value(), 46);
  // "Τρίκλινο" has a free room but its rates row is of another set.
  d.dblcbRoomType->setKeyValue(3);
  // The test calls the selection handler itself after setting the key; the room list and the
  // amount are checked only after that call.
  d.dblcbRoomTypeSelect();
  EXPECT_EQ(d.cbxRoomNumber->currentText(), "40");
  EXPECT_EQ(d.edAmmount->value(), 0);
  // "Σουίτα": its one room is taken from the departure day on; OK stores nothing.
  d.dblcbRoomType->setKeyValue(2);
  d.dblcbRoomTypeSelect();
  EXPECT_EQ(d.cbxRoomNumber->count(), 0);
  EXPECT_EQ(d.edAmmount->value(), 0);
  // With no room to lend, OK still closes the dialog as accepted, so an accepted result alone does
  // not prove that a row was stored.
  d.btOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), 0);
}

TEST_F(LateCheckouts, RoomNumbersOfSixteenCharactersPassWhole) {
  // Moves the in-house booking to the room with the longest number. A label, combo or column that
  // cut the text would show up in one of the comparisons below.
  exec("UPDATE bookings SET room_number = 'ANNEX-B-ROOM1234' WHERE booking_id = 1");
  TfrmBookingLateCheckout d(*db);
  d.SetData("Δίκλινο", "ANNEX-B-ROOM1234", QDate(2027, 7, 15));
  d.show();
  EXPECT_EQ(d.lbRoomNumber->text(), "ANNEX-B-ROOM1234");
  EXPECT_EQ(d.cbxRoomNumber->currentText(), "ANNEX-B-ROOM1234");
  d.btOK->click();
  EXPECT_EQ(QueryRows(*db, "SELECT departure_room, latecheckout_room FROM late_checkout"),
            QStringList{"ANNEX-B-ROOM1234|ANNEX-B-ROOM1234"});
}

// Two separate dialogs write to the same table, and the final query expects the single row of the
// first. The second holds only spaces as its room, which counts as no room: it closes as accepted
// and adds nothing.
TEST_F(LateCheckouts, ManualEntryCopiesTheRoomAndNeedsOne) {
  {
    TfrmBookingLateCheckoutManual d(*db);
    d.show();
    EXPECT_EQ(d.dtpDate->date(), Today());
    d.dtpDate->setDate(QDate(2027, 2, 28));
    d.edDepartureRoom->setText(" 12 ");
    // The departing room is copied into the lent room as typed, spaces included; the stored row
    // below has "12", so the trimming comes later, on the way to the table.
    EXPECT_EQ(d.edLatecheckoutRoom->text(), " 12 ");
    // Overwriting the copied text must leave the departing room alone, hence 12 and 14 in the
    // stored row.
    d.edLatecheckoutRoom->setText("14");
    d.edAmmount->setValue(20);
    d.btOK->click();
  }
  {
    TfrmBookingLateCheckoutManual d(*db);
    d.show();
    d.edDepartureRoom->setText("   ");
    d.btOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(QueryRows(*db,
                      "SELECT departure, departure_room, latecheckout_room, latecheckout_paid, ammount "
                      "FROM late_checkout"),
            QStringList{"2027-02-28|12|14|0|20"});
}

// What is already stored decides: one late check-out per departing room and day, and a room is
// lent only when no booking holds it from that day and no other guest is lent it that day.
TEST_F(LateCheckouts, StoredOnlyWhenTheRoomsAreFreeThatDay) {
  // The guest of 12 keeps the room on 15 July; 30 is booked from 15 July.
  exec("INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES ('2027-07-15', '12', '12')");
  struct Case {
    const char* what;
    QDate day;
    const char* departing;
    const char* lent;
    std::optional<TLateCheckoutRefusal> why;  // none: stored
    const char* named;
  };
  const QDate day(2027, 7, 15);
  // The cases share one table and their order matters. The second stores ANNEX-B-ROOM1234 as lent,
  // in small letters and with a leading space on the departing side, and the fourth is refused
  // because of that row. Likewise the last is refused by the one before it.
  const Case cases[] = {
      {"the departing room has one that day", day, "12", "14", TLateCheckoutRefusal::DepartingRoomHasOne, "12"},
      {"written in other letters", day, " ANNEX-B-ROOM1234", "annex-b-room1234", std::nullopt, ""},
      {"the room is kept by its own guest", day, "14", "12", TLateCheckoutRefusal::RoomNotFree, "12"},
      {"the room is lent to another", day, "40", "ANNEX-B-ROOM1234", TLateCheckoutRefusal::RoomNotFree,
       "ANNEX-B-ROOM1234"},
      {"the room is booked from that day", day, "14", "30", TLateCheckoutRefusal::RoomNotFree, "30"},
      {"the day before that booking", day.addDays(-1), "14", "30", std::nullopt, ""},
      {"the departing room on another day", day.addDays(1), "12", "12", std::nullopt, ""},
      {"a room that does not exist", day, "14", "99", TLateCheckoutRefusal::NoSuchRoom, "99"},
      {"the departing room is free for itself", day, "14", "14", std::nullopt, ""},
      {"typed by hand without a room to lend", day, "40", "", std::nullopt, ""},
      {"then again for that departing room", day, "40", "", TLateCheckoutRefusal::DepartingRoomHasOne, "40"},
  };
  // Starts at 1 for the row inserted above. Five cases are stored, so the count ends at 6.
  int stored = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLateCheckout r;
    r.departure = c.day;
    r.departure_room = c.departing;
    r.latecheckout_room = c.lent;
    r.ammount = 20;
    if (c.why) {
      try {
        SaveLateCheckout(*db, r);
        // Reached only if the save returned without throwing. A refusal is reported by a DbError
        // whose text is the message for the user.
        ADD_FAILURE() << "stored";
      } catch (const DbError& e) {
        EXPECT_EQ(e.text(), LateCheckoutRefusedMessage(*c.why, c.named, c.day));
      }
    } else {
      EXPECT_TRUE(SaveLateCheckout(*db, r));
      ++stored;
    }
    // Checked after each case, so a refused save that still left a row behind is caught at the
    // case that caused it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), stored);
  }
  EXPECT_EQ(LateCheckoutRefusedMessage(TLateCheckoutRefusal::RoomNotFree, "30", day),
            "Το δωμάτιο 30 δεν είναι ελεύθερο το απόγευμα της 15/07/2027: το έχει κράτηση ή άλλη ημιδιαμονή. "
            "Η ημιδιαμονή δεν αποθηκεύτηκε.");
}

// Room 14 is already lent to the guest of 12 that day, so lending it to 40 is refused. The dialog
// must not end as accepted, and the typed room stays so that the user can correct it.
TEST_F(LateCheckouts, ARefusedManualEntryIsSaidAndTheDialogKeepsItsInput) {
  exec("INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES ('2027-07-15', '12', '14')");
  TfrmBookingLateCheckoutManual d(*db);
  d.show();
  d.dtpDate->setDate(QDate(2027, 7, 15));
  d.edDepartureRoom->setText("40");
  d.edLatecheckoutRoom->setText("14");
  d.btOK->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  // value(0) gives an empty string when no message was shown, so the comparison fails cleanly
  // where an index into an empty list would not.
  EXPECT_EQ(dialogs().messages.value(0),
            LateCheckoutRefusedMessage(TLateCheckoutRefusal::RoomNotFree, "14", QDate(2027, 7, 15)));
  EXPECT_EQ(d.edLatecheckoutRoom->text(), "14");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), 1);
}

// Two workstations storing late check-outs of one day at the same instant, round after round
// (each round a day of its own, before the stays of the fixture): a departing room gets one late
// check-out a day and a room is lent to one departing guest only; late check-outs of other rooms
// the same day are all stored.
constexpr int RaceRounds = 60;
// The 60 rounds run from 1 May to 29 June 2027, ahead of the first booking on 10 July, so a
// refusal can come only from the other station's late check-out.
QDate RaceDay(int round) { return QDate(2027, 5, 1).addDays(round); }

struct TLateCheckoutRooms {
  const char* departing;
  const char* lent;
};

// The lambda runs after this function has returned, so it holds the pair of rooms by value.
// SaveLateCheckout throws on a refusal, which means the empty string is returned only for a stored
// late check-out.
TStation StoreEachRound(TLateCheckoutRooms rooms) {
  return [rooms](DbConnection& c, int round) {
    TLateCheckout r;
    r.departure = RaceDay(round);
    r.departure_room = QString::fromUtf8(rooms.departing);
    r.latecheckout_room = QString::fromUtf8(rooms.lent);
    SaveLateCheckout(c, r);
    return QString();
  };
}

// Either station may win a round, so the checks do not name a winner. They require one loser with
// the right message, or none, and then look at the table itself.
TEST_F(LateCheckouts, OneLateCheckoutPerDepartingRoomAndOneGuestPerLentRoom) {
  struct Case {
    const char* what;
    TLateCheckoutRooms first, second;
    // The loser's refusal; none when both are to be stored.
    std::optional<TLateCheckoutRefusal> why;
    const char* room;
  };
  const Case cases[] = {
      {"one departing room, kept and moved to another",
       {"12", "12"},
       {"12", "40"},
       TLateCheckoutRefusal::DepartingRoomHasOne,
       "12"},
      {"one room lent to two departing guests", {"12", "40"}, {"14", "40"}, TLateCheckoutRefusal::RoomNotFree, "40"},
      {"a guest keeps the room another is lent", {"12", "12"}, {"14", "12"}, TLateCheckoutRefusal::RoomNotFree, "12"},
      {"two guests keep their own rooms", {"12", "12"}, {"14", "14"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same 60 days, so rows left by the case before would refuse both
    // stations.
    exec("DELETE FROM late_checkout");
    const TRaceResult r = Race(settings(), RaceRounds, StoreEachRound(c.first), StoreEachRound(c.second));
    // The sizes are asserted because the loop below indexes both lists up to RaceRounds.
    ASSERT_EQ(r.first.size(), RaceRounds);
    ASSERT_EQ(r.second.size(), RaceRounds);
    for (int round = 0; round < RaceRounds; ++round) {
      const QString& a = r.first[round];
      const QString& b = r.second[round];
      const std::string both =
          "round " + std::to_string(round) + ": [" + a.toStdString() + "] [" + b.toStdString() + "]";
      if (!c.why) {
        EXPECT_TRUE(a.isEmpty() && b.isEmpty()) << both;
        continue;
      }
      // Exactly one of the two must be empty: both empty means two conflicting rows were accepted,
      // both filled means the day's late check-out was lost.
      ASSERT_TRUE(a.isEmpty() != b.isEmpty()) << both;
      // One side is empty, so joining them gives the loser's text whichever station it was.
      EXPECT_EQ(a + b, LateCheckoutRefusedMessage(*c.why, c.room, RaceDay(round))) << both;
    }
    // One row a round where the two conflict, 60 in all; two a round where they do not, 120 in
    // all.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), c.why ? RaceRounds : 2 * RaceRounds);
    // Joins the table to itself to find two rows of one day sharing a departing or a lent room.
    // The comparison of ids keeps a row from matching itself and counts each pair once.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout x JOIN late_checkout y ON x.latecheckout_id < "
                     "y.latecheckout_id AND x.departure = y.departure AND ( x.departure_room = y.departure_room "
                     "OR x.latecheckout_room = y.latecheckout_room )"),
              0);
  }
}

// Bookings with status 0 or 3 are left out, here 2 and 7. Sorting by length first puts 9 before 12
// and 12 before 100, which plain text order would not.
TEST_F(LateCheckouts, RoomsInHouseByLengthThenTextUnderTheirRoomAfterAMove) {
  exec(
      "INSERT INTO bookings (booking_id, room_number, break_room_number, break_done, booking_status) VALUES "
      "(3, '9', '', 0, 2), (4, '1A0', '', 0, 2), (5, '101', '7', 1, 2), (6, '100', '8', 0, 2), (7, '2', '', 0, 3)");
  auto rooms = [](const QList<TRoomInHouse>& list) {
    QStringList r;
    for (const auto& x : list) r << x.Room + ":" + QString::number(x.BookingId);
    return r;
  };
  // With true, booking 5 is listed under 7 because its break_done is 1. Booking 6 also has a
  // second room, but its break_done is 0, so it stays under 100.
  EXPECT_EQ(rooms(RoomsInHouse(*db, true)), (QStringList{"7:5", "9:3", "12:1", "100:6", "1A0:4"}));
  EXPECT_EQ(rooms(RoomsInHouse(*db, false)), (QStringList{"9:3", "12:1", "100:6", "101:5", "1A0:4"}));
}

// Yesterday and tomorrow across month and year ends, the server's day following the pinned clock.
TEST_F(LateCheckouts, ViewsAcrossMonthAndYearEnds) {
  struct Case {
    const char* today;
    const char* yesterday;
    const char* tomorrow;
  };
  const Case cases[] = {{"2027-08-01", "2027-07-31", "2027-08-02"},
                        {"2027-07-31", "2027-07-30", "2027-08-01"},
                        {"2028-03-01", "2028-02-29", "2028-03-02"},
                        {"2028-01-01", "2027-12-31", "2028-01-02"}};
  for (const Case& c : cases) {
    exec("DELETE FROM late_checkout");
    // Declared inside the loop so that each case has a pin of its own. It must come before the
    // views are read, since they select by the current day.
    const TClockPin pin(QDateTime(QDate::fromString(c.today, Qt::ISODate), QTime(12, 0)));
    // The room is a letter naming its day: Y for yesterday, T for today, M for tomorrow. A view's
    // result can then be compared as a short list of letters.
    exec(QString("INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES "
                 "('%1', 'Y', 'Y'), ('%2', 'T', 'T'), ('%3', 'M', 'M')")
             .arg(c.yesterday, c.today, c.tomorrow));
    auto rooms = [&](TLateCheckoutView v) {
      QStringList r;
      // Takes the third field of each row, the departing room, from the text joined with '|'.
      for (const QString& row : QueryRows(*db, LateCheckoutsSql(v))) r << row.section('|', 2, 2);
      return r.join(',');
    };
    EXPECT_EQ(rooms(TLateCheckoutView::Yesterday), "Y") << c.today;
    EXPECT_EQ(rooms(TLateCheckoutView::Today), "T") << c.today;
    EXPECT_EQ(rooms(TLateCheckoutView::Tomorrow), "M") << c.today;
    EXPECT_EQ(rooms(TLateCheckoutView::Old), "Y") << c.today;
    EXPECT_EQ(rooms(TLateCheckoutView::New), "T,M") << c.today;
    EXPECT_EQ(rooms(TLateCheckoutView::All), "Y,T,M") << c.today;
    // Today's row is not old: only Y goes, and T and M must remain.
    DeleteOldLateCheckouts(*db);
    EXPECT_EQ(rooms(TLateCheckoutView::All), "T,M") << c.today;
  }
}

// Adds three late check-outs to the base data, dated from the current day so that one is past and
// two are in the view the list opens on.
class LateCheckoutsList : public LateCheckouts {
protected:
  // The base SetUp has to run first: it resets the dialogs, sets the parameters and inserts the
  // booking that fills the list of rooms in house.
  void SetUp() override {
    LateCheckouts::SetUp();
    const QString today = Today().toString(Qt::ISODate);
    const QString yesterday = Today().addDays(-1).toString(Qt::ISODate);
    exec(QString("INSERT INTO late_checkout (latecheckout_id, departure, departure_room, latecheckout_room, "
                 "latecheckout_paid, ammount) VALUES "
                 "(1, '%1', '5', '5', 0, 30), (2, '%2', '12', '14', 1, 45), (3, '%2', '20', '20', 0, 25)")
             .arg(yesterday, today));
  }
  QString grid(const TfrmLateCheckoutsView& w, int row, int column) {
    return w.DBGrid1->model()->index(row, column).data().toString();
  }
};

// The sum follows the view and is worked out on request: 0 at first, then 45 + 25 = 70 for today's
// two rows, and 30 more, 100, once all are shown.
TEST_F(LateCheckoutsList, OpensOnTheNewOnesWithPaidMarksCountAndSum) {
  TfrmLateCheckoutsView w(*db);
  w.show();
  EXPECT_TRUE(w.mnLCViewAll->isVisible());
  ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(grid(w, 0, 1), "12");
  EXPECT_EQ(grid(w, 0, 3), "√              ");
  EXPECT_EQ(grid(w, 1, 3), " ");
  EXPECT_TRUE(grid(w, 0, 0).endsWith(Today().toString("dd/MM/yy")));
  EXPECT_EQ(w.edSummary->text(), "0");
  w.mnSummary->trigger();
  EXPECT_EQ(w.edSummary->text(), "70");
  w.mnLCViewAll->trigger();
  w.mnLCViewAllSummary->trigger();
  EXPECT_EQ(dialogs().messages.value(0), "Σύνολο ημιδιαμονών  :  3");
  w.mnSummary->trigger();
  EXPECT_EQ(w.edSummary->text(), "100");
  // The rooms in house, for a new late check-out.
  EXPECT_EQ(w.cbxRooms->count(), 1);
  EXPECT_EQ(w.cbxRooms->itemText(0), "12");
}

TEST_F(LateCheckoutsList, OwnerSeesNeitherAllNorYesterday) {
  // Set before the window is built and shown; the fixture's kept parameters put it back.
  IsOwner = true;
  TfrmLateCheckoutsView w(*db);
  w.show();
  EXPECT_FALSE(w.mnLCViewAll->isVisible());
  EXPECT_FALSE(w.mnLCViewYesterday->isVisible());
  EXPECT_TRUE(w.mnLCViewToday->isVisible());
}

TEST_F(LateCheckoutsList, PaymentTakesATypedWholeAmountAndCancelChangesNothing) {
  TfrmLateCheckoutsView w(*db);
  w.show();
  w.DBGrid1->selectRow(1);  // room 20, unpaid, 25
  // Reads the row from the table by its id, so the checks do not depend on what the grid shows or
  // which row is selected.
  auto row3 = [&] {
    return QueryRows(*db, "SELECT latecheckout_paid, ammount FROM late_checkout WHERE latecheckout_id = 3");
  };
  dialogs().inputs.enqueue("");  // the prompt cancelled
  w.popLateCheckoutPay->trigger();
  EXPECT_EQ(row3(), QStringList{"0|25"});
  // A decimal amount is refused with a message that quotes the input, and both the paid mark and
  // the old amount stay as they were.
  dialogs().inputs.enqueue("27,5");
  w.popLateCheckoutPay->trigger();
  EXPECT_EQ(row3(), QStringList{"0|25"});
  EXPECT_TRUE(dialogs().messages.last().contains("ακέραιος"));
  EXPECT_TRUE(dialogs().messages.last().contains("«27,5»"));
  // The point separates thousands, so this is stored as 1028 and not as 1 or 1.028.
  dialogs().inputs.enqueue("1.028");
  w.popLateCheckoutPay->trigger();
  EXPECT_EQ(row3(), QStringList{"1|1028"});
  // After a change to the row the test selects it again before the next action; after the
  // cancelled and the refused prompt above it carries on with the same selection.
  w.DBGrid1->selectRow(1);
  w.popLateCheckoutCancelPay->trigger();
  w.DBGrid1->selectRow(1);
  dialogs().inputs.enqueue("28");
  w.popLateCheckoutPay->trigger();
  EXPECT_EQ(row3(), QStringList{"1|28"});
  // The payment taken back keeps the amount.
  w.DBGrid1->selectRow(1);
  w.popLateCheckoutCancelPay->trigger();
  EXPECT_EQ(row3(), QStringList{"0|28"});
}

// Takes the three rows away by the three routes: the selected row (id 2), then the old ones (id 1,
// from yesterday), then all that is left (id 3).
TEST_F(LateCheckoutsList, DeletionsAskFirst) {
  TfrmLateCheckoutsView w(*db);
  w.show();
  w.DBGrid1->selectRow(0);
  dialogs().answers.enqueue(TMsgButton::No);
  w.popLateCheckoutDelete->trigger();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), 3);
  EXPECT_EQ(dialogs().titles.last(), "Διαγραφή ημιδιαμονής");
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.popLateCheckoutDelete->trigger();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout WHERE latecheckout_id = 2"), 0);
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.mnLCDeleteOldRooms->trigger();
  EXPECT_EQ(QueryRows(*db, "SELECT latecheckout_id FROM late_checkout"), QStringList{"3"});
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.mnLCDeleteAll->trigger();
  EXPECT_EQ(dialogs().titles.last(), "Εκκαθάριση αρχείου ημιδιαμονής");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), 0);
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
}

TEST_F(LateCheckoutsList, ARoomInHouseOpensTheDialogForItsDeparture) {
  QString roomShown;
  // Stands in for the user while the dialog is open: it shows it, notes the room, ticks paid and
  // presses OK. The cast is to a reference, so a dialog of another class throws instead of passing
  // unnoticed.
  SetModalHandler([&](QDialog& d) {
    auto& dlg = dynamic_cast<TfrmBookingLateCheckout&>(d);
    dlg.show();
    roomShown = dlg.lbRoomNumber->text();
    dlg.cbRoomPaid->setChecked(true);
    dlg.btOK->click();
    return int(QDialog::Accepted);
  });
  TfrmLateCheckoutsView w(*db);
  w.show();
  // All late check-outs are shown first, so that the new row is in the list whatever the current
  // day is.
  w.mnLCViewAll->trigger();
  w.cbxRooms->setCurrentIndex(0);
  w.cbxRoomsSelect();
  // The handler refers to a local of this test, so it is removed before that local goes out of
  // scope.
  SetModalHandler({});
  EXPECT_EQ(roomShown, "12");
  // The combo goes back to no selection after use.
  EXPECT_EQ(w.cbxRooms->currentIndex(), -1);
  // The fixture's rows have ids 1 to 3, so a higher id is the new one. Its day is the departure of
  // the booking of room 12, and 46 is the season 2 price.
  EXPECT_EQ(QueryRows(*db, "SELECT departure, latecheckout_room, ammount FROM late_checkout WHERE latecheckout_id > 3"),
            QStringList{"2027-07-15|12|46"});
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 4);
}

}  // namespace
