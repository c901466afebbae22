// The demo hotel is believable: every status occurs, no room holds two stays on one night,
// the guests in house are in their rooms, and its parameters read back.
#include "DemoData.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "platform/db/DbQuery.h"
#include "support/TestDb.h"

class Demo : public DbTest {
protected:
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.asInt("n");
  }
  qint64 roomTypeCount() { return count("SELECT COUNT(*) AS n FROM room_types"); }
};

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
  // Dates as a front desk would have them: nothing was booked or cancelled after today, nor
  // booked after its arrival or cancelled before its booking.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE booking_date > '2026-07-15' OR booking_date > arrival"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE booking_status = 4 AND (cancel_date > '2026-07-15' "
                  "OR cancel_date < booking_date)"),
            0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM bookings WHERE arrival > '2026-07-15'"), 0);

  // Each departed stay left its own former guests, as the check-out writes them; no other
  // booking has any.
  const qint64 departed = count("SELECT COUNT(*) AS n FROM bookings WHERE booking_status = 3");
  EXPECT_GT(departed, 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM old_guests"), departed);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b JOIN old_guests g ON g.old_guest_id = b.old_guests_id "
                  "AND g.booking_id = b.booking_id AND g.room_number = b.room_number AND g.arrival = b.arrival "
                  "AND g.departure = b.departure AND g.hotel_id = b.hotel_id AND g.touroper_id = b.touroper_id "
                  "AND g.name_1 = b.lead_name AND g.name_2 = b.name_2 AND g.name_3 = b.name_3 AND g.name_4 = b.name_4 "
                  "AND g.passport_1 <> '' WHERE b.booking_status = 3"),
            departed);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE booking_status <> 3 AND old_guests_id <> -1"), 0);

  VATRooms = 0;
  ReadParameters(*db);
  ReadSeries(*db);
  // The departed stays have their documents; each counter gives the number after its last one.
  const std::pair<int, const char*> series[] = {
      {APYNumber1, "SELECT MAX(receipt_number) + 1 AS n FROM a_receipts"},
      {TPYNumber1, "SELECT MAX(invoice_number) + 1 AS n FROM a_invoices"},
      {TDNumber1, "SELECT MAX(overnight_number) + 1 AS n FROM a_overnight_tax"},
      {APYNumber2, "SELECT MAX(receipt_number) + 1 AS n FROM b_receipts"},
      {TPYNumber2, "SELECT MAX(invoice_number) + 1 AS n FROM b_invoices"},
      {TDNumber2, "SELECT MAX(overnight_number) + 1 AS n FROM b_overnight_tax"}};
  for (const auto& [number, last] : series) {
    EXPECT_GT(number, 1) << last;
    EXPECT_EQ(number, count(last)) << last;
  }
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b WHERE booking_status = 3 AND NOT EXISTS ( SELECT 1 FROM "
                  "a_receipts r WHERE r.booking_number = b.booking_number AND r.departure = b.departure ) AND NOT "
                  "EXISTS ( SELECT 1 FROM a_invoices r WHERE r.booking_number = b.booking_number AND r.departure = "
                  "b.departure ) AND NOT EXISTS ( SELECT 1 FROM b_receipts r WHERE r.booking_number = b.booking_number "
                  "AND r.departure = b.departure ) AND NOT EXISTS ( SELECT 1 FROM b_invoices r WHERE r.booking_number "
                  "= b.booking_number AND r.departure = b.departure )"),
            0);
  EXPECT_EQ(VATRooms, 13);
  EXPECT_EQ(SeasonCount, 9);
  EXPECT_EQ(Hotel1Data[1], "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.");
  EXPECT_FALSE(ColorsNeverStored());  // the first start does not reset and restart

  // What the front desk reads: every booking names its guests, one name per person (a booking
  // holds four), and the guests in a room are the booking's.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE lead_name = '' OR name_1 <> lead_name"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM bookings WHERE pax = 1"), 0);
  for (int n = 2; n <= 4; ++n) {
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM bookings WHERE (name_%1 = '') <> (pax < %1)").arg(n);
    EXPECT_EQ(count(sql), 0) << sql.toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b JOIN rooms r ON r.booking_id = b.booking_id "
                  "WHERE r.name_2 <> b.name_2 OR r.name_3 <> b.name_3 OR r.name_4 <> b.name_4"), 0);
  // A booking's hotel is its room's, and its stay tax is that hotel's parameter for each night.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b JOIN rooms r ON r.room_number = b.room_number "
                  "WHERE b.hotel_id <> r.hotel_id"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM bookings WHERE hotel_id = 2"), 0);
  EXPECT_NE(OvernightTax1, OvernightTax2);
  DbQuery tax(*db, "SELECT COUNT(*) AS n FROM bookings WHERE overnight_tax <> DATEDIFF( departure, arrival ) * "
                   "IF( hotel_id = 1, :tax1, :tax2 )");
  tax.setMoney("tax1", OvernightTax1);
  tax.setMoney("tax2", OvernightTax2);
  tax.open();
  EXPECT_EQ(tax.asInt("n"), 0);

  // Room only is all accommodation; every board keeps a part of the price as accommodation.
  EXPECT_EQ(ChargeSplitAccomm[1], 100);
  for (int board = 2; board <= 10; ++board) {
    EXPECT_GT(ChargeSplitAccomm[board], 0) << board;
    EXPECT_LT(ChargeSplitAccomm[board], 100) << board;
  }
  // The hotels' operators and the late check-out prices exist.
  for (const int id : {Hotel1TourOperId, Hotel2TourOperId}) {
    DbQuery oper(*db, "SELECT COUNT(*) AS n FROM touroper WHERE touroper_id = :id AND enabled = 1");
    oper.setInt("id", id);
    oper.open();
    EXPECT_EQ(oper.asInt("n"), 1) << id;
  }
  EXPECT_NE(Hotel1TourOperId, Hotel2TourOperId);
  DbQuery late(*db, "SELECT COUNT(*) AS n FROM rates WHERE rates_set_id = :set AND year = 2026 AND saizon_5 > 0");
  late.setInt("set", LateCheckOutRatesId);
  late.open();
  EXPECT_EQ(late.asInt("n"), roomTypeCount());

  // The footers' two lines are cut between words, so the documents print whole words and the
  // parameters dialog shows the footer as one sentence.
  for (const auto* data : {&Hotel1Data, &Hotel2Data}) {
    const QString line7 = (*data)[7], line8 = (*data)[8];
    EXPECT_FALSE(line7.trimmed().isEmpty());
    if (!line8.isEmpty()) {
      EXPECT_EQ(line7.size(), 40) << line7.toStdString();
      EXPECT_TRUE(line7.endsWith(u' ') || line8.startsWith(u' ')) << (line7 + "|" + line8).toStdString();
    }
  }
}
