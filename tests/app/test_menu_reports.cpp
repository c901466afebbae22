// The main menu's two message-box reports on a fixture year.
#include "app/MenuReports.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "support/TestDb.h"

class MenuReports : public DbTest {};

TEST_F(MenuReports, StayTaxIncomesCountNightsOfCheckedInAndOutStaysByHotelAndPayment) {
  // Hotel 1: 3 nights cash (checked in) + 2 nights card (checked out); a cancelled and an
  // allocated stay do not count; hotel 2: 4 nights card; a stay of another year does not count.
  exec(
      "INSERT INTO bookings (hotel_id, booking_status, arrival, departure, tax_payment_type) VALUES "
      "(1, 2, '2026-07-01', '2026-07-04', 0), (1, 3, '2026-08-01', '2026-08-03', 1), "
      "(1, 4, '2026-07-01', '2026-07-09', 0), (1, 0, '2026-07-01', '2026-07-09', 0), "
      "(2, 3, '2026-09-01', '2026-09-05', 1), (2, 3, '2025-09-01', '2025-09-05', 0)");
  OvernightTax1 = Money::fromString("1.50");
  OvernightTax2 = Money::fromString("0.75");
  EXPECT_EQ(OvernightTaxIncomesReport(*db, 2026),
            "Ξενοδ. 1 Μετρητά    :         4.50\r"
            "Ξενοδ. 1 Πιστωτική :         3.00\r \r"
            "Ξενοδ. 2 Μετρητά    :         0.00\r"
            "Ξενοδ. 2 Πιστωτική :         3.00");
}

TEST_F(MenuReports, BookingsPerHotelLeaveOutCancelledOnes) {
  exec(
      "INSERT INTO bookings (hotel_id, booking_status, arrival, departure) VALUES "
      "(1, 0, '2027-03-01', '2027-03-04'), (1, 1, '2027-03-01', '2027-03-04'), "
      "(1, 4, '2027-03-01', '2027-03-04'), (2, 5, '2027-05-01', '2027-05-05')");
  Hotel1Data[1] = "Ακρογιάλι";
  Hotel2Data[1] = "Παράρτημα";
  EXPECT_EQ(BookingsPerHotelReport(*db, 2027),
            "Έτος αναφοράς : 2027\r\n\nΑκρογιάλι : 2\r\nΠαράρτημα : 1\r\n\nΣύνολο : 3");
}
