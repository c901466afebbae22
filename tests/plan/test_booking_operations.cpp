// The operations the bookings list and the plan share, on the real server: the rows before and
// after, what a refused lock and an error leave behind, and the faults they mend (the reset only
// after a check-out that succeeded, group cancellation of the eligible members only, a deletion
// of a checked-in booking that is all or nothing and never deletes by an empty room number).
#include "ListFixture.h"

#include "bookings/RoomSwaps.h"
#include "common/UserSettings.h"
#include "data/FreeRooms.h"
#include "plan/BookingOperations.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProxy.h"

#include <gtest/gtest.h>

// Adds to the list fixture what these tests share: one-cell queries, a guest in house with the
// rows around him, a foreign lock and the messages that were shown. Expected results are read back
// from the database, not from the objects handed to an operation.
class BookingOps : public ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    // The dialogs object is shared by all tests in the process. Without the reset, messages of an
    // earlier test would upset the checks on how many were shown.
    ScriptedDialogs::instance().reset();
  }
  // Reads the first cell without checking that a row came back, so use it for counts or for rows
  // known to exist.
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  QString text(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toString();
  }
  // A booking in house in its room, with housekeeping and charges rows for the room, and rows
  // of another room and of no room that must stay.
  int checkedIn(const QString& room) {
    // add writes the bookings row alone. The room must name the booking as well, because a
    // check-out from a room that does not is refused.
    const int id = add({.number = "IN", .status = 2, .room = room, .name = "ΜΕΣΑ"});
    exec(
        QStringLiteral("UPDATE rooms SET booking_id = %1, name_1 = 'ΜΕΣΑ' WHERE room_number = '%2'").arg(id).arg(room));
    // Leaves three rows in each table: one for the given room, one for 202 and one with an empty
    // room number. Once the given room is cleared, two must remain. Don't pass "202" here, or the
    // rows that should stay can't be told from those that should go.
    exec(QStringLiteral("INSERT INTO cleaning (room_number, cleaning_date) VALUES ('%1', '2026-07-11'), "
                        "('202', '2026-07-11'), ('', '2026-07-11');"
                        "INSERT INTO charges (room_number, charge_name, ammount) VALUES ('%1', 'Bar', 10), "
                        "('202', 'Bar', 5), ('', 'Bar', 1)")
             .arg(room));
    return id;
  }
  // Uses EXPECT because a fatal ASSERT can't be used in a function that returns a value. When the
  // booking is missing the test is marked as failed but runs on with whatever b then holds.
  TBooking read(int id) {
    TBooking b;
    EXPECT_TRUE(ReadBookingById(*db, id, b));
    return b;
  }
  // Writes the lock as a bare row under another user name, so a refusal can come from the table
  // alone and the test can count afterwards whether the holder's row is still there.
  void otherUserLocks(int id) {
    exec(QStringLiteral("INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
                        "VALUES ('Μαρία', 'bookings', %1, '')")
             .arg(id));
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
};

TEST_F(BookingOps, StatusStatementsWriteOnlyTheirColumns) {
  // A completed move gives the no show something to clear: room 101, second room 102 and the move
  // date of 11 July must all be gone afterwards.
  const int id = add({.number = "S", .status = 0, .room = "101", .moveDone = true, .moveRoom = "102"});
  SetBookingLocked(*db, id, true);
  EXPECT_EQ(scalar(QStringLiteral("SELECT booking_locked FROM bookings WHERE booking_id = %1").arg(id)), 1);
  SetBookingStatus(*db, id, 6);
  EXPECT_EQ(read(id).booking_status, 6);
  MarkNoShow(*db, id);
  TBooking b = read(id);
  EXPECT_EQ(b.booking_status, 5);
  EXPECT_EQ(b.room_number, "");
  EXPECT_EQ(b.break_room_number, "");
  EXPECT_TRUE(IsDayZero(b.break_date));
  EXPECT_TRUE(b.booking_locked);  // the no show leaves the lock flag
  // The lock flag set at the start is still on at this point, so it is the reset that clears it.
  ResetToUnallocated(*db, id);
  b = read(id);
  EXPECT_EQ(b.booking_status, 1);
  EXPECT_FALSE(b.booking_locked);
  EXPECT_FALSE(b.break_done);
}

