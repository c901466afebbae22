// The demo hotel is believable: every status occurs, no room holds two stays on one night,
// the guests in house are in their rooms, and its parameters read back.
#include "DemoData.h"
#include "data/Parameters.h"
#include "data/Startup.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "platform/db/DbQuery.h"
#include "support/TestDb.h"

class Demo : public DbTest {};

TEST_F(Demo, SmallHotelIsConsistent) {
  TDemoSize size;
  size.rooms = 24;
  size.bookings = 600;
  size.today = QDate(2026, 7, 15);
  const TDemoResult r = CreateDemoData(*db, size);
  EXPECT_EQ(r.rooms, 24);
  EXPECT_GE(r.bookings, 500);
  EXPECT_LE(r.bookings, 600);

  DbQuery statuses(*db, "SELECT DISTINCT booking_status FROM bookings ORDER BY booking_status");
  statuses.open();
  EXPECT_EQ(statuses.recordCount(), 7);

  // Two stays of one room that occupy the same night (statuses 0, 2, 6 and checked-out 3).
  DbQuery overlaps(*db,
                   "SELECT COUNT(*) AS n FROM bookings a JOIN bookings b ON a.room_number = b.room_number "
                   "AND a.booking_id < b.booking_id AND a.arrival < b.departure AND b.arrival < a.departure "
                   "WHERE a.room_number <> '' AND a.booking_status IN (0, 2, 3, 6) "
                   "AND b.booking_status IN (0, 2, 3, 6)");
  overlaps.open();
  EXPECT_EQ(overlaps.asInt("n"), 0);

  DbQuery inHouse(*db,
                  "SELECT COUNT(*) AS n FROM bookings b JOIN rooms r ON r.booking_id = b.booking_id "
                  "WHERE b.booking_status = 2 AND r.room_number = b.room_number AND r.name_1 = b.lead_name");
  inHouse.open();
  DbQuery checkedIn(*db, "SELECT COUNT(*) AS n FROM bookings WHERE booking_status = 2");
  checkedIn.open();
  EXPECT_GT(checkedIn.asInt("n"), 0);
  EXPECT_EQ(inHouse.asInt("n"), checkedIn.asInt("n"));

  // A few future stays change room half-way, into a room of their type that is free then.
  DbQuery moves(*db,
                "SELECT COUNT(*) AS n FROM bookings b JOIN rooms r1 ON r1.room_number = b.room_number "
                "JOIN rooms r2 ON r2.room_number = b.break_room_number WHERE b.break_date > b.arrival "
                "AND b.break_date < b.departure AND r1.room_type_id = r2.room_type_id");
  moves.open();
  EXPECT_GT(moves.asInt("n"), 0);
  // Another stay's nights in the room moved into: in its own room until its move (if any), in
  // the room it moved to from its move on.
  DbQuery clash(*db,
                "SELECT COUNT(*) AS n FROM bookings m JOIN bookings o ON o.booking_id <> m.booking_id "
                "AND o.booking_status IN (0, 2, 6) WHERE m.break_room_number <> '' AND ("
                "( o.room_number = m.break_room_number AND o.arrival < m.departure AND "
                "  IF( o.break_room_number <> '', o.break_date, o.departure ) > m.break_date ) OR "
                "( o.break_room_number = m.break_room_number AND o.break_date < m.departure AND "
                "  o.departure > m.break_date ))");
  clash.open();
  EXPECT_EQ(clash.asInt("n"), 0);
  VATRooms = 0;
  ReadParameters(*db);
  EXPECT_EQ(VATRooms, 13);
  EXPECT_EQ(SeasonCount, 9);
  EXPECT_EQ(Hotel1Data[1], "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.");
  EXPECT_FALSE(ColorsNeverStored());  // the first start does not reset and restart
}
