// Check-out of a room and of a group against the real server: what is archived, what is
// cleared, and that a failure is reported and leaves the room whole.
#include "GuestsFixture.h"

#include "guests/CheckOut.h"
#include "platform/db/DbQuery.h"

#include <array>

// Each test seeds bookings through addBooking, puts guests into rooms with moveIn, runs
// CheckOutRoom or CheckOutGroup and then reads the tables back with SQL, so the expectations rest
// on stored rows as well as on return values. A default TStay belongs to group "G1", which is how
// the group tests find their bookings. Questions are answered by queueing a button with answer
// before the call, and the texts shown are collected in messages, questions and errors alike, in
// the order they appeared.
class CheckOut : public GuestsFixture {
protected:
  // A failed read is recorded as a test failure but does not stop the test; the caller then gets
  // whatever the read left in the struct.
  TRoom room(const QString& number) {
    TRoom r;
    EXPECT_TRUE(ReadRoomByNumber(*db, number, r));
    return r;
  }
  // One group in 101, 102 and 201, guests "Α", "Β" and "Γ"; the three booking ids.
  std::array<int, 3> threeRoomsInHouse() {
    TStay s;
    std::array<int, 3> ids{};
    const char* rooms[] = {"101", "102", "201"};
    const char* names[] = {"Α", "Β", "Γ"};
    // The same TStay is reused and only its room changes, so the three bookings share one group.
    for (int i = 0; i < 3; ++i) {
      s.room = rooms[i];
      ids[i] = addBooking(s);
      moveIn(ids[i], rooms[i], {names[i]});
    }
    return ids;
  }
  int oldGuests() { return int(scalar("SELECT COUNT(*) FROM old_guests")); }
  // Makes every insert of a former guest for the room fail on the server.
  void failOldGuestInsertFor(const QString& roomNumber) {
    // The trigger body contains semicolons, hence the DELIMITER lines around it. SIGNAL aborts the
    // insert with the given text, and the IF lets the other rooms through, so one room of a group
    // can fail alone.
    exec(QStringLiteral(
             "DELIMITER //\nCREATE TRIGGER refuse_old_guest BEFORE INSERT ON old_guests FOR EACH ROW "
             "IF NEW.room_number = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by test'; END IF//\n"
             "DELIMITER ;")
             .arg(roomNumber));
  }
};

