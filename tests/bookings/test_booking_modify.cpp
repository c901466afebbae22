// The change of a stored booking: the recalculation from typed amounts (against the totals the
// booking's stored fields give), the room checks when a stay grows, the save in one transaction
// and the window driven like a user.
#include "bookings/BookingFixture.h"
#include "bookings/BookingModify.h"
#include "bookings/FrmBookingModify.h"
#include "bookings/OpenBookingModify.h"
#include "data/FreeRooms.h"
#include "data/RecordTable.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/TypeKeys.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

Money Eur(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

// A stay of 7 nights in two periods (4 x 50 + 3 x 60) with board of 7 days at 20.
TModifyFields SevenNights() {
  TModifyFields f;
  f.HotelItem = 0;
  f.BoardItem = 2;
  f.Arrival = QDate(2025, 7, 10);
  f.Departure = QDate(2025, 7, 17);
  f.Days = 7;
  f.PeriodDays = {4, 3, 0};
  f.PeriodRates = {Money::fromInt(50), Money::fromInt(60), Money()};
  f.FoodDays = 7;
  f.FoodRate = Money::fromInt(20);
  return f;
}

// Each case changes the 7-night stay and states the totals; every case is also checked against
// what the stored booking's own fields give (ComputeBookingTotals), so the window never shows
// a total the booking does not hold.
TEST_F(BookingFixture, ModifyRecalculationCases) {
  struct Case {
    const char* name;
    int nights;
    int commission;
    std::function<void(TModifyFields&)> change;
    Money bookingTotal, grandTotal, commissionAmount, net;
    QStringList warnings;
  };
  const Money base = Money::fromInt(4 * 50 + 3 * 60 + 7 * 20);  // 520
  const QList<Case> cases = {
      {"as stored", 7, 0, [](TModifyFields&) {}, base, base, {}, {}, {}},
      {"one night more, rows unchanged", 8, 0, [](TModifyFields&) {}, base, base, {}, {}, {MsgChargeDaysDiffer}},
      {"early booking of 15 typed",
       7,
       0,
       [](TModifyFields& f) { f.EarlyBook = TBookingModifyModel::ReductionExit(Money::fromInt(15)); },
       base - Money::fromInt(15),
       base - Money::fromInt(15),
       {},
       {},
       {}},
      {"commission 20 % on 500, paid apart",
       7,
       20,
       [](TModifyFields& f) {
         f.ErrorCorrection = Money::fromInt(-20);
         f.DetachCommission = true;
         f.OvernightTaxCharged = true;  // 7 nights x 1.50 in hotel 1
       },
       Money::fromInt(500),
       Eur("410.50"),
       Money::fromInt(100),
       Money::fromInt(400),
       {}},
      {"commission 20 % on 500, not paid",
       7,
       20,
       [](TModifyFields& f) {
         f.ErrorCorrection = Money::fromInt(-20);
         f.OvernightTaxCharged = true;
       },
       Money::fromInt(500),
       Eur("510.50"),
       Money::fromInt(100),
       Money::fromInt(400),
       {}},
      {"board charged without a board kind",
       7,
       0,
       [](TModifyFields& f) { f.BoardItem = 0; },
       base,
       base,
       {},
       {},
       {MsgBoardKindMissing}},
      {"more board days than nights",
       7,
       0,
       [](TModifyFields& f) { f.FoodDays = 8; },
       base + Money::fromInt(20),
       base + Money::fromInt(20),
       {},
       {},
       {MsgBoardDaysExceed}},
      {"offers and reductions on both",
       7,
       0,
       [](TModifyFields& f) {
         f.PaxReduct = Money::fromInt(-10);
         f.AccomOffers = {Eur("-5.25"), Money(), Money::fromInt(-4)};
         f.FoodOffers = {Money::fromInt(-3), Money(), Money()};
         f.FoodOpaque = Eur("-0.75");
       },
       base - Money::fromInt(23),
       base - Money::fromInt(23),
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TModifyFields f = SevenNights();
    c.change(f);
    QStringList warnings;
    const TModifyTotals t = RecalcModify(f, c.nights, c.commission, TModifyTotals(), &warnings);
    EXPECT_EQ(t.BookingTotal, c.bookingTotal);
    EXPECT_EQ(t.GrandTotal, c.grandTotal);
    EXPECT_EQ(t.CommissionAmount, c.commissionAmount);
    EXPECT_EQ(t.NetAmount, c.net);
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(t.Discounts, t.StartPrice - (t.AccomFinal + t.FoodFinal));

    const TBooking b = BookingOfFields(TBooking(), f, t, false);
    EXPECT_EQ(b.RoomsCharge + b.FoodCharge, t.BookingTotal);
    EXPECT_EQ(b.NetAfterCommission + b.overnight_tax, t.GrandTotal);
  }
}

TEST(ModifyModel, CommissionKeptWithoutOperatorCommissionAndCalculatorCuts) {
  TModifyFields f = SevenNights();
  TModifyTotals previous;
  previous.CommissionAmount = Money::fromInt(30);
  previous.CommissionToPay = Money::fromInt(30);
  previous.NetAmount = Money::fromInt(270);
  const TModifyTotals t = RecalcModify(f, 7, 0, previous);
  EXPECT_EQ(t.CommissionAmount, Money::fromInt(30));
  EXPECT_EQ(t.NetAmount, Money::fromInt(270));

  // 33.33 at 33 %: 10.9989 is the discount, cut (not rounded) at the ten-thousandth.
  const auto [rest, part] = DiscountCalculator(Eur("33.33"), Money::fromInt(33));
  EXPECT_EQ(part, Eur("-10.9989"));
  EXPECT_EQ(rest, Eur("-22.3311"));
}

TEST(ModifyModel, SavedBookingTakesFieldsAndKeepsTheRest) {
  TBooking asRead;
  asRead.booking_status = 2;
  asRead.deposit = Money::fromInt(100);
  asRead.break_date = QDate(2025, 7, 12);
  asRead.discount_2_days = 3;
  asRead.ac = true;
  asRead.ac_switch_off = QDateTime(QDate(2025, 7, 14), QTime(10, 30));
  TModifyFields f = SevenNights();
  f.LeadName = "   ";
  f.Request = QString(" ") + QString(170, QChar(0x0391)) + " ";  // 170 Greek capitals
  f.OfferNames = {"EARLY", "KEPT?", "ROW3"};
  f.AccomOffers = {Money::fromInt(-5), Money(), Money()};
  f.FoodOffers = {Money(), Money(), Money::fromInt(-2)};
  f.AC = true;
  const TModifyTotals t = RecalcModify(f, 7, 0, TModifyTotals());
  TBooking b = BookingOfFields(asRead, f, t, true);
  EXPECT_EQ(b.lead_name, "GUEST");
  EXPECT_EQ(b.request, QString(160, QChar(0x0391)));
  EXPECT_EQ(b.discount_1_name, "EARLY");
  EXPECT_EQ(b.discount_2_name, "");  // a row without amounts keeps no name
  EXPECT_EQ(b.discount_3_name, "ROW3");
  EXPECT_EQ(b.booking_status, 2);
  EXPECT_EQ(b.deposit, Money::fromInt(100));
  EXPECT_EQ(b.break_date, QDate(2025, 7, 12));
  EXPECT_EQ(b.discount_2_days, 3);
  EXPECT_EQ(b.ac_switch_off, QDateTime(QDate(2025, 7, 14), QTime(10, 30)));  // A/C was on already: it stays
  EXPECT_EQ(b.food, "HB");
  b = BookingOfFields(asRead, f, t, false);
  EXPECT_EQ(b.ac_switch_off, QDateTime(QDate(2025, 7, 17), QTime(0, 0)));  // switched on now: off on the departure
  f.AC = false;
  EXPECT_EQ(BookingOfFields(asRead, f, t, true).ac_switch_off, DayZeroTime());
  // A document kind the window does not offer is kept until one is chosen.
  asRead.voucher_type = 2;
  TModifyInputs in;
  in.Booking = asRead;
  f = FieldsOfBooking(in);
  EXPECT_EQ(BookingOfFields(asRead, f, t, true).voucher_type, 2);
  f.VoucherType = 1;
  EXPECT_EQ(BookingOfFields(asRead, f, t, true).voucher_type, 1);
}

// The room a stay holds on added nights, with room moves on either side; the booking itself
// never blocks its own room.
TEST_F(BookingFixture, ModifyStayExtensionChecksTheRoomHeld) {
  struct Case {
    const char* name;
    const char* others;  // rows inserted besides the booking
    QDate breakDate;
    QDate arrival, departure;
    bool before, after;
  };
  const QDate zero = DayZero();
  const QList<Case> cases = {
      {"free after", "", zero, {2025, 7, 10}, {2025, 7, 17}, true, true},
      {"next stay in the room",
       "(0, '101', '2025-07-15', '2025-07-18', '1899-12-30', '')",
       zero,
       {2025, 7, 10},
       {2025, 7, 17},
       true,
       false},
      {"cancelled stay does not count",
       "(4, '101', '2025-07-15', '2025-07-18', '1899-12-30', '')",
       zero,
       {2025, 7, 10},
       {2025, 7, 17},
       true,
       true},
      {"moved out of the room: the first room is not checked",
       "(0, '101', '2025-07-15', '2025-07-18', '1899-12-30', '')",
       QDate(2025, 7, 13),
       {2025, 7, 10},
       {2025, 7, 17},
       true,
       true},
      {"moved: the second room is checked",
       "(0, '102', '2025-07-15', '2025-07-18', '1899-12-30', '')",
       QDate(2025, 7, 13),
       {2025, 7, 10},
       {2025, 7, 17},
       true,
       false},
      {"another booking moves into the room",
       "(0, '103', '2025-07-12', '2025-07-20', '2025-07-16', '101')",
       zero,
       {2025, 7, 10},
       {2025, 7, 17},
       true,
       false},
      {"another booking moved out before the added nights",
       "(0, '101', '2025-07-15', '2025-07-20', '2025-07-15', '103')",
       zero,
       {2025, 7, 10},
       {2025, 7, 17},
       true,
       true},
      {"earlier arrival into a stay before",
       "(0, '101', '2025-07-07', '2025-07-09', '1899-12-30', '')",
       zero,
       {2025, 7, 8},
       {2025, 7, 15},
       false,
       true},
      {"earlier arrival after the stay before",
       "(0, '101', '2025-07-07', '2025-07-09', '1899-12-30', '')",
       zero,
       {2025, 7, 9},
       {2025, 7, 15},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM bookings");
    exec(QStringLiteral("INSERT INTO bookings (booking_id, booking_status, room_number, arrival, departure, "
                        "break_date, break_room_number) VALUES (1, 0, '101', '2025-07-10', '2025-07-15', '%1', '%2')")
             .arg(c.breakDate.toString(Qt::ISODate), IsDayZero(c.breakDate) ? QString() : QStringLiteral("102")));
    if (*c.others)
      exec(QStringLiteral("INSERT INTO bookings (booking_status, room_number, arrival, departure, break_date, "
                          "break_room_number) VALUES ") +
           QString::fromUtf8(c.others));
    TBooking stored;
    ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, stored));
    const TStayCheck check = CheckStayExtension(*db, stored, c.arrival, c.departure);
    EXPECT_EQ(check.BeforeOk, c.before);
    EXPECT_EQ(check.AfterOk, c.after);
  }
  // The booking's own nights never block it.
  exec("DELETE FROM bookings");
  exec(
      "INSERT INTO bookings (booking_id, room_number, arrival, departure) VALUES (1, '101', '2025-07-10', "
      "'2025-07-15')");
  EXPECT_TRUE(IsRoomFreeExcept(*db, "101", QDate(2025, 7, 12), QDate(2025, 7, 16), {1}));
  EXPECT_FALSE(IsRoomFreeExcept(*db, "101", QDate(2025, 7, 12), QDate(2025, 7, 16), {}));
}

class ModifySave : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    // Checked in, moved on the 14th from 101 into 102 (done): the guests are in 102.
    exec(
        "INSERT INTO bookings (booking_id, booking_status, touroper_id, room_number, arrival, departure, "
        "break_date, break_room_number, break_done, lead_name, days_1, rate_1, booking_total, deposit) VALUES "
        "(1, 2, 1, '101', '2025-07-10', '2025-07-20', '2025-07-14', '102', 1, 'ΑΛΦΑ', 10, 50, 500, 120)");
    for (const char* room : {"101", "102"})
      for (int day = 15; day <= 21; ++day)
        exec(QStringLiteral("INSERT INTO cleaning (room_number, cleaning_date, cleaning_action) VALUES "
                            "('%1', '2025-07-%2', 1)")
                 .arg(QString::fromLatin1(room))
                 .arg(day));
  }
  QStringList cleaning() {
    DbQuery q(*db, "SELECT room_number, cleaning_date FROM cleaning ORDER BY room_number, cleaning_date");
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
      rows << q.asText("room_number") + " " + q.asDate("cleaning_date").toString("dd");
    return rows;
  }
  TBooking read() {
    TBooking b;
    EXPECT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
    return b;
  }
  // The stay brought forward from the 20th to the 17th, priced for 7 nights.
  TBooking shortened(const TBooking& asRead) {
    TBooking b = asRead;
    b.departure = QDate(2025, 7, 17);
    b.days_1 = 7;
    b.booking_total = Money::fromInt(350);
    return b;
  }
};