TEST_F(BookingOps, UnallocationChecksOutFirstAndResetsOnlyAfterASuccess) {
  const int id = checkedIn("101");
  // The operation gets the booking as it was just read, status and room included. Reading it anew
  // for each call keeps the test from passing stale values.
  ASSERT_TRUE(CheckOutAndUnallocate(*db, read(id)));
  const TBooking b = read(id);
  EXPECT_EQ(b.booking_status, 1);
  EXPECT_EQ(b.room_number, "");
  EXPECT_GT(b.old_guests_id, 0);  // the check-out archived the guests, the reset keeps the link
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM old_guests"), 1);
  // An empty room holds -1 as its booking_id, not 0 or NULL.
  EXPECT_EQ(scalar("SELECT booking_id FROM rooms WHERE room_number = '101'"), -1);

  // A room another desk already emptied: the check-out fails and says so, the booking stays.
  const int second = add({.number = "IN2", .status = 2, .room = "102"});
  // IN2 claims to be in house in 102, but the rooms row doesn't name it, and that makes the
  // check-out fail. If the reset ran all the same, the status would be 1 and the room empty.
  ASSERT_FALSE(CheckOutAndUnallocate(*db, read(second)));
  EXPECT_EQ(read(second).booking_status, 2);
  EXPECT_EQ(read(second).room_number, "102");
  // Fatal on purpose: the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("ΔΕΝ έγινε")) << messages()[0].toStdString();
  EXPECT_FALSE(db->inTransaction());
}

TEST_F(BookingOps, UnallocationAfterACompletedMoveChecksOutTheSecondRoom) {
  const int id = add({.number = "MV", .status = 2, .room = "101", .moveDone = true, .moveRoom = "202"});
  // The room after the move, 202, is the one linked to the booking; 101 holds nobody. A check-out
  // that went by room_number would look in the wrong room and archive nothing from 202.
  exec(QStringLiteral("UPDATE rooms SET booking_id = %1, name_1 = 'ΜΕΤΑ' WHERE room_number = '202'").arg(id));
  EXPECT_EQ(PresentRoom(read(id)), "202");
  ASSERT_TRUE(CheckOutAndUnallocate(*db, read(id)));
  EXPECT_EQ(text("SELECT room_number FROM old_guests"), "202");
  EXPECT_EQ(read(id).break_room_number, "");
}

