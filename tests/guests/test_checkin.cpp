// Check-in from the list and from the day view: locks, the occupied-room check, the payments
// dialog, and groups.
#include "GuestsFixture.h"

#include "bookings/frmBookingsRemain.h"
#include "kit/WidgetMoneyEdit.h"
#include "plan/CheckIn.h"
#include "plan/WidgetCheckIn.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

// Runs check-ins without a user at the screen. A modal handler takes the place of each dialog's
// event loop: it notes the dialog's name in shown, then lets play press the buttons, and what play
// returns becomes the dialog's result.
class CheckIn : public GuestsFixture {
protected:
  void SetUp() override {
    GuestsFixture::SetUp();
    // The cast is unchecked, so a test that sets play must open no modal dialog other than
    // TfrmBookingsRemain. The dialog is really shown, because isVisible() on its child widgets is
    // false while the window is hidden.
    SetModalHandler([this](QDialog& d) {
      shown << d.objectName();
      if (!play) return int(QDialog::Rejected);
      d.show();
      const int r = play(static_cast<TfrmBookingsRemain&>(d));
      d.hide();
      return r;
    });
  }
  // The handler captures this, so it must be gone before the fixture is destroyed.
  void TearDown() override {
    SetModalHandler({});
    GuestsFixture::TearDown();
  }
  // Once the desk's program ran on: a released lock is its keeper's to delete.
  int locks() {
    EXPECT_TRUE(KeeperSettled(*db));
    return int(scalar("SELECT COUNT(*) FROM lock_status"));
  }
  // A booking lock is given the booking's id and an empty room; a room lock uses table guests,
  // record -1 and the room number. The user name inserted here is what the refusal message must
  // contain.
  void lockAsOtherUser(const QString& table, int record, const QString& room) {
    exec(QStringLiteral("INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
                        "VALUES ('ΜΑΡΙΑ', '%1', %2, '%3')")
             .arg(table)
             .arg(record)
             .arg(room));
  }

  QStringList shown;
  // Left empty, it means the user cancels: the handler returns Rejected without showing the
  // dialog.
  std::function<int(TfrmBookingsRemain&)> play;
};

// Follows one payment from dialog to tables: a total of 500 less a deposit of 100 leaves 400,
// which the pay-off button books as the first pay-off.
TEST_F(CheckIn, ReceiptBookingThatOwesPaysOffInTheDialogAndMovesIn) {
  TStay s;
  s.total = "500";
  s.deposit = "100";
  const int id = addBooking(s);
  // These columns are not covered by addBooking. They show that check-in keeps an existing deposit
  // and note, and copies the third guest into the room.
  exec(
      "UPDATE bookings SET deposit_type = 2, deposit_date = '2026-01-10', name_3 = 'ΠΑΙΔΙ', note = 'ΚΡΑΤΗΜΕΝΗ' "
      "WHERE booking_id = " +
      QString::number(id));
  // Index 0 is the deposit, 1 and 2 are the pay-offs. Only the deposit has an amount at first, so
  // only its date is visible.
  play = [](TfrmBookingsRemain& d) {
    EXPECT_EQ(d.edGrandTotal->text(), "500.00");
    EXPECT_EQ(d.edRemain->text(), "400.00");
    EXPECT_TRUE(d.rbBank[0]->isChecked());
    EXPECT_TRUE(d.dtpDate[0]->isVisible());
    EXPECT_FALSE(d.dtpDate[1]->isVisible());
    // A widget has focus only in an active window, and a test run may never get one, so the focus
    // is checked only when the window is active.
    EXPECT_TRUE(d.edAmount[1]->hasFocus() || !d.isActiveWindow());
    d.btPayoff->click();
    EXPECT_EQ(d.edRemain->text(), "0.00");
    EXPECT_FALSE(d.btPayoff->isEnabled());
    d.btOk->click();
    return d.result();
  };

  EXPECT_EQ(CheckInBookings(nullptr, *db, id, TCheckInScope::Booking), 1);

  EXPECT_EQ(shown, QStringList{"frmBookingsRemain"});
  DbQuery b(*db, "SELECT * FROM bookings");
  b.open();
  EXPECT_EQ(b.asInt("booking_status"), 2);
  EXPECT_EQ(b.asMoney("deposit"), Money::fromInt(100));
  EXPECT_EQ(b.asInt("deposit_type"), 2);
  EXPECT_EQ(b.asDate("deposit_date"), QDate(2026, 1, 10));
  // The 400 lands in pay-off 1 with today's date, while the deposit keeps its own date and type.
  // The unused pay-off 2 is stored with DayZero as its date.
  EXPECT_EQ(b.asMoney("payoff_1"), Money::fromInt(400));
  EXPECT_EQ(b.asDate("payoff_1_date"), Today());
  EXPECT_EQ(b.asInt("payoff_1_type"), 1);
  EXPECT_EQ(b.asDate("payoff_2_date"), DayZero());
  EXPECT_EQ(b.asText("note"), "ΚΡΑΤΗΜΕΝΗ");
  DbQuery r(*db, "SELECT * FROM rooms WHERE room_number = '101'");
  r.open();
  EXPECT_EQ(r.asInt("booking_id"), id);
  EXPECT_EQ(r.asText("name_1"), "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ");
  EXPECT_EQ(r.asText("name_3"), "ΠΑΙΔΙ");
  // The guest fields are taken over from the booking and the wake-up time is DayZero, but
  // room_note belongs to the room and survives the check-in.
  EXPECT_EQ(r.asDateTime("wake_up").date(), DayZero());
  EXPECT_EQ(r.asText("room_note"), "ΒΡΥΣΗ");
  EXPECT_EQ(locks(), 0);
}