TEST_F(ModifySave, ShorterCheckedInStayDropsTheCleaningOfTheRoomTheGuestsAreIn) {
  const TBooking asRead = read();
  const QStringList before = cleaning();
  SaveModifiedBooking(*db, asRead, shortened(asRead));
  const TBooking after = read();
  EXPECT_EQ(after.departure, QDate(2025, 7, 17));
  EXPECT_EQ(after.booking_total, Money::fromInt(350));
  EXPECT_EQ(after.deposit, Money::fromInt(120));
  QStringList expected;
  for (int day = 15; day <= 21; ++day) expected << QStringLiteral("101 %1").arg(day);
  expected << "102 15"
           << "102 16";
  EXPECT_EQ(cleaning(), expected);
  EXPECT_EQ(before.size(), 14);
}

TEST_F(ModifySave, FailureInsideTheTransactionLeavesEverything) {
  const TBooking asRead = read();
  const QStringList before = cleaning();
  exec(
      "CREATE TRIGGER refuse BEFORE DELETE ON cleaning FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
  EXPECT_ANY_THROW(SaveModifiedBooking(*db, asRead, shortened(asRead)));
  EXPECT_EQ(read(), asRead);
  EXPECT_EQ(cleaning(), before);
  // A booking deleted meanwhile is no success either.
  exec("DROP TRIGGER refuse");
  exec("DELETE FROM bookings");
  EXPECT_ANY_THROW(SaveModifiedBooking(*db, asRead, shortened(asRead)));
  EXPECT_EQ(cleaning(), before);
}

TEST_F(ModifySave, ValuesBeyondTheWindowsBoxesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::function<void(TBooking&)> change;
    QString caption;
  };
  const Case cases[] = {
      {"a stay of 10,000 nights", [](TBooking& b) { b.departure = b.arrival.addDays(10000); }, "Ημέρες"},
      {"1,000 adults", [](TBooking& b) { b.pax = 1000; }, "Άτομα"},
      {"-1 babies", [](TBooking& b) { b.baby = -1; }, "Μωρά"},
      {"a reduction of trillions", [](TBooking& b) { b.early_booking = Money::fromInt(-922'000'000'000'000); },
       "Early booking"},
      {"a stay tax of 1,000", [](TBooking& b) { b.overnight_tax = Money::fromInt(1000); }, "Τέλος διανυκτέρ."},
  };
  for (const Case& c : cases) {
    const TBooking asRead = read();
    TBooking edited = asRead;
    c.change(edited);
    try {
      SaveModifiedBooking(*db, asRead, edited);
      ADD_FAILURE() << c.what << ": stored";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.text().startsWith(QStringLiteral("«%1»:").arg(c.caption))) << c.what << e.text().toStdString();
    }
    EXPECT_EQ(read(), asRead) << c.what;
  }
  // A stored value the window could not show does not stop another change.
  exec("UPDATE bookings SET pax_reduct = -20000 WHERE booking_id = 1");
  const TBooking asRead = read();
  TBooking edited = asRead;
  edited.note = QStringLiteral("ΑΛΛΑΓΗ");
  SaveModifiedBooking(*db, asRead, edited);
  EXPECT_EQ(read().note, QStringLiteral("ΑΛΛΑΓΗ"));
}