TEST_F(BookingOps, GroupCancellationTakesOnlyTheEligibleMembers) {
  const int allocated = add({.number = "G", .status = 0, .room = "101"});
  const int unallocated = add({.number = "G", .status = 1});
  const int early = add({.number = "G", .status = 1});
  // Even 0 counts as a link to former guests here and bars the member, though its status of 1
  // would do. The other members keep the column's default.
  exec(QStringLiteral("UPDATE bookings SET old_guests_id = 0 WHERE booking_id = %1").arg(early));
  add({.number = "G", .status = 2, .room = "102"});
  add({.number = "G", .status = 3, .room = "201"});
  const int unconfirmed = add({.number = "G", .status = 6, .room = "202"});
  add({.number = "G", .status = 0, .arrival = {2025, 7, 1}, .departure = {2025, 7, 5}});
  add({.number = "H", .status = 0});
  // The comparison includes the order, here that of insertion. Left out are the member with former
  // guests, those with status 2 and 3, the stay of 2025 and the booking numbered H.
  EXPECT_EQ(CancellableGroupMembers(*db, "G", 2026), (QList<int>{allocated, unallocated, unconfirmed}));

  // A fixed moment makes the cancel date predictable; of its date and time only the date is
  // compared.
  const QDateTime when(QDate(2026, 6, 1), QTime(10, 30));
  ASSERT_TRUE(CancelBookingLocked(*db, allocated, when));
  const TBooking b = read(allocated);
  EXPECT_EQ(b.booking_status, 4);
  EXPECT_EQ(b.room_number, "");
  EXPECT_EQ(b.cancel_date, when.date());
  // After a release the lock rows are counted once KeeperSettled has returned true. The other lock
  // tests keep the same order.
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(BookingOps, CancellationKeepsOrClearsTheMoveFlagByCaller) {
  // Both bookings start with a completed move, so the caller is the one difference that matters.
  // The list clears the move date yet leaves break_done set, which means that break_done alone
  // doesn't prove a booking has a move; look at the date too.
  const int list = add({.number = "C1", .status = 0, .room = "101", .moveDone = true, .moveRoom = "102"});
  const int plan = add({.number = "C2", .status = 0, .room = "201", .moveDone = true, .moveRoom = "202"});
  CancelBooking(*db, list, Now(), TOpCaller::List);
  CancelBooking(*db, plan, Now(), TOpCaller::Plan);
  EXPECT_TRUE(read(list).break_done);
  EXPECT_FALSE(read(plan).break_done);
  EXPECT_TRUE(IsDayZero(read(list).break_date));
}

TEST_F(BookingOps, ARefusedLockChangesNothingAndKeepsTheHoldersRow) {
  const int id = add({.number = "L", .status = 0, .room = "101"});
  otherUserLocks(id);
  EXPECT_FALSE(CancelBookingLocked(*db, id, Now()));
  EXPECT_EQ(read(id).booking_status, 0);
  EXPECT_TRUE(KeeperSettled(*db));
  // The one row left is the other user's. A refused attempt must not tidy it away, or the holder
  // would lose the lock without knowing.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 1);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("Μαρία"));

  // The foreign lock is still in place for both calls: the Checked pattern is refused by it, while
  // None passes because it asks for no lock.
  std::optional<TBookingLock> guard;
  EXPECT_FALSE(PassLockPattern(*db, TLockPattern::Checked, id, guard));
  EXPECT_TRUE(PassLockPattern(*db, TLockPattern::None, id, guard));
}

TEST_F(BookingOps, AHeldLockIsReleasedAlsoWhenTheOperationFails) {
  const int id = add({.number = "L", .status = 0, .room = "101"});
  try {
    // The guard lives inside the try block so that the exception destroys it on the way to the
    // handler. Declared outside, it would still hold the lock when the rows are counted below.
    std::optional<TBookingLock> guard;
    ASSERT_TRUE(PassLockPattern(*db, TLockPattern::Held, id, guard));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lock_status WHERE record_id = %1").arg(id)), 1);
    DbQuery bad(*db, QStringLiteral("UPDATE bookings SET no_such_column = 1"));
    bad.execute();
    // Reached only if the faulty statement did not throw; without it the test would pass having
    // proved nothing about failure.
    FAIL() << "the statement should fail";
  } catch (const DbError&) {}
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(BookingOps, AWriteUnderALockThatIsNoLongerTheDesksWritesNothing) {
  // The desk holds the booking's lock; its row went while its session looked ended (a desk of
  // its user name started meanwhile) and another user's desk took the booking. Every write the
  // list makes under the lock is refused in Greek and changes nothing.
  const QString elsewhere = MsgRecordChangedElsewhere;
  // The guests of a booking in house in room 101.
  const auto inHouse = [&](int id) {
    exec(QStringLiteral("UPDATE bookings SET booking_status = 2 WHERE booking_id = %1;"
                        "UPDATE rooms SET booking_id = %1, name_1 = 'ΜΕΣΑ' WHERE room_number = '101'")
             .arg(id));
  };
  // Each entry wraps one operation so that the loop can treat them alike. An operation may return
  // its refusal, show it as a message or throw a DbError; the wrapper passes on the first two and
  // the loop catches the third. Those that return an empty string are expected to throw. Give a
  // new write under the lock its own entry, with prepare when it needs guests in house.
  const struct {
    const char* what;
    std::function<QString(const TBooking&)> write;  // the refusal it said
    std::function<void(int)> prepare = {};          // the booking's state before its lock
  } writes[] = {
      {"the room choice", [&](const TBooking& b) { return StoreRoomChoice(*db, b, "102", "Δίκλινο", 1, false, true); }},
      {"the deletion", [&](const TBooking& b) { return DeleteBooking(*db, b, TOpCaller::List); }},
      {"the payments",
       [&](const TBooking& b) {
         // The deposit has to differ from the booking as read, so that there is a payment to store
         // and thus a write to refuse.
         TBooking paid = b;
         paid.deposit = Money::fromInt(50);
         StorePayments(*db, b, paid);
         return QString();
       }},
      {"the unallocation", [&](const TBooking& b) { return ResetToUnallocated(*db, b.booking_id), QString(); }},
      {"the cancellation",
       [&](const TBooking& b) { return CancelBooking(*db, b.booking_id, Now(), TOpCaller::List), QString(); }},
      {"the hotel change", [&](const TBooking& b) { return MoveGroupToOtherHotel(*db, b), QString(); }},
      {"the check-out of the unallocation",
       [&](const TBooking& b) {
         // The return value only says that it failed. The reason goes to the dialogs, so the last
         // message is taken; the loop empties that list before each round.
         EXPECT_FALSE(CheckOutAndUnallocate(*db, b));
         return messages().isEmpty() ? QString() : messages().last();
       },
       inHouse},
      {"the guests' room move",
       [&](const TBooking& b) {
         TGuestsMove move;
         move.fromRoom = "101";
         move.bookingId = b.booking_id;
         move.toRoom = "102";
         move.roomTypeId = 1;
         return MoveGuestsInHouse(*db, move, QDate(2026, 7, 12)).message;
       },
       inHouse},
  };
  const QString others = QStringLiteral("ΝΙΚΟΣ");
  // The second desk needs a connection of its own. Its name is built from the test database's
  // name.
  DbConnection other("other_" + database_->name());
  other.open(settings());
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    const int id = add({.number = "L", .status = 1, .room = "101"});
    // Runs before the snapshot and before the lock, so its own changes are not taken for changes
    // made by the refused write.
    if (w.prepare) w.prepare(id);
    messages().clear();
    // Takes in all rooms and the archived guests as well as the booking, because a check-out or a
    // room move that stopped halfway could leave its traces there. Bookings of earlier rounds stay
    // in the table, hence the filter on this round's id.
    const auto stored = [&] {
      return (QueryRows(*db, QStringLiteral("SELECT * FROM bookings WHERE booking_id = %1").arg(id)) +
              QueryRows(*db, "SELECT * FROM rooms ORDER BY room_number") + QueryRows(*db, "SELECT * FROM old_guests"))
          .join(u'\n')
          .toStdString();
    };
    const std::string before = stored();
    {
      // The inner block sets the lifetime of the lock. It is released at the closing brace, while
      // the other desk's row for the same booking is in the table, and that release must leave the
      // other row alone.
      TBookingLock lock(*db, id);
      ASSERT_TRUE(lock.ok());
      // Removes the row behind the lock's back. ok() was true a moment ago, so a write that relied
      // on that earlier answer would go ahead.
      exec("DELETE FROM lock_status");
      // Works only because the row has just gone; with it in place the booking would still belong
      // to the first desk.
      ASSERT_TRUE(TRecordLocks(other, others).LockRecord("bookings", id, ""));
      QString said;
      try {
        said = w.write(read(id));
      } catch (const DbError& e) {
        said = e.text();
      }
      // Compares the end of the text since an operation may put its own words first, as the
      // deletion does with MsgDeleteFailed.
      EXPECT_TRUE(said.endsWith(elsewhere)) << said.toStdString();
    }
    EXPECT_EQ(stored(), before);
    // The other desk's lock outlived this desk's release, and went with its own.
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM lock_status"), QStringList(others));
    TRecordLocks(other, others).UnlockRecord("bookings", id, "");
    EXPECT_TRUE(KeeperSettled(other));
    EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM lock_status"), QStringList());
  }
}

TEST_F(BookingOps, DeletingACheckedInBookingEmptiesItsRoomAndOnlyThatRoomsRows) {
  const int id = checkedIn("101");
  // An empty string means the deletion succeeded; otherwise the text is the message to show.
  EXPECT_EQ(DeleteBooking(*db, read(id), TOpCaller::List), "");
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bookings WHERE booking_id = %1").arg(id)), 0);
  EXPECT_EQ(scalar("SELECT booking_id FROM rooms WHERE room_number = '101'"), -1);
  EXPECT_EQ(text("SELECT name_1 FROM rooms WHERE room_number = '101'"), "");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '101'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges WHERE room_number = '101'"), 0);
  // Another room's rows and rows without a room stay.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 2);
}

TEST_F(BookingOps, DeletingAnAllocatedBookingTouchesNoRoomRows) {
  // This booking is here for its rows: three in each table, for 101, 202 and no room. Deleting the
  // allocated booking must leave all of them.
  checkedIn("101");
  const int id = add({.number = "A", .status = 0, .room = "102"});
  EXPECT_EQ(DeleteBooking(*db, read(id), TOpCaller::Plan), "");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 3);
}

