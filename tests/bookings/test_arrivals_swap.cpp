// The day's arrivals: the change window from a row (F9), the exchange of two rooms (candidates,
// refusals, one transaction that checks the rooms again) and the payments dialog's amounts.
#include "bookings/ArrivalsSwap.h"
#include "bookings/BookingFixture.h"
#include "bookings/FrmBookingModify.h"
#include "bookings/frmBookingsRemain.h"
#include "bookings/frmBookingsViewDay.h"
#include "common/ParamsColors.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/TestProxy.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class ArrivalsSwap : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    exec(
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES "
        "('104', 1, 1, 1), ('105', 1, 1, 1), ('106', 1, 1, 1)");
    // id: number, status, room, departure, charged nights, room move, locked
    exec(
        "INSERT INTO bookings (booking_id, booking_number, booking_status, room_number, arrival, departure, "
        "days_1, break_date, break_room_number, booking_locked) VALUES "
        "(1, 'B1', 0, '101', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 0),"
        "(2, 'B1', 0, '102', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 0),"
        "(3, 'B2', 6, '103', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 0),"
        "(4, 'B3', 0, '201', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 0),"
        "(5, 'B4', 0, '104', '2025-07-05', '2025-07-09', 3, '1899-12-30', '', 0),"
        "(6, 'B5', 0, '105', '2025-07-05', '2025-07-08', 3, '2025-07-06', '106', 0),"
        "(7, 'B6', 2, '106', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 0),"
        "(8, 'B7', 0, '202', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 1),"
        "(9, 'B8', 4, '102', '2025-07-05', '2025-07-08', 3, '1899-12-30', '', 0)");
  }
  QStringList rooms() {
    DbQuery q(*db, "SELECT room_number FROM bookings WHERE booking_id IN (1, 2, 3) ORDER BY booking_id");
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) r << q.asText("room_number");
    return r;
  }
};

TEST_F(ArrivalsSwap, CandidatesAndRefusals) {
  struct Case {
    int booking;
    QString refusal;
    QList<TArrivalSwapSide> candidates;
  };
  const QList<Case> cases = {
      // Another group's room of the same type and nights; never one of its own group, another
      // type, a stay of other real nights (same charged nights), a room move, checked in, cancelled.
      {1, {}, {{3, "103"}}},      {3, {}, {{1, "101"}, {2, "102"}}}, {5, MsgSwapNoCandidates, {}},
      {6, MsgSwapImpossible, {}}, {7, MsgSwapNoCandidates, {}},      {8, MsgSwapLocked, {}},
      {9, MsgSwapImpossible, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.booking);
    const TArrivalSwap s = PrepareArrivalSwap(*db, c.booking);
    EXPECT_EQ(s.Refusal, c.refusal);
    EXPECT_EQ(s.Candidates, c.candidates);
  }
}

