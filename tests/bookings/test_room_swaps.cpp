// Room exchanges and the move of guests in house, on the real server: the rows of bookings,
// rooms, cleaning and charges before and after, the refusals that change nothing, and failures
// inside the transaction that leave everything as it was. Each dialog is driven once.
#include "BookingFixture.h"
#include "bookings/RoomSwaps.h"
#include "bookings/frmBookingsSwapCheckedInRooms.h"
#include "bookings/frmBookingsSwapRooms.h"
#include "bookings/frmGuestsRoomModify.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetLookupCombo.h"
#include "support/ProxiedDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Gives yyyy-MM-dd, which serves both as a date literal in the SQL and as the text that a DATE
// column is compared with in the expected rows.
QString Iso(const QDate& d) { return d.toString(Qt::ISODate); }
}  // namespace

// Sets up rooms without bookings; each test adds its own with book() and, for guests in house,
// moveIn(). Dates are offsets from today because the exchanges and moves under test depend on the
// current day.
class RoomSwaps : public DbTest {
protected:
  // The scripted dialogs are one instance for the whole program, so messages left by an earlier
  // test must be cleared before a test compares the full list.
  void SetUp() override {
    DbTest::SetUp();
    dialogs.reset();
    today = Today();
    // Room 201 is the one room of type 2; the others share type 1 and can be offered for each
    // other. 12 and 12A are there because they are equal when compared as numbers, so a room
    // number handled as a number would mix them up.
    exec(
        "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name) VALUES "
        "(1, 1, 'ΔΙΚΛΙΝΟ', 'DBL'), (2, 3, 'ΣΟΥΙΤΑ', 'SUI');"
        "INSERT INTO touroper (touroper_id, display_name, name) VALUES (1, 'ΤΑΞΙΔΙΑ', 'ΤΑΞΙΔΙΑ ΑΕ');"
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, floor, room_note, available) VALUES "
        "('101', 1, 1, 1, 'θέα', 1), ('102', 1, 1, 1, 'γωνία', 1), ('103', 1, 1, 2, '', 1), "
        "('12', 1, 1, 0, '', 1), ('12A', 1, 1, 0, '', 1), ('201', 2, 1, 2, '', 1)");
  }
  // A booking row; nights as offsets from today.
  int book(int id, int status, const QString& room, int from, int to, const QString& breakRoom = {}, int breakAt = 0,
           bool breakDone = false, const QString& lead = QStringLiteral("ΛΕΩΝ")) {
    // A break_date of 1899-12-30 stands for no room move. The booked type is ΣΟΥΙΤΑ with rank 3
    // whatever the room, so a test sees at once whether an operation rewrote it. The five-argument
    // arg() fills %3 to %7 in one pass, so an inserted text is not searched for markers within
    // that call.
    exec(QString("INSERT INTO bookings (booking_id, touroper_id, booking_status, room_number, arrival, departure, "
                 "break_date, break_room_number, break_done, lead_name, booked_room_type_name, "
                 "booked_room_type_rank) VALUES (%1, 1, %2, '%3', '%4', '%5', '%6', '%7', %8, '%9', 'ΣΟΥΙΤΑ', 3)")
             .arg(id)
             .arg(status)
             .arg(room, Iso(today.addDays(from)), Iso(today.addDays(to)),
                  breakRoom.isEmpty() ? QStringLiteral("1899-12-30") : Iso(today.addDays(breakAt)), breakRoom)
             .arg(breakDone ? 1 : 0)
             .arg(lead));
    return id;
  }
  // Writes the rooms row only. For guests really in house the booking must also have status 2,
  // which the caller gives through book(). The name and passport differ per guest, so the tests
  // can follow whose data ended up in which room.
  void moveIn(const QString& room, int bookingId, const QString& name) {
    exec(QString("UPDATE rooms SET booking_id = %1, name_1 = '%2', passport_1 = 'P-%2', wake_up = '2026-01-01 "
                 "07:30:00' WHERE room_number = '%3'")
             .arg(bookingId)
             .arg(name, room));
  }
  // Each row comes back as one string with its columns joined by "|", for example "1|0|101|" for a
  // booking with an empty last column.
  QStringList rows(const QString& sql) { return QueryRows(*db, sql); }
  // Takes every column of the four tables an exchange or move writes, ordered by key, so two equal
  // snapshots mean that nothing in them changed. Tests take it after their own preparation and
  // compare it after the call.
  QStringList snapshot() {
    return rows("SELECT * FROM rooms ORDER BY room_number") + rows("SELECT * FROM bookings ORDER BY booking_id") +
           rows("SELECT * FROM cleaning ORDER BY cleaning_id") + rows("SELECT * FROM charges ORDER BY charge_id");
  }
  // Columns are id, status, room and room after a move, so "3|0|103|12A" is allocated booking 3,
  // in 103 first and in 12A later.
  QStringList bookingRooms() {
    return rows("SELECT booking_id, booking_status, room_number, break_room_number FROM bookings ORDER BY booking_id");
  }
  // Reads through the program's own query and reader, so the dialogs get a booking filled as
  // ReadBooking fills it. The row must exist, as an empty result is not checked.
  TBooking readBooking(int id) {
    DbQuery q(*db, BookingQuerySql);
    q.setInt("booking_id", id);
    q.open();
    TBooking b;
    ReadBooking(q, b);
    return b;
  }
  // The number is bound as text: compared as a number, 12 would also match the row of 12A.
  TRoom readRoom(const QString& number) {
    DbQuery q(*db, "SELECT * FROM rooms WHERE room_number = :r");
    q.setText("r", number);
    q.open();
    TRoom r;
    DbQuery b(*db);
    ReadRoom(q, r, b);
    return r;
  }
  // The first argument is the event together with its table, such as "UPDATE ON rooms", and the
  // condition may use OLD and NEW. The trigger runs for each row, so a statement that touches no
  // row does not fail. Its name is fixed: it must be dropped before another one is created in the
  // same test. DELIMITER is needed because the body itself contains semicolons.
  void failOn(const QString& table, const QString& condition) {
    exec(QString("DELIMITER //\nCREATE TRIGGER injected_failure BEFORE %1 FOR EACH ROW BEGIN IF %2 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected failure'; END IF; END//\nDELIMITER ;\n")
             .arg(table, condition));
  }

  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  QDate today;
};