TEST_F(ModifySave, AddedNightsTakenSinceTheDatesWereChangedRefuseTheSave) {
  // The stay of 101/102 ends on the 20th in 102; a night more there, booked meanwhile elsewhere.
  const TBooking asRead = read();
  TBooking longer = asRead;
  longer.departure = QDate(2025, 7, 21);
  addBooking("102", QDate(2025, 7, 20), QDate(2025, 7, 22));
  try {
    SaveModifiedBooking(*db, asRead, longer);
    ADD_FAILURE() << "stored";
  } catch (const DbError& e) {
    EXPECT_EQ(e.text(), RoomTakenMessage({"102", QDate(2025, 7, 20), QDate(2025, 7, 21)}));
  }
  EXPECT_EQ(read(), asRead);
  // The nights before the arrival are claimed in the first room; a free night stores.
  TBooking earlier = asRead;
  earlier.arrival = QDate(2025, 7, 9);
  SaveModifiedBooking(*db, asRead, earlier);
  EXPECT_EQ(read().arrival, QDate(2025, 7, 9));
}

// The window through its opener: filled from the stored row, a date changed, saved; the lock
// held while it is shown and released after.
TEST_F(BookingFixture, ModifyWindowChangesAndSavesUnderLock) {
  exec(
      "INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, booking_number, room_number, "
      "arrival, departure, lead_name, pax, food, days_1, rate_1, days_2, rate_2, food_days, food_rate, "
      "booking_total, commission, commission_to_pay, early_booking) VALUES "
      "(1, 0, 1, 1, 'B100', '101', '2025-07-10', '2025-07-17', 'ΑΛΦΑ', 2, 'FB', 4, 50, 3, 60, 7, 40, 640, 64, 64, "
      "-20)");
  addBooking("101", QDate(2025, 7, 19), QDate(2025, 7, 25));
  int locksWhileShown = -1;
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<TFrmBookingModify*>(&d);
    if (!w) return int(QDialog::Rejected);
    w->show();
    DbQuery locks(*db, "SELECT COUNT(*) FROM lock_status WHERE table_name = 'bookings' AND record_id = 1");
    locks.open();
    locksWhileShown = int(locks.value(0, 0).toLongLong());
    EXPECT_EQ(w->edLeadName->text(), "ΑΛΦΑ");
    EXPECT_EQ(w->edDays->value(), 7);
    EXPECT_EQ(w->edBookingTotal->text(), "640.00");
    EXPECT_EQ(w->edCommission->text(), "10");
    EXPECT_EQ(w->edCommissionAmmount->text(), "64.00");
    SaveGrab(*w, "booking_modify");
    // One night more: the room is free that night.
    w->dtpDeparture->setDate(QDate(2025, 7, 18));
    EXPECT_EQ(w->edDays->value(), 8);
    // Two nights more runs into the next stay: both dates go back.
    w->dtpDeparture->setDate(QDate(2025, 7, 20));
    EXPECT_EQ(w->dtpDeparture->date(), QDate(2025, 7, 17));
    EXPECT_TRUE(messages().contains(MsgNoRoomAfterDeparture));
    w->dtpDeparture->setDate(QDate(2025, 7, 18));
    w->edPeriodDays[1]->setValue(4);
    w->edLeadName->setText("");
    w->btCalc->click();
    EXPECT_EQ(w->edBookingTotal->text(), "700.00");  // 4x50 + 4x60 + 7x40 - 20
    w->btChange->click();
    return w->result();
  });
  EXPECT_TRUE(OpenBookingModify(nullptr, *db, 1, true));
  SetModalHandler({});
  EXPECT_EQ(locksWhileShown, 1);
  EXPECT_TRUE(KeeperSettled(*db));
  DbQuery locks(*db, "SELECT COUNT(*) FROM lock_status");
  locks.open();
  EXPECT_EQ(locks.value(0, 0).toLongLong(), 0);
  TBooking b;
  ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
  EXPECT_EQ(b.departure, QDate(2025, 7, 18));
  EXPECT_EQ(b.days_2, 4);
  EXPECT_EQ(b.lead_name, "GUEST");
  EXPECT_EQ(b.booking_total, Money::fromInt(700));
  EXPECT_EQ(b.commission, Money::fromInt(70));
  EXPECT_EQ(b.food, "FB");
}