TEST_F(BookingOps, AFailedDeletionRollsEverythingBackAndLeavesNoTransactionOpen) {
  const int id = checkedIn("101");
  // The trigger refuses the delete on the bookings table itself. The room, its housekeeping and
  // its charges must then read as before, whether they were changed earlier in the same
  // transaction or not reached at all.
  exec(
      QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON bookings FOR EACH ROW "
                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
  const QString failed = DeleteBooking(*db, read(id), TOpCaller::List);
  EXPECT_TRUE(failed.startsWith(MsgDeleteFailed + "refused")) << failed.toStdString();
  // A transaction left open would take in the connection's later statements, and they would be
  // lost if it were rolled back.
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bookings WHERE booking_id = %1").arg(id)), 1);
  EXPECT_EQ(scalar("SELECT booking_id FROM rooms WHERE room_number = '101'"), id);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '101'"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges WHERE room_number = '101'"), 1);
}

// The deletion's COMMIT is stored but its reply lost, and so is the answer to the question
// whether it was stored: the message the windows show says the outcome is unknown, never "not
// done".
TEST_F(BookingOps, ADeletionInDoubtIsNotCalledNotDone) {
  const int id = checkedIn("101");
  // Only the desk that deletes goes through the proxy. The fixture's own connection goes directly
  // to the server, so it can prepare the booking and later see what was really stored.
  TestProxy proxy(settings().port, 120);
  DbConnection desk("desk");
  desk.open(proxy.through(settings()));
  // Switched on after the desk has connected, so that the faults meet the deletion and not the
  // opening of the connection.
  proxy.loseCommitOutcome();
  const QString said = DeleteBooking(desk, read(id), TOpCaller::List);
  // Two faults: the lost reply to the COMMIT and the lost answer to the question that follows.
  // With only the first, the desk could still have learned the outcome.
  EXPECT_EQ(proxy.faults(), 2);
  EXPECT_TRUE(said.contains("δεν είναι γνωστό αν η αλλαγή")) << said.toStdString();
  EXPECT_FALSE(said.contains(MsgDeleteFailed)) << said.toStdString();
  // The booking is in fact gone, so a message that the deletion failed would have been false.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bookings WHERE booking_id = %1").arg(id)), 0);
}

