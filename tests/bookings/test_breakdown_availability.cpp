// The discounts breakdown's texts, the 28-day availability of every room type and the free
// rooms of every type for a period.
#include "BookingFixture.h"

#include "bookings/Availability.h"
#include "bookings/DiscountsBreakdown.h"
#include "bookings/FreeRoomsOfTypes.h"
#include "common/NumberFormat.h"

TEST(DiscountsBreakdown, NightsTotalsAndUnits) {
  const TNumberFormatSettings saved = NumberFormatSettings;
  NumberFormatSettings.DecimalSeparator = u',';
  TPricingInput in;
  in.Arrival = QDate(2025, 6, 29);
  in.Days1 = 2;
  in.Rate1 = Money::fromInt(60);
  in.Days2 = 1;
  in.Rate2 = Money::fromInt(70);
  in.RoomEarlyBooking[1] = Money::fromInt(10);  // 10 %
  in.RoomEarlyBooking[2] = Money::fromInt(-5);  // 5.00 off
  in.FoodRate = Money::fromInt(40);             // board without reduction
  TOffer o;
  o.offer_active = true;
  o.offer_name = "ΚΑΛΟΚΑΙΡΙ";
  o.stay_from_date = QDate(2025, 6, 30);
  o.stay_to_date = QDate(2025, 6, 30);
  o.discount = Money::fromInt(-3);
  TPricingResult r;
  CalcBookingDays(in, std::span<const TOffer>(&o, 1), 2, 0, r);
  const TDiscountsBreakdown b = BuildDiscountsBreakdown(r);

  const TBreakdownPage& a = b.Accommodation;
  ASSERT_EQ(a.Nights.size(), 3);
  EXPECT_EQ(a.Nights[0].Date, "29/06/25");
  EXPECT_EQ(a.Nights[0].Rate, "60,00");
  EXPECT_EQ(a.Nights[0].EarlyBooking, "10");
  EXPECT_EQ(a.Nights[2].EarlyBooking, "-5,00");
  EXPECT_EQ(a.Nights[0].Opaque, " ");
  EXPECT_EQ(a.Nights[0].Offer, " ");
  EXPECT_EQ(a.Nights[1].Offer, "ΚΑΛΟΚΑΙΡΙ  -3,00€");
  EXPECT_EQ(a.Nights[1].Final, "51,00");     // 60 - 10 % - 3.00
  EXPECT_EQ(a.EarlyBookingLabel, "EBK  €");  // the unit of the last night
  EXPECT_EQ(a.OpaqueLabel, "OPQ ");
  EXPECT_EQ(a.TotalOffer, "-3,00");
  EXPECT_EQ(a.TotalEarlyBooking, "-17,00");
  EXPECT_TRUE(a.TotalOpaque.isEmpty());

  // The board was charged but not reduced: its page stays empty, the totals show it.
  EXPECT_FALSE(b.Board.Filled);
  EXPECT_EQ(b.Totals.FoodStartCharge, "120,00");
  EXPECT_EQ(b.Totals.FoodDiff, "0,00");
  EXPECT_TRUE(b.Totals.FoodEarlyBook.isEmpty());
  EXPECT_EQ(b.Totals.AccomDiscounts[0].Name, "ΚΑΛΟΚΑΙΡΙ");
  EXPECT_EQ(b.Totals.AccomDiscounts[0].Days, "1");
  EXPECT_EQ(b.Totals.BookingDiff, "20,00");

  // Before any calculation: zeros and empty pages.
  const TDiscountsBreakdown none = BuildDiscountsBreakdown(TPricingResult());
  EXPECT_EQ(none.Totals.BookingDays, "0");
  EXPECT_TRUE(none.Accommodation.Nights.isEmpty());
  EXPECT_TRUE(none.Totals.FoodStartCharge.isEmpty());
  NumberFormatSettings = saved;
}