// ---------------------------------------------------------------------------------------------
// Guests in house move to an empty room
// ---------------------------------------------------------------------------------------------
class GuestsMove : public RoomSwaps {
protected:
  // Booking 1 is in house in 101, arrived three days ago and leaving in four, so a new room has to
  // be free for the nights from today up to day 4.
  void SetUp() override {
    RoomSwaps::SetUp();
    book(1, 2, "101", -3, 4);
    moveIn("101", 1, "SMITH JOHN");
    // Both 101 and 102 have a row for today, so the move has to settle two rows for one room and
    // day. The row of 103 belongs to a room that takes no part and must stay as it is.
    exec(QString("INSERT INTO cleaning (room_number, cleaning_date, cleaning_action) VALUES "
                 "('101', '%1', 6), ('101', '%2', 1), ('101', '%3', 2), ('102', '%2', 1), ('103', '%2', 1)")
             .arg(Iso(today.addDays(-3)), Iso(today), Iso(today.addDays(2))));
    // The charge of 103 shows that only the old room's charges are carried over.
    exec("INSERT INTO charges (room_number, charge_name, ammount) VALUES ('101', 'Bar', 12.5), ('103', 'Bar', 3)");
  }
  // secondPart and storeNewType keep the defaults of TGuestsMove; a test that needs them sets them
  // itself.
  TGuestsMove move(const QString& to) {
    TGuestsMove m;
    m.fromRoom = "101";
    m.bookingId = 1;
    m.toRoom = to;
    m.roomTypeId = 1;
    return m;
  }
};

// The booking starts as ΣΟΥΙΤΑ with rank 3. With storeNewType set it must take the name and rank
// of the new room's type, ΔΙΚΛΙΝΟ and 1.
TEST_F(GuestsMove, GuestsBookingCleaningAndChargesFollowToTheNewRoom) {
  TGuestsMove m = move("102");
  m.storeNewType = true;
  const TMoveResult r = MoveGuestsInHouse(*db, m, today);
  ASSERT_EQ(r.outcome, TMoveOutcome::Moved);
  EXPECT_EQ(r.typeName, "ΔΙΚΛΙΝΟ");
  // The guests' columns move and the old room falls back to booking -1, empty names and the
  // 1899-12-30 wake-up. room_note describes the room, not the guests, so θέα stays with 101 and
  // γωνία with 102.
  EXPECT_EQ(rows("SELECT room_number, booking_id, name_1, passport_1, wake_up, room_note FROM rooms WHERE "
                 "room_number IN ('101', '102') ORDER BY room_number"),
            (QStringList{"101|-1|||1899-12-30T00:00:00.000|θέα",
                         "102|1|SMITH JOHN|P-SMITH JOHN|2026-01-01T07:30:00.000|γωνία"}));
  EXPECT_EQ(rows("SELECT room_number, booked_room_type_name, booked_room_type_rank, booking_status FROM bookings"),
            QStringList{"102|ΔΙΚΛΙΝΟ|1|2"});
  // Every row of the old room follows; the new room's row of today gives way to the move mark.
  EXPECT_EQ(
      rows("SELECT room_number, cleaning_date, cleaning_action FROM cleaning ORDER BY room_number, cleaning_date, "
           "cleaning_action"),
      (QStringList{"102|" + Iso(today.addDays(-3)) + "|6", "102|" + Iso(today) + "|4",
                   "102|" + Iso(today.addDays(2)) + "|2", "103|" + Iso(today) + "|1"}));
  // The charge made in 101 now belongs to 102, while that of 103 is untouched.
  EXPECT_EQ(rows("SELECT room_number FROM charges ORDER BY charge_id"), (QStringList{"102", "103"}));
}

