// The demo hotel is believable: every status occurs, no room holds two stays on one night,
// the guests in house are in their rooms, and its parameters read back.
#include "app/DemoData.h"
#include "app/Parameters.h"
#include "app/Startup.h"
#include "common/Params.h"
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

  VATRooms = 0;
  ReadParameters(*db);
  EXPECT_EQ(VATRooms, 13);
  EXPECT_EQ(SeasonCount, 9);
  EXPECT_EQ(Hotel1Data[1], "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.");
  EXPECT_FALSE(ColorsNeverStored());  // the first start does not reset and restart
}