// Dates typed at the keyboard: a departure in the next month whose day comes before the
// arrival's is checked once typed whole, not as the day typed into the month shown (which would
// have put it back to the night after the arrival); one that runs into the next stay goes back
// with its message.
TEST_F(BookingFixture, ModifyWindowChecksDatesTypedWhole) {
  exec(
      "INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, booking_number, room_number, "
      "arrival, departure, lead_name, pax, food, days_1, rate_1, booking_total) VALUES "
      "(1, 0, 1, 1, 'B100', '101', '2025-07-10', '2025-07-17', 'ΑΛΦΑ', 2, 'RO', 7, 50, 350)");
  addBooking("101", QDate(2025, 8, 5), QDate(2025, 8, 9));
  struct Case {
    const char* keys;  // typed into the departure
    QDate departure;
    int nights;
    QStringList messages;
  };
  const Case cases[] = {
      {"{Ctrl+A}02/08/25{Tab}", QDate(2025, 8, 2), 23, {}},
      {"{Ctrl+A}07/08/25{Tab}", QDate(2025, 7, 17), 7, {MsgNoRoomAfterDeparture}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScriptedDialogs::instance().reset();
    SetModalHandler([&](QDialog& d) {
      auto* w = qobject_cast<TFrmBookingModify*>(&d);
      if (!w) return int(QDialog::Rejected);
      w->show();
      EnterByTab(w->dtpDeparture);
      TypeKeys(w->dtpDeparture, QString::fromUtf8(c.keys));
      EXPECT_EQ(w->dtpDeparture->date(), c.departure);
      EXPECT_EQ(w->edDays->value(), c.nights);
      EXPECT_EQ(w->dtpArrival->date(), QDate(2025, 7, 10));
      return int(QDialog::Rejected);
    });
    OpenBookingModify(nullptr, *db, 1, true);
    SetModalHandler({});
    EXPECT_EQ(messages().join(u',').toStdString(), c.messages.join(u',').toStdString());
  }
}

// A departure typed whole over a stay that ends in the next month: the 31st is read against the
// March typed, not the April the field held (which has no 31st), and the change stores it.
TEST_F(BookingFixture, ModifyWindowStoresTheThirtyFirstTypedOverAnotherMonth) {
  exec(
      "INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, booking_number, room_number, "
      "arrival, departure, lead_name, pax, food, days_1, rate_1, booking_total) VALUES "
      "(1, 0, 1, 1, 'B100', '101', '2027-03-28', '2027-04-01', 'ΑΛΦΑ', 2, 'RO', 4, 50, 200)");
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<TFrmBookingModify*>(&d);
    if (!w) return int(QDialog::Rejected);
    w->show();
    EnterByTab(w->dtpDeparture);
    TypeKeys(w->dtpDeparture, "{Ctrl+A}31/03/27{Tab}");
    EXPECT_EQ(w->dtpDeparture->text(), "31/03/27");
    EXPECT_EQ(w->edDays->value(), 3);
    w->edPeriodDays[0]->setValue(3);  // the nights charged, as the desk corrects them
    w->btCalc->click();
    w->btChange->click();
    return w->result();
  });
  EXPECT_TRUE(OpenBookingModify(nullptr, *db, 1, true));
  SetModalHandler({});
  EXPECT_EQ(messages().join(u',').toStdString(), "");
  TBooking b;
  ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
  EXPECT_EQ(b.departure, QDate(2027, 3, 31));
  EXPECT_EQ(b.days_1 + b.days_2 + b.days_3, 3);
}