// The cases share one database, so the end of the loop puts the booking, rooms and cleaning rows
// back for the next case.
TEST_F(GuestsMove, ArrivalDayAndSecondPart) {
  struct Case {
    const char* what;
    const char* setup;
    bool secondPart;
    QString fromRoom;
    QStringList booking;  // room_number, break_room_number, booked type name and rank
    int moveMarks;
  };
  // A stay that began today gets no row with action 4, one that began earlier gets one. In the
  // second case the guests went from 201 to 101 yesterday, so the move to 102 must replace the 101
  // in break_room_number and leave 201 as the record of the first part. The booked type stays
  // ΣΟΥΙΤΑ in both, as storeNewType is not set.
  const QList<Case> cases{
      {"arrived today: no move mark", "UPDATE bookings SET arrival = CURDATE()", false, "101", {"102||ΣΟΥΙΤΑ|3"}, 0},
      {"the part after a room move that is done: only break_room_number changes",
       "UPDATE bookings SET room_number = '201', break_room_number = '101', break_date = "
       "DATE_SUB(CURDATE(), INTERVAL 1 DAY), break_done = 1",
       true,
       "101",
       {"201|102|ΣΟΥΙΤΑ|3"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(c.setup);
    TGuestsMove m = move("102");
    m.secondPart = c.secondPart;
    ASSERT_EQ(MoveGuestsInHouse(*db, m, today).outcome, TMoveOutcome::Moved);
    EXPECT_EQ(rows("SELECT room_number, break_room_number, booked_room_type_name, booked_room_type_rank FROM bookings"),
              c.booking);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cleaning WHERE cleaning_action = 4"),
              QStringList{QString::number(c.moveMarks)});
    EXPECT_EQ(rows("SELECT name_1 FROM rooms WHERE room_number = '102'"), QStringList{"SMITH JOHN"});
    // Back for the next case.
    exec("DELETE FROM cleaning WHERE cleaning_action = 4");
    // Room 102 must be empty again, or the next move into it would be refused as occupied.
    exec("UPDATE rooms SET booking_id = -1, name_1 = '' WHERE room_number = '102'");
    exec(
        "UPDATE bookings SET room_number = '101', break_room_number = '', break_date = '1899-12-30', break_done = 0, "
        "arrival = DATE_SUB(CURDATE(), INTERVAL 3 DAY)");
    moveIn("101", 1, "SMITH JOHN");
    // The rows with actions 6 and 2 that followed the guests return to 101. Rows with action 1
    // stay where they are, because 102 had one of its own from the start.
    exec("UPDATE cleaning SET room_number = '101' WHERE room_number = '102' AND cleaning_action <> 1");
  }
}

// Booking 2 occupies 103, and booking 3 is allocated to 12 from day 1 to day 3, inside the nights
// that booking 1 still has until day 4.
TEST_F(GuestsMove, RefusalsChangeNothing) {
  book(2, 2, "103", -1, 2);
  moveIn("103", 2, "BROWN");
  book(3, 0, "12", 1, 3);
  struct Case {
    const char* what;
    QString to;
    const char* setup;
    TMoveOutcome outcome;
    QString message;
  };
  // Each setup stays in force for the cases after it, so their order matters. The last case runs
  // while booking 1 already has status 3 and still expects NoRoom: a missing room is reported
  // before the guests' absence is.
  const QList<Case> cases{
      {"occupied room", "103", "", TMoveOutcome::TargetOccupied, MsgTargetNotEmpty},
      {"a room with a booking in house but no names", "12A",
       "UPDATE rooms SET booking_id = 9 WHERE room_number = '12A'", TMoveOutcome::TargetOccupied, MsgTargetNotEmpty},
      {"a room without a rooms row", "999", "", TMoveOutcome::TargetMissing, "Το δωμάτιο 999 δεν υπάρχει!"},
      // '12' holds an allocated booking inside the stay; '12A' must not be taken for it or it for '12A'.
      {"a room booked for the stay's nights", "12", "", TMoveOutcome::NotFree, MsgSwapRefused},
      {"guests that left meanwhile", "102", "UPDATE bookings SET booking_status = 3 WHERE booking_id = 1",
       TMoveOutcome::NotInHouse, "Οι πελάτες της κράτησης δεν είναι πια στο δωμάτιο 101!"},
      {"no room chosen", "", "", TMoveOutcome::NoRoom, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.setup) exec(c.setup);
    // Taken after the setup, so the comparison shows what the move changed and not what the case
    // prepared.
    const QStringList before = snapshot();
    const TMoveResult r = MoveGuestsInHouse(*db, move(c.to), today);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(snapshot(), before);
  }
  // The free one of the pair is taken by its own number.
  exec("UPDATE rooms SET booking_id = -1 WHERE room_number = '12A'");
  // Undoes the departure set by one of the cases; with status 3 the move would end in NotInHouse.
  exec("UPDATE bookings SET booking_status = 2 WHERE booking_id = 1");
  // Booking 3 still holds 12 on these nights, so this succeeds only if the check for free nights
  // tells 12 from 12A.
  EXPECT_EQ(MoveGuestsInHouse(*db, move("12A"), today).outcome, TMoveOutcome::Moved);
  EXPECT_EQ(rows("SELECT room_number FROM rooms WHERE booking_id = 1"), QStringList{"12A"});
}

// Each trigger stops the move at another point of its transaction; the exception must reach the
// caller and the earlier statements must be rolled back.
TEST_F(GuestsMove, AFailureInsideLeavesEverythingAsItWas) {
  struct Case {
    const char* table;
    const char* condition;
  };
  // The new room's write fails after the old room was emptied and the booking moved; the last
  // statement fails after everything else was done.
  const QList<Case> cases{{"UPDATE ON rooms", "NEW.name_1 <> '' AND NEW.room_number = '102'"},
                          {"UPDATE ON charges", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // The condition on rooms asks for a name in 102, so emptying 101 passes and only the write of
    // the guests into 102 fails. For charges the condition is 1, which works because 101 has a
    // charge to carry over.
    failOn(c.table, c.condition);
    const QStringList before = snapshot();
    EXPECT_THROW(MoveGuestsInHouse(*db, move("102"), today), std::exception);
    EXPECT_EQ(snapshot(), before);
    // The next case creates a trigger of the same name, which would fail while this one exists.
    exec("DROP TRIGGER injected_failure");
  }
}

TEST_F(GuestsMove, TheDialogMovesAndAFailedMoveIsNoSuccess) {
  TfrmGuestsRoomModify w(*db);
  w.SetData(readRoom("101"), 1, false);
  w.show();
  // This field shows the type that was booked, ΣΟΥΙΤΑ, while the list of types starts at type 1,
  // that of room 101 where the guests are.
  EXPECT_EQ(w.edRoomType->text(), "ΣΟΥΙΤΑ");
  EXPECT_EQ(w.edRoomNumber->text(), "101");
  EXPECT_EQ(w.dblcbRoomType->keyValue(), 1);
  QStringList offered;
  for (int i = 0; i < w.cbxRoomNumber->count(); ++i) offered << w.cbxRoomNumber->itemText(i);
  // Room 101 is missing as the guests' own and 201 as a room of another type. Shorter numbers come
  // first, so 12 leads and 12A follows 103.
  EXPECT_EQ(offered, (QStringList{"12", "102", "103", "12A"}));
  SaveGrab(w, "frmGuestsRoomModify");

  // Makes the last statement of the move fail, so OK is pressed on a move that has already written
  // the rooms and the booking.
  failOn("UPDATE ON charges", "1");
  w.cbxRoomNumber->setCurrentText("102");
  w.btOK->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  // Asserted rather than expected, since the next line reads the first message and there must be
  // one.
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains("injected failure"));
  EXPECT_EQ(rows("SELECT room_number FROM rooms WHERE booking_id = 1"), QStringList{"101"});
  exec("DROP TRIGGER injected_failure");

  // The same dialog is used again after its failure, and the move now goes through because nothing
  // of the first try was kept.
  w.show();
  w.cbxRoomNumber->setCurrentText("102");
  w.btOK->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  int type = 0, rank = 0;
  QString room, name;
  w.GetData(type, room, name, rank);
  EXPECT_EQ(room, "102");
  // Nobody asked to store the new room's type, so the name handed back is still the booked ΣΟΥΙΤΑ
  // and not the ΔΙΚΛΙΝΟ of 102.
  EXPECT_EQ(name, "ΣΟΥΙΤΑ");
  EXPECT_EQ(rows("SELECT room_number FROM rooms WHERE booking_id = 1"), QStringList{"102"});
}

// ---------------------------------------------------------------------------------------------
// Two bookings not yet in house exchange rooms
// ---------------------------------------------------------------------------------------------
TEST_F(RoomSwaps, AllocatedBookingsExchangeWhenEachRoomIsFreeForTheOther) {
  struct Case {
    const char* what;
    const char* extra;  // bookings that stand in the way
    int first;          // booking clicked
    bool firstSecondPart;
    int second;
    // Does for the second booking what firstSecondPart does for the first: it picks the part after
    // a room move.
    bool secondHalf;
    TSwapOutcome outcome;
    QStringList after;  // id|status|room|break room, of bookings 1..3
  };
  // Days count from today. In the second case booking 9 holds 101 from day 6 to 9, which meets
  // booking 2's stay of days 3 to 8. In the fifth, booking 3 leaves 103 on day 4, just when
  // booking 9 arrives in 12; its first part alone would fit there, but its whole stay until day 6
  // is checked, so the exchange is refused.
  const QList<Case> cases{
      {"overlapping unequal nights, each keeps its status",
       "",
       1,
       false,
       2,
       false,
       TSwapOutcome::Swapped,
       {"1|0|102|", "2|6|101|", "3|0|103|12A"}},
      {"the first room is taken on the other's later nights",
       "INSERT INTO bookings (booking_id, booking_status, "
       "room_number, arrival, departure) VALUES (9, 0, '101', DATE_ADD(CURDATE(), INTERVAL 6 DAY), "
       "DATE_ADD(CURDATE(), INTERVAL 9 DAY))",
       1,
       false,
       2,
       false,
       TSwapOutcome::Refused,
       {"1|0|101|", "2|6|102|", "3|0|103|12A"}},
      {"the part after a room move",
       "",
       3,
       true,
       2,
       false,
       TSwapOutcome::Swapped,
       {"1|0|101|", "2|6|12A|", "3|0|103|102"}},
      {"the chosen booking's first half",
       "",
       1,
       false,
       3,
       false,
       TSwapOutcome::Swapped,
       {"1|0|103|", "2|6|102|", "3|0|101|12A"}},
      {"the first part of a moved booking is checked over its whole stay",
       "INSERT INTO bookings (booking_id, "
       "booking_status, room_number, arrival, departure) VALUES (9, 0, '12', DATE_ADD(CURDATE(), INTERVAL 4 DAY), "
       "DATE_ADD(CURDATE(), INTERVAL 9 DAY)), (8, 0, '12', DATE_ADD(CURDATE(), INTERVAL 1 DAY), "
       "DATE_ADD(CURDATE(), INTERVAL 2 DAY))",
       3,
       false,
       8,
       false,
       TSwapOutcome::Refused,
       {"1|0|101|", "2|6|102|", "3|0|103|12A"}},
      {"a locked booking",
       "UPDATE bookings SET booking_locked = 1 WHERE booking_id = 2",
       1,
       false,
       2,
       false,
       TSwapOutcome::Refused,
       {"1|0|101|", "2|6|102|", "3|0|103|12A"}},
      {"a booking in house",
       "UPDATE bookings SET booking_status = 2 WHERE booking_id = 2",
       1,
       false,
       2,
       false,
       TSwapOutcome::Refused,
       {"1|0|101|", "2|2|102|", "3|0|103|12A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same three bookings. This also removes the blocking bookings 8
    // and 9 and undoes a lock or status set by the case before.
    exec("DELETE FROM bookings");
    book(1, 0, "101", 1, 5);
    book(2, 6, "102", 3, 8);
    // Booking 3 is in 103 from day 1 and in 12A from day 4 until it leaves on day 6.
    book(3, 0, "103", 1, 6, "12A", 4);
    // Runs after the three bookings are in, since some of these statements update booking 2.
    if (*c.extra) exec(c.extra);
    const QStringList before = snapshot();
    EXPECT_EQ(SwapAllocatedRooms(*db, 1, c.first, c.firstSecondPart, c.second, c.secondHalf), c.outcome);
    // The rows are ordered by id, so the first three are bookings 1 to 3 and the blocking ones
    // fall outside.
    EXPECT_EQ(bookingRooms().mid(0, 3), c.after);
    if (c.outcome != TSwapOutcome::Swapped) {
      EXPECT_EQ(snapshot(), before);
    }
  }
}

TEST_F(RoomSwaps, AFailedAllocatedSwapLeavesBothAsTheyWere) {
  book(1, 0, "101", 1, 5);
  book(2, 6, "102", 3, 8);
  // Fires when a booking goes from status 1 to 6. The exchange gives booking 2 status 1 for a
  // while and then its own 6 back, so the failure comes when part of the work is already written.
  // If the exchange stopped using status 1, nothing would fail here and the test would say so.
  failOn("UPDATE ON bookings", "OLD.booking_status = 1 AND NEW.booking_status = 6");
  const QStringList before = snapshot();
  EXPECT_THROW(SwapAllocatedRooms(*db, 1, 1, false, 2, false), std::exception);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(RoomSwaps, TheAllocatedSwapDialog) {
  book(1, 0, "101", 1, 5, {}, 0, false, "ΠΡΩΤΟΣ");
  book(2, 6, "102", 3, 8, "201", 5, false, "ΔΕΥΤΕΡΟΣ");
  // Booking 2 is in 102 from day 3 and in 201, a room of the other type, from day 5 to day 8.
  book(3, 0, "12", 2, 4, {}, 0, false, "ΔΩΔΕΚΑ");
  book(4, 0, "12A", 2, 4, {}, 0, false, "ΔΩΔΕΚΑ Α");
  TfrmBookingsSwapRooms w(*db);
  w.SetData(1, 1, readBooking(1), false);
  w.show();
  EXPECT_EQ(w.edRoom1->text(), "101");
  EXPECT_EQ(w.edBooking1->text(), DateToStr(today.addDays(1)) + " - " + DateToStr(today.addDays(5)) + "    ΠΡΩΤΟΣ");
  QStringList rooms;
  for (int i = 0; i < w.cbxRoom2->count(); ++i) rooms << w.cbxRoom2->itemText(i);
  // Every room of type 1 is listed, also 101 itself and 103, which has no booking; 201 is of type
  // 2 and is left out.
  EXPECT_EQ(rooms, (QStringList{"12", "101", "102", "103", "12A"}));
  // Room 12 lists its own booking only, not that of 12A.
  w.cbxRoom2->setCurrentText("12");
  // Setting the text from code does not emit the combo box's activated signal as a user's choice
  // does, so the test calls the step that lists the room's bookings itself.
  w.cbxRoom2Select();
  ASSERT_EQ(w.dblcbBooking2->count(), 1);
  EXPECT_EQ(w.dblcbBooking2->keyValue(), 3);
  EXPECT_TRUE(w.btOk->isEnabled());
  w.cbxRoom2->setCurrentText("103");
  w.cbxRoom2Select();
  // Room 103 has no booking to exchange with, so OK must not be available.
  EXPECT_FALSE(w.btOk->isEnabled());
  // A booking with a room move offers both halves; the later one is in a room of another type.
  w.cbxRoom2->setCurrentText("102");
  w.cbxRoom2Select();
  // The list shows the whole stay, days 3 to 8, although the booking changes rooms on day 5; the
  // two buttons below split it.
  EXPECT_EQ(w.dblcbBooking2->currentText(),
            DateToStr(today.addDays(3)) + " - " + DateToStr(today.addDays(8)) + "    ΤΑΞΙΔΙΑ    ΔΕΥΤΕΡΟΣ");
  EXPECT_TRUE(w.rbBreakBookingFirst->isVisible());
  EXPECT_TRUE(w.rbBreakBookingFirst->isChecked());
  EXPECT_EQ(w.rbBreakBookingSecond->text(),
            "Δωμάτιο 201    " + DateToStr(today.addDays(5)) + " - " + DateToStr(today.addDays(8)));
  EXPECT_FALSE(w.rbBreakBookingSecond->isEnabled());
  SaveGrab(w, "frmBookingsSwapRooms");
  w.btOk->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Only the first half changes places: booking 2 now starts in 101 and still moves to 201.
  EXPECT_EQ(bookingRooms().mid(0, 2), (QStringList{"1|0|102|", "2|6|101|201"}));

  // Booking 1 is read again and is now in 102 itself, so choosing 102 asks for an exchange of a
  // room with itself.
  TfrmBookingsSwapRooms same(*db);
  same.SetData(1, 1, readBooking(1), false);
  same.show();
  same.cbxRoom2->setCurrentText("102");
  same.cbxRoom2Select();
  same.btOk->click();
  EXPECT_EQ(same.result(), QDialog::Rejected);
  // The list was not cleared since the start of the test, so this also shows that the successful
  // exchange gave no message.
  EXPECT_EQ(dialogs.messages, QStringList{MsgSameRoom});
}

// ---------------------------------------------------------------------------------------------
// Two occupied rooms exchange their guests
// ---------------------------------------------------------------------------------------------
class CheckedInSwap : public RoomSwaps {
protected:
  // Booking 1 leaves on day 3 and booking 2 on day 6, so an exchange also needs 101 for days 3 to
  // 6, after its present guests would have left.
  void SetUp() override {
    RoomSwaps::SetUp();
    book(1, 2, "101", -2, 3);
    moveIn("101", 1, "ALFA");
    book(2, 2, "102", -1, 6);
    moveIn("102", 2, "BETA");
    // The two arrival rows have different dates, and the charges below different names, so each
    // can be recognised after it has changed rooms.
    exec(QString("INSERT INTO cleaning (room_number, cleaning_date, cleaning_action) VALUES ('101', '%1', 6), "
                 "('102', '%2', 6)")
             .arg(Iso(today.addDays(-2)), Iso(today.addDays(-1))));
    exec("INSERT INTO charges (room_number, charge_name, ammount) VALUES ('101', 'Bar', 5), ('102', 'Mini', 7)");
  }
};

TEST_F(CheckedInSwap, GuestsBookingsCleaningAndChargesChangePlaces) {
  EXPECT_EQ(SwapCheckedInRooms(*db, 1, "101", "102"), TSwapOutcome::Swapped);
  // The guests cross over while the notes θέα and γωνία stay with their rooms.
  EXPECT_EQ(rows("SELECT room_number, booking_id, name_1, room_note FROM rooms WHERE room_number IN ('101', '102') "
                 "ORDER BY room_number"),
            (QStringList{"101|2|BETA|θέα", "102|1|ALFA|γωνία"}));
  EXPECT_EQ(bookingRooms(), (QStringList{"1|2|102|", "2|2|101|"}));
  // Ordered by id, the rows keep their place and date and differ in the room number alone.
  EXPECT_EQ(rows("SELECT room_number, cleaning_date FROM cleaning ORDER BY cleaning_id"),
            (QStringList{"102|" + Iso(today.addDays(-2)), "101|" + Iso(today.addDays(-1))}));
  EXPECT_EQ(rows("SELECT room_number, charge_name FROM charges ORDER BY charge_id"),
            (QStringList{"102|Bar", "101|Mini"}));
}

TEST_F(CheckedInSwap, MarksOfBothRoomsOnOneDayChangePlaces) {
  // A room has one cleaning row a day: the two rooms' rows of today cross without meeting.
  exec(QString("INSERT INTO cleaning (room_number, cleaning_date, cleaning_action, cleaning_note) VALUES "
               "('101', '%1', 0, 'α'), ('102', '%1', 1, 'β')")
           .arg(Iso(today)));
  EXPECT_EQ(SwapCheckedInRooms(*db, 1, "101", "102"), TSwapOutcome::Swapped);
  EXPECT_EQ(rows(QString("SELECT room_number, cleaning_action, cleaning_note FROM cleaning WHERE cleaning_date = '%1' "
                         "ORDER BY room_number")
                     .arg(Iso(today))),
            (QStringList{"101|1|β", "102|0|α"}));
  // Two rows from SetUp and two from this test: none was merged or lost while crossing.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cleaning"), QStringList{"4"});
}

// With break_done set, the guests are in break_room_number, so that column has to change; 103
// stays as the room of the finished first part.
TEST_F(CheckedInSwap, ABookingWhoseMoveIsDoneSwapsItsSecondRoom) {
  // Booking 1 moved from 103 into 101 yesterday.
  exec(
      "UPDATE bookings SET room_number = '103', break_room_number = '101', break_done = 1, "
      "break_date = DATE_SUB(CURDATE(), INTERVAL 1 DAY) WHERE booking_id = 1");
  EXPECT_EQ(SwapCheckedInRooms(*db, 1, "101", "102"), TSwapOutcome::Swapped);
  EXPECT_EQ(bookingRooms(), (QStringList{"1|2|103|102", "2|2|101|"}));
}

TEST_F(CheckedInSwap, RefusalsAndFailuresChangeNothing) {
  struct Case {
    const char* what;
    const char* setup;
    QString roomB;
    TSwapOutcome outcome;
  };
  // In the first case booking 9 takes 101 from day 4 to 5. That does not disturb booking 1, which
  // leaves on day 3, but booking 2 would stay in 101 until day 6. Room 103 has no guests to
  // exchange.
  const QList<Case> cases{
      {"the shorter stay's room is booked after its departure",
       "INSERT INTO bookings (booking_id, booking_status, room_number, arrival, departure) VALUES (9, 0, '101', "
       "DATE_ADD(CURDATE(), INTERVAL 4 DAY), DATE_ADD(CURDATE(), INTERVAL 5 DAY))",
       "102", TSwapOutcome::Refused},
      {"an empty room", "", "103", TSwapOutcome::Refused},
      {"no room chosen", "", "", TSwapOutcome::Refused},
      {"the same room", "", "101", TSwapOutcome::SameRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.setup) exec(c.setup);
    const QStringList before = snapshot();
    EXPECT_EQ(SwapCheckedInRooms(*db, 1, "101", c.roomB), c.outcome);
    EXPECT_EQ(snapshot(), before);
    // Were booking 9 left in place, the later refusals could come from it instead of from their
    // own reason.
    exec("DELETE FROM bookings WHERE booking_id = 9");
  }
  // Both rooms have a charge, so the trigger is sure to fire, after which the exchange must leave
  // no trace in the four tables.
  failOn("UPDATE ON charges", "1");
  const QStringList before = snapshot();
  EXPECT_THROW(SwapCheckedInRooms(*db, 1, "101", "102"), std::exception);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CheckedInSwap, TheDialogSwapsWithTheRoomItShows) {
  TfrmBookingsSwapCheckedInRooms w(*db);
  w.SetData(1, readBooking(1), false);
  w.show();
  EXPECT_EQ(w.edRoom1->text(), "101");
  // The occupied rooms of type 1 are 101 and 102, so the booking's own room is counted too.
  EXPECT_EQ(w.cbxRoom2->count(), 2);
  w.cbxRoom2->setCurrentText("102");
  SaveGrab(w, "frmBookingsSwapCheckedInRooms");
  w.btOk->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(bookingRooms(), (QStringList{"1|2|102|", "2|2|101|"}));

  // Nothing occupied of the type: said at once; OK then swaps nothing.
  TfrmBookingsSwapCheckedInRooms none(*db);
  // Type 2 has only room 201, and nobody is in it.
  none.SetData(2, readBooking(1), false);
  none.show();
  EXPECT_EQ(dialogs.messages, QStringList{MsgNoCheckedInRooms});
}

// Needs no database: each case hands SwapShown a function that returns an outcome or throws, in
// place of a real exchange.
TEST(SwapShown, OnlyAnExchangeDoneIsASuccessAndEveryOtherEndSaysWhy) {
  struct Case {
    const char* what;
    std::function<TSwapOutcome()> swap;
    bool swapped;
    QString message;
  };
  const QList<Case> cases{
      {"done", [] { return TSwapOutcome::Swapped; }, true, ""},
      {"refused", [] { return TSwapOutcome::Refused; }, false, MsgSwapRefused},
      {"same room", [] { return TSwapOutcome::SameRoom; }, false, MsgSameRoom},
      {"rooms changed since shown", [] { return TSwapOutcome::Changed; }, false, MsgSwapChanged},
      {"failed", []() -> TSwapOutcome { throw std::runtime_error("η σύνδεση χάθηκε"); }, false, "η σύνδεση χάθηκε"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This test does not use the fixture, whose SetUp would otherwise clear the messages.
    ScriptedDialogs::instance().reset();
    EXPECT_EQ(SwapShown(c.swap), c.swapped);
    // Success is silent, and every other end gives exactly one message; for an exception it is the
    // exception's own text.
    EXPECT_EQ(ScriptedDialogs::instance().messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
  }
}

// An exchange whose COMMIT was stored and told in doubt (its reply and the answer to the
// question lost) closes its dialog; the plan still shows the rooms as they were, and she asks for
// the same exchange again from there, once the server answers: it is refused and said so, never
// undone by a second exchange.
TEST_F(RoomSwaps, AnExchangeToldInDoubtAndAskedAgainIsNeverUndone) {
  const struct {
    const char* what;
    std::function<void()> setUp;
    std::function<int(DbConnection&, const TBooking&)> swap;  // the dialog from the plan, OK pressed
    QStringList afterOne;                                     // the bookings' rooms after one exchange
  } cases[] = {
      {"allocated bookings",
       [this] {
         // Both bookings have the same nights, so exchanging them back would be just as possible
         // as the first exchange. Only the check against what was shown can stop it.
         book(1, 0, "101", 1, 5);
         book(2, 0, "102", 1, 5);
       },
       [](DbConnection& desk, const TBooking& shown) {
         // A new dialog is made for each attempt, as when it is opened again from the plan, and is
         // filled from the booking it is given rather than from a fresh read.
         TfrmBookingsSwapRooms w(desk);
         w.SetData(1, 1, shown, false);
         w.show();
         w.cbxRoom2->setCurrentText("102");
         w.cbxRoom2Select();
         w.btOk->click();
         return w.result();
       },
       {"1|0|102|", "2|0|101|"}},
      {"guests in house",
       [this] {
         book(1, 2, "101", -2, 3);
         moveIn("101", 1, "ALFA");
         book(2, 2, "102", -1, 6);
         moveIn("102", 2, "BETA");
       },
       [](DbConnection& desk, const TBooking& shown) {
         TfrmBookingsSwapCheckedInRooms w(desk);
         w.SetData(1, shown, false);
         w.show();
         w.cbxRoom2->setCurrentText("102");
         w.btOk->click();
         return w.result();
       },
       {"1|2|102|", "2|2|101|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rooms are emptied as well, so that no guests of one case are still in house in the next.
    exec("DELETE FROM bookings; UPDATE rooms SET booking_id = -1, name_1 = ''");
    c.setUp();
    // Read once and used for both attempts, so at the second one it still says 101 while the
    // stored row already says 102.
    const TBooking shown = readBooking(1);  // as the plan holds it
    // The dialogs work over the proxied connection, while the checks read through the test's own
    // and so see what the server really stored.
    TProxiedDesk link(settings());
    dialogs.reset();
    link.proxy.loseCommitOutcome();
    // Rejected although the exchange was stored: the desk cannot know the outcome and must not
    // report success.
    EXPECT_EQ(c.swap(link.desk, shown), QDialog::Rejected);
    ASSERT_TRUE(dialogs.messages.join('|').contains(CommitUnknownText)) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(bookingRooms(), c.afterOne);

    dialogs.reset();
    EXPECT_EQ(c.swap(link.desk, shown), QDialog::Rejected);
    // A second exchange would have put booking 1 back in 101; the refusal for changed rooms keeps
    // it in 102.
    EXPECT_EQ(dialogs.messages, QStringList{MsgSwapChanged});
    EXPECT_EQ(bookingRooms(), c.afterOne);
  }
}
