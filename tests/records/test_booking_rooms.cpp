// The room a booking is in now, whether it has a room move and the room it will be in after
// the move: the record's functions, their form over a row's columns and the SQL fragment agree.
#include "common/BookingRecord.h"
#include "common/SqlConstants.h"
#include "data/RecordTable.h"
#include "housekeeping/LateCheckouts.h"
#include "platform/db/DbQuery.h"
#include "support/TestDb.h"

namespace {
class BookingRooms : public DbTest {};

TEST_F(BookingRooms, PresentRoomAndRoomAfterTheMove) {
  struct Case {
    const char* name;
    const char* room;
    const char* breakRoom;
    bool breakDone;
    const char* breakDate;  // day zero: no move
    const char* present;
    const char* afterMove;
    bool hasMove;  // a move whose room is empty counts as none
  } cases[] = {
      {"no move", "101", "", false, "1899-12-30", "101", "101", false},
      {"move planned", "101", "202", false, "2026-07-03", "101", "202", true},
      {"move done", "101", "202", true, "2026-07-03", "202", "202", true},
      {"broken, second part not placed yet", "101", "101", false, "2026-07-03", "101", "101", true},
      // Cancelling, a no-show and a split empty the move but keep break_done: no room to be in.
      {"done, its room emptied", "101", "", true, "1899-12-30", "101", "101", false},
      {"done, its room emptied, date kept", "101", "", true, "2026-07-03", "101", "101", false},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++id;
    exec(QStringLiteral("INSERT INTO bookings (booking_id, booking_status, room_number, break_room_number, "
                        "break_done, break_date, departure) VALUES (%1, 2, '%2', '%3', %4, '%5', '2026-07-05')")
             .arg(id)
             .arg(c.room, c.breakRoom)
             .arg(c.breakDone ? 1 : 0)
             .arg(c.breakDate));
    TBooking b;
    ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), id, b));
    EXPECT_EQ(PresentRoom(b), c.present);
    EXPECT_EQ(PresentRoom(b.room_number, b.break_room_number, b.break_done), c.present);
    EXPECT_EQ(InMovedRoom(b.break_room_number, b.break_done), QString(c.present) != c.room);
    EXPECT_EQ(RoomAfterMove(b), c.afterMove);
    EXPECT_EQ(HasRoomMove(b), c.hasMove);
    EXPECT_EQ(HasRoomMove(b.break_date, b.break_room_number), c.hasMove);
    // The nights the first part holds: up to the move, or the whole stay without one.
    EXPECT_EQ(RoomChoicePeriod(b, false).to, c.hasMove ? b.break_date : b.departure);

    DbQuery q(*db, QStringLiteral("SELECT ") + QString::fromLatin1(SqlPresentRoom) +
                       QStringLiteral(" AS room FROM bookings WHERE booking_id = :id"));
    q.setInt("id", id);
    q.open();
    EXPECT_EQ(q.asText("room"), c.present);
    // The late check-out of a stay in house starts from the room the statement names.
    const auto late = ReadLateCheckoutBooking(*db, id);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->Room, c.present);
  }
}
}  // namespace