// The nights typed at the keyboard into a stay with a room move on its fifth night: "10" is read
// whole, not its "1" first (which the move would have raised to 6 before the "0" came, making
// 60).
TEST_F(BookingFixture, ModifyWindowReadsNightsTypedWhole) {
  exec(
      "INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, booking_number, room_number, "
      "arrival, departure, break_date, break_room_number, lead_name, pax, food, days_1, rate_1, booking_total) VALUES "
      "(1, 0, 1, 1, 'B100', '101', '2025-07-10', '2025-07-17', '2025-07-15', '102', 'ΑΛΦΑ', 2, 'RO', 7, 50, 350)");
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<TFrmBookingModify*>(&d);
    if (!w) return int(QDialog::Rejected);
    w->show();
    EnterByTab(w->edDays);
    TypeKeys(w->edDays, "10{Tab}");
    EXPECT_EQ(w->edDays->value(), 10);
    EXPECT_EQ(w->dtpDeparture->date(), QDate(2025, 7, 20));
    // Closed as a modal window closes, before it is destroyed: the persons' box that Tab left
    // the focus in hears of its leaving while the window is still whole.
    w->reject();
    return int(QDialog::Rejected);
  });
  OpenBookingModify(nullptr, *db, 1, true);
  SetModalHandler({});
  EXPECT_EQ(messages().join(u',').toStdString(), "");
}

TEST_F(BookingFixture, ModifyWindowKeepsTheEditsWhenTheSaveFails) {
  exec(
      "INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, room_number, arrival, departure, "
      "lead_name, pax, days_1, rate_1, booking_total) VALUES "
      "(1, 2, 1, 2, '101', '2025-07-10', '2025-07-15', 'ΒΗΤΑ', 2, 5, 50, 250)");
  exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON bookings FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<TFrmBookingModify*>(&d);
    if (!w) return int(QDialog::Rejected);
    w->show();
    // Checked in: the arrival stays as it is.
    EXPECT_FALSE(w->dtpArrival->isEnabled());
    EXPECT_TRUE(w->dtpDeparture->isEnabled());
    w->edLeadName->setText("ΓΑΜΜΑ");
    w->btChange->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(w->edLeadName->text(), "ΓΑΜΜΑ");
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(OpenBookingModify(nullptr, *db, 1, false));
  SetModalHandler({});
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().last().startsWith(MsgModifySaveFailed));
  EXPECT_TRUE(messages().last().contains("disk full"));
  TBooking b;
  ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
  EXPECT_EQ(b.lead_name, "ΒΗΤΑ");
}

}  // namespace