TEST_F(CheckOut, RoomIsArchivedClearedAndItsMarksMoveInOrder) {
  TStay s;
  s.hotel = 2;  // the booking's hotel, not the room's, goes to the former guest
  s.arrival = QDate(2026, 7, 1);
  s.departure = QDate(2026, 7, 8);
  const int id = addBooking(s);
  moveIn(id, "101", {"ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ", "ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ"});
  // The rows for 102 must survive the check-out of 101. The marks of 101 go in with 4 July before
  // 3 July, so the date order expected below is not the order of insertion.
  exec(
      "INSERT INTO charges (room_number, charge_name, ammount) VALUES ('101', 'BAR', 12.5), ('102', 'BAR', 3);"
      "INSERT INTO cleaning (room_number, cleaning_date, cleaning_action) VALUES "
      "('101', '2026-07-04', 2), ('101', '2026-07-03', 1), ('102', '2026-07-03', 1)");

  ASSERT_TRUE(CheckOutRoom(*db, room("101")));

  DbQuery g(*db, "SELECT * FROM old_guests");
  g.open();
  ASSERT_EQ(g.recordCount(), 1);
  EXPECT_EQ(g.asInt("booking_id"), id);
  EXPECT_EQ(g.asInt("hotel_id"), 2);
  EXPECT_EQ(g.asText("room_number"), "101");
  EXPECT_EQ(g.asInt("touroper_id"), 1);
  EXPECT_EQ(g.asDate("arrival"), QDate(2026, 7, 1));
  EXPECT_EQ(g.asDate("departure"), QDate(2026, 7, 8));
  EXPECT_EQ(g.asText("name_2"), "ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ");
  EXPECT_EQ(g.asText("passport_1"), "AB123");
  EXPECT_EQ(g.asDate("birthday_1"), QDate(1980, 5, 17));

  DbQuery b(*db, "SELECT booking_status, old_guests_id FROM bookings");
  b.open();
  EXPECT_EQ(b.asInt("booking_status"), 3);
  // The booking keeps the id of its archived row, which links the two after the room is cleared.
  EXPECT_EQ(b.asInt("old_guests_id"), g.asInt("old_guest_id"));

  DbQuery a(*db, "SELECT cleaning_action, cleaning_date FROM cleaning_archive");
  a.open();
  QStringList marks;
  for (a.first(); !a.eof(); a.next())
    marks << QStringLiteral("%1 %2").arg(a.asInt("cleaning_action")).arg(a.asDate("cleaning_date").toString("MM-dd"));
  // The two marks from cleaning stand between two added ones: action 6 dated with the arrival and
  // action 7 dated with the departure.
  EXPECT_EQ(marks, QStringList({"6 07-01", "1 07-03", "2 07-04", "7 07-08"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '101'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning WHERE room_number = '102'"), 1);
  EXPECT_EQ(text("SELECT GROUP_CONCAT(room_number) FROM charges"), "102");

  const TRoom after = room("101");
  EXPECT_EQ(after.booking_id, -1);
  EXPECT_TRUE(after.name_1.isEmpty());
  EXPECT_TRUE(after.passport_1.isEmpty());
  EXPECT_EQ(after.birthday_1, DayZero());
  EXPECT_EQ(after.wake_up, DayZeroTime());
  // The note belongs to the room and not to the guests, so it outlives the stay.
  EXPECT_EQ(after.room_note, "ΒΡΥΣΗ");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CheckOut, RoomAlreadyCheckedOutElsewhereIsReportedAndNothingIsArchivedTwice) {
  const int id = addBooking(TStay{});
  moveIn(id, "101", {"ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"});
  const TRoom seen = room("101");        // this desk read the room ...
  ASSERT_TRUE(CheckOutRoom(*db, seen));  // ... and another desk checked it out meanwhile
  // Drops what the first check-out showed, so the count below covers the second attempt alone.
  ScriptedDialogs::instance().messages.clear();

  // The copy still holds the guests although the stored room is already cleared, so the refusal
  // has to come from what the server holds now.
  EXPECT_FALSE(CheckOutRoom(*db, seen));
  EXPECT_EQ(oldGuests(), 1);
  // Just the arrival and departure marks of the first check-out, as cleaning had none for this
  // room; archiving twice would give 4.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning_archive"), 2);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Η αναχώρηση του δωματίου 101 ΔΕΝ έγινε!"));
}

TEST_F(CheckOut, GroupAsksForEveryRoomInHouseAndChecksOutOnlyTheCheckedIn) {
  const int b = threeRoomsInHouse()[1];
  // Room 102 keeps its guest while its booking is no longer checked in: the question counts 3
  // rooms, two are archived, and the result is still Done.
  exec(QStringLiteral("UPDATE bookings SET booking_status = 0 WHERE booking_id = %1").arg(b));

  answer(TMsgButton::Yes);
  EXPECT_EQ(CheckOutGroup(*db, "G1"), TGroupCheckOut::Done);
  EXPECT_EQ(messages(), QStringList{"Να προχωρήσω στην αναχώρηση 3 δωματίων;"});
  EXPECT_EQ(ScriptedDialogs::instance().titles, QStringList{"Αναχωρήσεις"});
  EXPECT_EQ(text("SELECT GROUP_CONCAT(room_number ORDER BY room_number) FROM old_guests"), "101,201");
  EXPECT_EQ(text("SELECT name_1 FROM rooms WHERE room_number = '102'"), "Β");
}

TEST_F(CheckOut, GroupDeclinedOrWithNobodyInHouseChangesNothing) {
  const int a = addBooking(TStay{});
  // The booking exists but nobody has moved in, so the call returns before asking anything.
  EXPECT_EQ(CheckOutGroup(*db, "G1"), TGroupCheckOut::NothingInHouse);
  EXPECT_TRUE(messages().isEmpty());
  moveIn(a, "101", {"Α"});
  answer(TMsgButton::No);
  EXPECT_EQ(CheckOutGroup(*db, "G1"), TGroupCheckOut::Declined);
  EXPECT_EQ(messages(), QStringList{"Να προχωρήσω στην αναχώρηση 1 δωματίου;"});  // one room, singular
  EXPECT_EQ(oldGuests(), 0);
  EXPECT_EQ(scalar("SELECT booking_status FROM bookings"), 2);
}

TEST_F(CheckOut, FailedRoomOfAGroupIsShownUntouchedAndTheOthersGoOn) {
  const int b = threeRoomsInHouse()[1];
  // A completed check-out deletes the room's charges, so this row shows whether 102 was left
  // whole.
  exec("INSERT INTO charges (room_number, charge_name, ammount) VALUES ('102', 'BAR', 4)");
  failOldGuestInsertFor("102");

  answer(TMsgButton::Yes);
  // One failed room makes the whole result Failed, even though 101 and 201 are archived and stay
  // so.
  EXPECT_EQ(CheckOutGroup(*db, "G1"), TGroupCheckOut::Failed);
  EXPECT_EQ(text("SELECT GROUP_CONCAT(room_number ORDER BY room_number) FROM old_guests"), "101,201");
  EXPECT_EQ(text("SELECT name_1 FROM rooms WHERE room_number = '102'"), "Β");
  EXPECT_EQ(scalar(QStringLiteral("SELECT booking_status FROM bookings WHERE booking_id = %1").arg(b)), 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges WHERE room_number = '102'"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning_archive WHERE room_number = '102'"), 0);
  // The first message is the question about the group, the second the failure of 102.
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[1].startsWith("Η αναχώρηση του δωματίου 102 ΔΕΝ έγινε!"));
  EXPECT_TRUE(messages()[1].contains("refused by test"));
}