TEST_F(ArrivalsSwap, ExchangeRunsInOneTransactionAndChecksAgain) {
  const TArrivalSwap s = PrepareArrivalSwap(*db, 1);
  ASSERT_EQ(s.Candidates.size(), 1);

  // The second statement fails: the first is undone.
  // One statement as it stands (the fixture's exec would split it at its semicolons).
  DbQuery(*db,
          "CREATE TRIGGER refuse BEFORE UPDATE ON bookings FOR EACH ROW BEGIN "
          "IF NEW.booking_id = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'; END IF; END")
      .execute();
  EXPECT_ANY_THROW(SwapArrivalRooms(*db, s.Chosen, s.Candidates[0]));
  EXPECT_EQ(rooms(), QStringList({"101", "102", "103"}));
  exec("DROP TRIGGER refuse");

  // A stay that came meanwhile into the room offered: refused, nothing changed.
  exec(
      "INSERT INTO bookings (booking_id, booking_status, room_number, arrival, departure) VALUES "
      "(20, 0, '103', '2025-07-07', '2025-07-09')");
  EXPECT_ANY_THROW(SwapArrivalRooms(*db, s.Chosen, s.Candidates[0]));
  EXPECT_EQ(rooms(), QStringList({"101", "102", "103"}));
  exec("DELETE FROM bookings WHERE booking_id = 20");

  // A booking changed since the candidates were read: refused.
  exec("UPDATE bookings SET departure = '2025-07-09' WHERE booking_id = 3");
  EXPECT_ANY_THROW(SwapArrivalRooms(*db, s.Chosen, s.Candidates[0]));
  exec("UPDATE bookings SET departure = '2025-07-08' WHERE booking_id = 3");

  SwapArrivalRooms(*db, s.Chosen, s.Candidates[0]);
  EXPECT_EQ(rooms(), QStringList({"103", "102", "101"}));
  DbQuery q(*db, "SELECT booking_status FROM bookings WHERE booking_id = 3");
  q.open();
  EXPECT_EQ(q.asInt("booking_status"), 6);

  // The same request again (its first answer was lost, say): the bookings are no longer in the
  // rooms it names, so it is refused, naming them, and never exchanges back.
  try {
    SwapArrivalRooms(*db, s.Chosen, s.Candidates[0]);
    ADD_FAILURE() << "exchanged back";
  } catch (const DbError& e) {
    EXPECT_EQ(e.text(), MsgSwapRoomsMoved({"101", "103"}, {"103", "101"}));
  }
  EXPECT_EQ(rooms(), QStringList({"103", "102", "101"}));
}

TEST_F(ArrivalsSwap, WindowPreparesExchangesAndOpensTheChangeWindow) {
  // The grid's rows take the bookings list's colours (here two of the owner's choice).
  const TColor main = BookingsMain, alt = BookingsMainAlt;
  BookingsMain = 0xBFFFFF;
  BookingsMainAlt = 0xE0F0E0;
  struct TRestore {
    TColor main, alt;
    ~TRestore() {
      BookingsMain = main;
      BookingsMainAlt = alt;
    }
  } restore{main, alt};
  TfrmBookingsViewDay w(*db);
  w.ViewDate = QDate(2025, 7, 5);
  w.show();
  EXPECT_TRUE(w.cbxSwapRooms->isHidden());
  EXPECT_EQ(w.dbgrdDayView->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xBF));
  EXPECT_EQ(w.dbgrdDayView->palette().color(QPalette::AlternateBase), QColor(0xE0, 0xF0, 0xE0));
  QAbstractItemModel* m = w.dbgrdDayView->model();
  auto rowOf = [&](const QString& room) {
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->index(i, 5).data().toString() == room) return i;
    return -1;
  };
  w.dbgrdDayView->setCurrentIndex(m->index(rowOf("101"), 0));
  w.popBookingSwapRooms->trigger();
  ASSERT_FALSE(w.cbxSwapRooms->isHidden());
  EXPECT_EQ(w.lbSwapRoom->text(), "Ανταλλαγή δωμ. 101  με το ");
  EXPECT_EQ(w.cbxSwapRooms->count(), 1);
  EXPECT_EQ(w.cbxSwapRooms->itemText(0), "103");
  SaveGrab(w, "bookings_day_swap");
  EXPECT_TRUE(w.btSwapRoomClick());
  EXPECT_TRUE(w.cbxSwapRooms->isHidden());
  EXPECT_EQ(rooms(), QStringList({"103", "102", "101"}));

  // A refusal is said and shows no controls.
  w.dbgrdDayView->setCurrentIndex(m->index(rowOf("*105"), 0));
  w.popBookingSwapRooms->trigger();
  EXPECT_TRUE(w.cbxSwapRooms->isHidden());
  EXPECT_EQ(messages().last(), MsgSwapImpossible);

  // F9 opens the change window on the row's booking, without a lock.
  QString lead;
  int locks = -1;
  SetModalHandler([&](QDialog& d) {
    if (auto* c = qobject_cast<TFrmBookingModify*>(&d)) {
      c->show();
      lead = c->edRoom->text();
      DbQuery q(*db, "SELECT COUNT(*) FROM lock_status");
      q.open();
      locks = int(q.value(0, 0).toLongLong());
    }
    return int(QDialog::Rejected);
  });
  w.dbgrdDayView->setCurrentIndex(m->index(rowOf("201"), 0));
  EXPECT_EQ(w.popBookingModify->shortcut(), QKeySequence(Qt::Key_F9));
  w.popBookingModify->trigger();
  SetModalHandler({});
  EXPECT_EQ(lead, "201");
  EXPECT_EQ(locks, 0);
}