TEST_F(BookingOps, TheRoomOfAnotherStayIsNotEmptied) {
  // Both bookings claim to be in house in 102, but the rooms row names the second. Deleting the
  // first must go by that link and not by the room number, or it would empty the room of a guest
  // who is still there.
  const int stale = add({.number = "OLD", .status = 2, .room = "102"});
  const int other = add({.number = "NOW", .status = 2, .room = "102"});
  exec(QStringLiteral("UPDATE rooms SET booking_id = %1, name_1 = 'ΑΛΛΟΣ' WHERE room_number = '102'").arg(other));
  EXPECT_EQ(DeleteBooking(*db, read(stale), TOpCaller::List), "");
  EXPECT_EQ(scalar("SELECT booking_id FROM rooms WHERE room_number = '102'"), other);
}

TEST_F(BookingOps, ThePlanDeletesTheFormerGuestsOfADepartedBookingTheListKeepsThem) {
  exec("INSERT INTO old_guests (old_guest_id, room_number) VALUES (41, '201'), (42, '202')");
  const int planOut = add({.number = "O1", .status = 3, .room = "201"});
  const int listOut = add({.number = "O2", .status = 3, .room = "202"});
  // add has no field for the link to the archive, so status 3 alone would leave nothing for the
  // plan to delete along with the booking.
  exec(QStringLiteral("UPDATE bookings SET old_guests_id = 41 WHERE booking_id = %1").arg(planOut));
  exec(QStringLiteral("UPDATE bookings SET old_guests_id = 42 WHERE booking_id = %1").arg(listOut));
  EXPECT_TRUE(IsDepartedBooking(read(planOut)));
  EXPECT_EQ(DeleteBooking(*db, read(planOut), TOpCaller::Plan), "");
  EXPECT_EQ(DeleteBooking(*db, read(listOut), TOpCaller::List), "");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM old_guests WHERE old_guest_id = 41"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM old_guests WHERE old_guest_id = 42"), 1);
}