// The dialog needs both voucher type 0 and a balance: 300 less a deposit of 300 leaves nothing to
// ask for, and types 1 and 2 are not asked even when they owe 300.
TEST_F(CheckIn, PaymentsDialogOnlyForAReceiptBookingThatOwes) {
  struct Case {
    const char* name;
    int voucherType;
    const char* total;
    const char* deposit;
    bool asked;
  } cases[] = {{"receipt owing", 0, "300", "0", true},
               {"receipt paid", 0, "300", "300", false},
               {"invoice owing", 1, "300", "0", false},
               {"asked at check-out, owing", 2, "300", "0", false}};
  for (const Case& c : cases) {
    // The guests of the previous case would make room 101 count as occupied, so the room is
    // emptied along with the bookings.
    exec("DELETE FROM bookings; UPDATE rooms SET booking_id = -1, name_1 = ''");
    shown.clear();
    TStay s;
    s.voucherType = c.voucherType;
    s.total = c.total;
    s.deposit = c.deposit;
    const int id = addBooking(s);
    // OK is pressed with nothing paid, and the check-in still goes through: an open balance does
    // not block it, only cancelling does.
    play = [](TfrmBookingsRemain& d) {
      d.btOk->click();
      return d.result();
    };
    EXPECT_EQ(CheckInBookings(nullptr, *db, id, TCheckInScope::Booking), 1) << c.name;
    EXPECT_EQ(shown.size(), c.asked ? 1 : 0) << c.name;
  }
}

// All cases share one booking. That works because every refusal must leave it at status 0, which
// is also the state the next case starts from.
TEST_F(CheckIn, RefusalsLeaveTheBookingAllocatedAndNoLockBehind) {
  const int id = addBooking(TStay{});
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString message;
  } cases[] = {
      {"payments cancelled", [] {}, {}},
      {"room not empty", [&] { exec("UPDATE rooms SET booking_id = 999, name_1 = 'ΑΛΛΟΣ' WHERE room_number = '101'"); },
       "Το δωμάτίο δεν είναι άδειο!"},
      {"booking locked", [&] { lockAsOtherUser("bookings", id, ""); }, "ΜΑΡΙΑ"},
      {"room locked", [&] { lockAsOtherUser("guests", -1, "101"); }, "ΜΑΡΙΑ"},
  };
  play = nullptr;  // the payments dialog is cancelled
  for (const Case& c : cases) {
    exec("DELETE FROM lock_status; UPDATE rooms SET booking_id = -1, name_1 = ''");
    ScriptedDialogs::instance().messages.clear();
    c.arrange();
    // Counted after arrange, so it is 1 in the two locked cases and 0 in the others. An equal
    // count afterwards shows that check-in released its own locks and left the other user's in
    // place.
    const int before = locks();
    EXPECT_EQ(CheckInBookings(nullptr, *db, id, TCheckInScope::Booking), 0) << c.name;
    EXPECT_EQ(scalar("SELECT booking_status FROM bookings"), 0) << c.name;
    EXPECT_EQ(locks(), before) << c.name;
    // Cancelling the payments is the user's own choice and brings no message; the other refusals
    // bring exactly one.
    if (c.message.isEmpty()) EXPECT_TRUE(messages().isEmpty()) << c.name;
    else {
      ASSERT_EQ(messages().size(), 1) << c.name;
      EXPECT_TRUE(messages()[0].contains(c.message)) << c.name << messages()[0].toStdString();
    }
  }
}

TEST_F(CheckIn, SelectedBookingMustBeAllocatedAndArrivedByToday) {
  TStay s;
  s.status = 1;
  s.room = "";
  const int unallocated = addBooking(s);
  EXPECT_EQ(CheckInBookings(nullptr, *db, unallocated, TCheckInScope::Booking), 0);
  EXPECT_EQ(messages(), QStringList{"Η κράτηση δεν είναι Allocated!"});
  ScriptedDialogs::instance().messages.clear();
  TStay later;
  later.arrival = Today().addDays(1);
  later.departure = later.arrival.addDays(3);
  // Nothing owing keeps the payments dialog out. With play empty it would be cancelled and also
  // give 0, which would hide whether the arrival date was the reason. This refusal is silent,
  // unlike the one for the status.
  later.total = "0";
  const int tomorrow = addBooking(later);
  EXPECT_EQ(CheckInBookings(nullptr, *db, tomorrow, TCheckInScope::Booking), 0);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(scalar(QStringLiteral("SELECT booking_status FROM bookings WHERE booking_id = %1").arg(tomorrow)), 0);
}