class AvailabilityGrid : public BookingFixture {
protected:
  QList<TRoomType> types() {
    TRoomType a;
    a.room_type_id = 1;
    a.room_type_name = "ΔΙΚΛΙΝΟ";
    a.num_of_rooms = 3;
    TRoomType b = a;
    b.room_type_id = 2;
    b.room_type_name = "ΣΤΟΥΝΤΙΟ";
    b.num_of_rooms = 2;
    return {a, b};
  }
  static QDate Day(int d) { return QDate(2025, 6, d); }
};

TEST_F(AvailabilityGrid, WhoTakesARoomOnWhichDay) {
  addBooking("101", Day(3), Day(6));                                // the 3rd, 4th and 5th
  addBooking("102", Day(1).addDays(-5), Day(1).addDays(40));        // all 28 days
  addBooking("103", Day(10), Day(12), 3);                           // checked out: counts
  addBooking("103", Day(20), Day(22), 4);                           // cancelled: does not
  addBooking("103", Day(20), Day(22), 1);                           // unallocated: does not
  addBooking("201", Day(14), Day(15), 0, QDate(2025, 6, 2));        // booked after the chosen date
  for (int i = 0; i < 3; ++i) addBooking("202", Day(25), Day(26));  // overbooked
  const TAvailability a = CountAvailability(*db, types(), Day(1), QDate(2025, 6, 1), Day(3));
  const TDayCounts& dbl = a.Types[0].Free;
  EXPECT_EQ(dbl[1], 2);  // the 2nd: only the long stay
  EXPECT_EQ(dbl[2], 1);
  EXPECT_EQ(dbl[4], 1);
  EXPECT_EQ(dbl[5], 2);  // the day of leaving is free
  EXPECT_EQ(dbl[9], 1);
  EXPECT_EQ(dbl[19], 2);
  EXPECT_EQ(dbl[27], 2);
  const TDayCounts& stu = a.Types[1].Free;
  EXPECT_EQ(stu[13], 2);
  EXPECT_EQ(stu[24], -1);
  EXPECT_EQ(a.FreeTotal[24], 2 + -1);
  EXPECT_EQ(a.Occupied[24], 5 - 1);
  EXPECT_EQ(a.DayNames[1], "Δευ");  // 2 June 2025 is a Monday
  EXPECT_EQ(a.DayTexts[0], "01/06");
  EXPECT_EQ(a.TodayColumn, 3);
  // Moving the booking date past the late booking makes it count.
  EXPECT_EQ(CountAvailability(*db, types(), Day(1), Day(2), Day(3)).Types[1].Free[13], 1);
  EXPECT_EQ(AvailabilityCell(-1), "       -1");
}

TEST(AvailabilityNavigation, WeeksYearAndToday) {
  TAvailabilityGrid g;
  g.FormShow(QDate(2025, 6, 10));
  g.move(28);
  g.move(-28);
  EXPECT_EQ(g.startDate(), QDate(2025, 6, 10));
  g.move(-7);
  g.setYear(2027);
  EXPECT_EQ(g.startDate(), QDate(2027, 6, 3));
  EXPECT_EQ(g.baseDate(), QDate(2027, 6, 10));
  EXPECT_EQ(g.bookingTill(), QDate(2027, 6, 10));
  g.btTodayClick(QDate(2025, 6, 10));
  EXPECT_EQ(g.startDate(), QDate(2025, 6, 10));
  EXPECT_EQ(g.year(), 2025);
}

TEST_F(AvailabilityGrid, FreeRoomsOfEveryType) {
  addBooking("101", QDate(2025, 6, 3), QDate(2025, 6, 6));
  addBooking("201", QDate(2025, 6, 1), QDate(2025, 6, 30));
  addBooking("202", QDate(2025, 6, 1), QDate(2025, 6, 30));
  const QList<TFreeRoomsOfType> rows =
      CountFreeRoomsOfTypes(*db, QDate(2025, 6, 5), QDate(2025, 6, 8), QDate(2025, 6, 1));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].Name, "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(rows[0].Free, 2);
  EXPECT_EQ(rows[1].Free, 0);
  EXPECT_EQ(FreeRoomsCell(rows[0].Free), "         2");
  EXPECT_TRUE(FreeRoomsCell(rows[1].Free).isEmpty());
}