TEST_F(BookingOps, CancelledBookingsOfOneYearGo) {
  add({.number = "X1", .status = 4});
  add({.number = "X2", .status = 4, .arrival = {2025, 7, 1}, .departure = {2025, 7, 3}});
  add({.number = "X3", .status = 0, .room = "101"});
  // Counts X1 alone. X2 is cancelled too but stays in 2025, though its booking date is the same
  // day in 2026, so the year is that of the stay. X3 has the right year but is not cancelled.
  EXPECT_EQ(DeleteCancelledOfYear(*db, 2026), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM bookings"), 2);
}

TEST_F(BookingOps, BulkPayOffPaysEachRowsTotalOrClearsEveryPayment) {
  const int a = add({.number = "P1", .total = "500", .tax = "8", .deposit = "100", .payoff2 = "20"});
  const int b = add({.number = "P2", .total = "120.5"});
  const int untouched = add({.number = "P3", .total = "90", .deposit = "90"});
  // Type 2 puts each row's total into the first pay-off and clears the rest: for P1 the payment
  // becomes 500, while the deposit of 100 and the second pay-off of 20 go to zero. Each booking
  // gets its own total, not a shared sum.
  BulkPayOff(*db, {a, b}, 2, QDate(2026, 7, 1));
  EXPECT_EQ(read(a).payoff_1, Money::fromString("500"));  // the stay tax is not paid off here
  EXPECT_EQ(read(a).deposit, Money());
  EXPECT_EQ(read(a).payoff_2, Money());
  EXPECT_EQ(read(b).payoff_1, Money::fromString("120.5"));
  EXPECT_EQ(read(b).payoff_1_type, 2);
  EXPECT_EQ(read(b).payoff_1_date, QDate(2026, 7, 1));
  EXPECT_EQ(read(untouched).deposit, Money::fromString("90"));
  // Type 0 turns the same call into a clearing: amount, date and type of the first pay-off all
  // return to their empty values.
  BulkPayOff(*db, {a}, 0);
  EXPECT_EQ(read(a).payoff_1, Money());
  EXPECT_TRUE(IsDayZero(read(a).payoff_1_date));
  EXPECT_EQ(read(a).payoff_1_type, 0);
}

TEST_F(BookingOps, PayOffTotalsAndStoredPayments) {
  const int id = add({.number = "T", .total = "500", .commission = "50", .toPay = "20", .tax = "8"});
  const TBooking asRead = read(id);
  // The list counts 500 - 50 commission + 20 to pay + 8 stay tax = 478, while the plan takes the
  // bare total of 500. The caller therefore changes the amount, not just the window it is shown
  // in.
  EXPECT_EQ(PayOffTotal(asRead, TOpCaller::List), Money::fromString("478"));
  EXPECT_EQ(PayOffTotal(asRead, TOpCaller::Plan), Money::fromString("500"));
  TBooking edited = asRead;
  edited.deposit = Money::fromString("100");
  edited.deposit_type = 1;
  edited.deposit_date = QDate(2026, 6, 2);
  edited.name_1 = "ΑΛΛΟ";  // only payments are stored
  // Gets the booking as first read next to the edited copy. The changed name shows that the rest
  // of the edited copy is not written: the stored name is still "T", which add took from the
  // number.
  StorePayments(*db, asRead, edited);
  EXPECT_EQ(read(id).deposit, Money::fromString("100"));
  EXPECT_EQ(read(id).deposit_date, QDate(2026, 6, 2));
  EXPECT_EQ(read(id).name_1, "T");
}

TEST_F(BookingOps, HotelChangeMovesTheWholeNumberOfThatYear) {
  const int a = add({.number = "HG", .hotel = 1});
  const int b = add({.number = "HG", .hotel = 2});
  const int lastYear = add({.number = "HG", .arrival = {2025, 7, 1}, .departure = {2025, 7, 2}, .hotel = 1});
  // The target comes from the booking passed in: it is in hotel 1, so the group goes to 2. The
  // member already in hotel 2 stays there instead of being switched to 1, and last year's booking
  // with the same number is not touched.
  MoveGroupToOtherHotel(*db, read(a));
  EXPECT_EQ(read(a).hotel_id, 2);
  EXPECT_EQ(read(b).hotel_id, 2);
  EXPECT_EQ(read(lastYear).hotel_id, 1);
}

TEST_F(BookingOps, UndoOfARoomMoveNeedsTheFirstRoomFree) {
  const int id = add({.number = "U", .status = 0, .room = "101", .arrival = {2026, 7, 10}, .departure = {2026, 7, 20}});
  // The move is still to come, which add can't express, since it dates a move only when it is
  // done. The guest has 101 until 14 July and 102 from then on.
  exec(QStringLiteral("UPDATE bookings SET break_date = '2026-07-14', break_room_number = '102' WHERE booking_id = %1")
           .arg(id));
  // This stay fits into 101 from 15 to 18 July because the first guest is to be in 102 by then.
  // Undoing the move would need 101 for the whole stay from 10 to 20 July, and the two would
  // overlap.
  const int taken =
      add({.number = "TAKEN", .status = 0, .room = "101", .arrival = {2026, 7, 15}, .departure = {2026, 7, 18}});
  // Refused: the move stays as it was.
  EXPECT_EQ(UndoRoomMove(*db, id, 1), MsgUndoRoomMoveRefused);
  EXPECT_EQ(read(id).break_date, QDate(2026, 7, 14));
  EXPECT_EQ(read(id).break_room_number, "102");
  // Once the other booking leaves the room the undo goes through.
  exec(QStringLiteral("UPDATE bookings SET booking_status = 4 WHERE booking_id = %1").arg(taken));
  EXPECT_EQ(UndoRoomMove(*db, id, 1), "");
  EXPECT_TRUE(IsDayZero(read(id).break_date));
  EXPECT_EQ(read(id).break_room_number, "");
  EXPECT_EQ(read(id).room_number, "101");
  // A booking that no longer exists gets its own message rather than the empty string of success.
  EXPECT_EQ(UndoRoomMove(*db, 999999, 1), "Η κράτηση άλλαξε ή διαγράφηκε στο μεταξύ.");
}

TEST_F(BookingOps, AChosenRoomIsStoredOnlyWhileItIsStillFree) {
  // Allocation: the booking takes the room and the booked type, becomes allocated and unlocked.
  const int id = add({.number = "A", .status = 1});
  // Sets the lock flag and another booked type first, so that the values checked below can only
  // come from storing the choice.
  exec(QStringLiteral("UPDATE bookings SET booking_locked = 1, booked_room_type_name = 'Στούντιο', "
                      "booked_room_type_rank = 2 WHERE booking_id = %1")
           .arg(id));
  EXPECT_EQ(StoreRoomChoice(*db, read(id), "102", "Δίκλινο", 1, false, true), "");
  TBooking b = read(id);
  EXPECT_EQ(b.booking_status, 0);
  EXPECT_FALSE(b.booking_locked);
  EXPECT_EQ(b.room_number, "102");
  EXPECT_EQ(b.booked_room_type_name, "Δίκλινο");
  EXPECT_EQ(b.booked_room_type_rank, 1);

  // Another desk placed a booking in 101 since the dialog listed it; a room without a row.
  add({.number = "OTHER", .status = 0, .room = "101", .arrival = {2026, 7, 13}, .departure = {2026, 7, 15}});
  // Read again because the first choice changed the row; the booking in b was read before the
  // other stay was added.
  const TBooking before = read(id);
  const TStayPart nights = RoomChoicePeriod(before, false);
  // The other stay holds 101 from 13 to 15 July and this one ends on 14 July, so the night of the
  // 13th clashes. The expected text is built from the same period the operation uses, which keeps
  // room and dates in step.
  EXPECT_EQ(StoreRoomChoice(*db, before, "101", "Δίκλινο", 1, false, false),
            RoomTakenMessage({"101", nights.from, nights.to}));
  // There is no room 999. It is refused with the same message as a taken room, so a room removed
  // since the dialog opened can't be stored.
  EXPECT_EQ(StoreRoomChoice(*db, before, "999", "Δίκλινο", 1, false, false),
            RoomTakenMessage({"999", nights.from, nights.to}));
  EXPECT_EQ(read(id).room_number, "102");
  EXPECT_FALSE(db->inTransaction());
}

TEST_F(BookingOps, TheSecondPartOfAMoveGetsOnlyItsRoomForItsOwnNights) {
  const int id = add({.number = "M", .status = 0, .room = "101"});
  // Splits the stay of 10 to 14 July at the 12th. The second part needs the nights of the 12th and
  // 13th, and the booking that leaves 102 on the 12th doesn't occupy that night.
  exec(QStringLiteral("UPDATE bookings SET break_date = '2026-07-12', break_room_number = '101', "
                      "booked_room_type_name = 'Δίκλινο' WHERE booking_id = %1")
           .arg(id));
  // 102 is taken for the first two nights only: free for the part after the move.
  add({.number = "EARLY", .status = 0, .room = "102", .arrival = {2026, 7, 9}, .departure = {2026, 7, 12}});
  // The first flag selects the part after the move. The type passed along, a studio of rank 2,
  // must not reach the booked type, which belongs to the booking as a whole.
  EXPECT_EQ(StoreRoomChoice(*db, read(id), "102", "Στούντιο", 2, true, false), "");
  const TBooking b = read(id);
  EXPECT_EQ(b.room_number, "101");
  EXPECT_EQ(b.break_room_number, "102");
  EXPECT_EQ(b.booked_room_type_name, "Δίκλινο");
  // The first part cannot go to 102: its nights meet the other stay.
  const TStayPart first = RoomChoicePeriod(b, false);
  // The first part has the nights of the 10th and 11th, and the other stay is in 102 from the 9th
  // until the 12th. The same room is thus free for one part and taken for the other.
  EXPECT_EQ(StoreRoomChoice(*db, b, "102", "Δίκλινο", 1, false, false),
            RoomTakenMessage({"102", first.from, first.to}));
}