// The three stays share the default booking number and arrival, which makes them one group. Rooms
// 101 and 201 are empty, yet the guests in 102 stop the whole group, so occupancy is checked
// before anyone is moved in.
TEST_F(CheckIn, GroupWithARoomStillOccupiedChecksNobodyIn) {
  TStay s;
  s.total = "0";
  const int first = addBooking(s);
  s.room = "102";
  addBooking(s);
  s.room = "201";
  addBooking(s);
  exec("UPDATE rooms SET booking_id = 999, name_1 = 'ΠΡΟΗΓΟΥΜΕΝΟΣ' WHERE room_number = '102'");
  EXPECT_EQ(CheckInBookings(nullptr, *db, first, TCheckInScope::Group), 0);
  EXPECT_EQ(messages(), QStringList{"1 δωμάτια έχουν πελάτες μέσα!"});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bookings WHERE booking_status = 2"), 0);
}

// A lock held elsewhere costs only its own member, unlike an occupied room. Of four bookings, 102
// is locked and 301 arrives later, which leaves 101 and 201 and a result of 2.
TEST_F(CheckIn, GroupSkipsAMemberLockedElsewhereAndChecksTheOthersIn) {
  TStay s;
  s.total = "0";
  const int first = addBooking(s);
  s.room = "102";
  const int locked = addBooking(s);
  s.room = "201";
  addBooking(s);
  s.room = "301";
  s.arrival = Today().addDays(2);  // arrives later: not part of today's arrival
  addBooking(s);
  lockAsOtherUser("bookings", locked, "");
  EXPECT_EQ(CheckInBookings(nullptr, *db, first, TCheckInScope::Group), 2);
  // An empty room has booking_id -1, so this lists the rooms that received guests.
  EXPECT_EQ(text("SELECT GROUP_CONCAT(room_number ORDER BY room_number) FROM rooms WHERE booking_id <> -1"), "101,201");
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("ΜΑΡΙΑ"));
  // The one lock left is the other user's; those taken for the group are released.
  EXPECT_EQ(locks(), 1);
}

TEST_F(CheckIn, GroupChecksInRoomAfterRoomWhateverTheBookingOrder) {
  TStay s;
  s.total = "100";  // owes: each member passes through the payments dialog, in check-in order
  // The group is started from the booking added first, room 201, so neither insertion order nor
  // the selected booking matches the expected order.
  int first = -1;
  for (const char* room : {"201", "102", "301", "101"}) {
    s.room = room;
    const int id = addBooking(s);
    if (first < 0) first = id;
  }
  QStringList order;
  // Takes the place of the dialog in the overload without a parent widget. Returning true accepts
  // the payments unchanged, so each member goes on to be checked in and leaves its room number in
  // order.
  const TPaymentsDialog payments = [&order](TBooking& booking, Money) {
    order << booking.room_number;
    return true;
  };
  EXPECT_EQ(CheckInBookings(*db, first, TCheckInScope::Group, payments), 4);
  EXPECT_EQ(order, (QStringList{"101", "102", "201", "301"}));
}

// Drives the dialog directly with show(), so the modal handler and play are not involved.
TEST_F(CheckIn, PaymentsDialogTypedPaymentIsDatedTodayAndClearedByX) {
  TfrmBookingsRemain d;
  d.SetData(1, Money::fromInt(300), TPayments{});
  d.show();
  EXPECT_EQ(d.edRemain->text(), "300.00");
  EXPECT_FALSE(d.gbxType[2]->isVisible());
  // Typing an amount reveals the row's type and date with their defaults, and the balance follows
  // at once: 300 less 50 is 250.
  d.edAmount[2]->setText("50");
  EXPECT_TRUE(d.gbxType[2]->isVisible());
  EXPECT_EQ(d.dtpDate[2]->date(), Today());
  EXPECT_TRUE(d.rbCredit[2]->isChecked());
  EXPECT_EQ(d.edRemain->text(), "250.00");
  d.lbClear[2]->click();
  EXPECT_FALSE(d.gbxType[2]->isVisible());
  // Clearing must reset the data as well as hide the row, or the date of a withdrawn payment would
  // be handed back.
  EXPECT_TRUE(d.GetData()[2].amount.isZero());
  EXPECT_EQ(d.GetData()[2].date, DayZero());
  // Both pay-offs taken: the balance is added to pay-off 2, so nothing is left owing.
  d.edAmount[1]->setText("100");
  d.edAmount[2]->setText("50");
  // 300 less 100 and 50 leaves 150, and pay-off 2 grows from 50 to 200.
  d.btPayoff->click();
  EXPECT_EQ(d.GetData()[2].amount, Money::fromInt(200));
  EXPECT_EQ(d.edRemain->text(), "0.00");
  d.grab().save(QDir::temp().filePath("frmBookingsRemain.png"));
  d.hide();
}