// The exchange's COMMIT reaches the server, its reply is lost and so is the answer to the desk's
// question whether it was stored: the desk is told that nobody knows whether the rooms were
// exchanged, never that they were not. The same exchange asked again, on the list as it now stands, is
// checked against the rooms it first saw: refused, and the stored exchange is not undone. Only
// a request after that one exchanges them back.
TEST_F(ArrivalsSwap, AnExchangeInDoubtIsNotCalledNotDoneAndIsNotUndoneWhenAskedAgain) {
  TestProxy proxy(settings().port, 120);
  DbConnection desk("desk");
  desk.open(proxy.through(settings()));
  TfrmBookingsViewDay w(desk);
  w.ViewDate = QDate(2025, 7, 5);
  w.show();
  QAbstractItemModel* m = w.dbgrdDayView->model();
  auto exchange = [&](const QString& room, const QString& with) {
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->index(i, 5).data().toString() == room) w.dbgrdDayView->setCurrentIndex(m->index(i, 0));
    w.popBookingSwapRooms->trigger();
    ASSERT_FALSE(w.cbxSwapRooms->isHidden());
    ASSERT_EQ(w.cbxSwapRooms->currentText(), with);
    w.btSwapRoom->click();
  };

  proxy.loseCommitOutcome();
  exchange("101", "103");
  EXPECT_EQ(proxy.faults(), 2);
  EXPECT_EQ(rooms(), QStringList({"103", "102", "101"})) << "the exchange was stored";
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages()[0].contains("δεν είναι γνωστό αν η αλλαγή")) << messages()[0].toStdString();
  EXPECT_FALSE(messages()[0].contains("ΔΕΝ έγινε")) << messages()[0].toStdString();

  // The list read again shows booking 1 in 103: the user asks for the exchange again.
  w.ShowDay();
  clearMessages();
  exchange("103", "101");
  EXPECT_EQ(rooms(), QStringList({"103", "102", "101"}));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].endsWith(MsgSwapRoomsMoved({"101", "103"}, {"103", "101"}))) << messages()[0].toStdString();

  // Asked once more, knowing: exchanged back.
  exchange("103", "101");
  EXPECT_EQ(rooms(), QStringList({"101", "102", "103"}));
}

// The payments dialog holds any amount a booking can owe and gives a stored payment back as it
// was when nobody touched it.
TEST_F(BookingFixture, PaymentsDialogKeepsLargeAndUntouchedAmounts) {
  TPayments stored{};
  stored[0] = {Money::fromString("12345.6789"), QDate(2014, 5, 1), 2};  // before the pickers' first day
  TfrmBookingsRemain d;
  d.SetData(1, Money::fromInt(40000), stored);
  d.show();
  EXPECT_EQ(d.GetData()[0], stored[0]);
  EXPECT_EQ(d.edRemain->value(), Money::fromString("27654.3211"));
  d.edAmount[1]->setText("15000");
  TPayments now = d.GetData();
  EXPECT_EQ(now[0], stored[0]);
  EXPECT_EQ(now[1].amount, Money::fromInt(15000));
  EXPECT_EQ(now[1].date, Today());
  // A text that is no amount is said, and the dialog stays.
  d.edAmount[2]->setText("12.345");
  d.btOk->click();
  EXPECT_NE(d.result(), int(QDialog::Accepted));
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().last().contains("12.345"));
  d.edAmount[2]->setText("100");
  d.btOk->click();
  EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

}  // namespace
