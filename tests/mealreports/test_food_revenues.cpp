// Board revenues per board code: the board price net of the tour operator's commission, the
// rest as accommodation, the board periods added to board only; on the real server and in the
// window.
#include "reports/FoodRevenues.h"
#include "reports/frmBookingsFoodRevenues.h"
#include "common/NumberFormat.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

TEST(FoodRevenues, CommissionIsCutToWholeCents) {
  struct Case {
    const char* price;
    int commission;
    const char* amount;
  };
  const Case cases[] = {
      {"99.99", 15, "14.99"},                                                 // 14.9985 cut, not rounded
      {"300.00", 20, "60.00"},  {"100.00", 0, "0.00"}, {"0.07", 50, "0.03"},  // 0.035
      {"-99.99", 15, "-14.99"},                                               // toward zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoardCommission(M(c.price), c.commission), M(c.amount)) << c.price << " at " << c.commission;
}

TEST(FoodRevenues, SumsPerCode) {
  const QList<TFoodRevenueBooking> bookings{
      {"HB", 20, M("1000.00"), M("300.00")},  // board 240, accommodation 700
      {"HB", 15, M("200.00"), M("99.99")},    // board 85.00, accommodation 100.01
      {"FB", 0, M("500.00"), M("0.00")},      // no board price: adds nothing
      {"FB1", 0, M("400.00"), M("100.00")},  {"FB2", 10, M("400.00"), M("100.00")},
      {"XX", 0, M("50.00"), M("10.00")},  // no code: totals only
  };
  const QList<TFoodRevenuePeriod> periods{{"HB", M("120.00")}, {"AI", M("30.00")}};
  const TFoodRevenues r = SumFoodRevenues(bookings, periods);
  EXPECT_EQ(r.Food[1], M("445.00"));  // HB: 240 + 85 + 120
  EXPECT_EQ(r.Room[1], M("800.01"));
  EXPECT_EQ(r.Food[2], M("0"));
  EXPECT_EQ(r.Room[2], M("0"));
  EXPECT_EQ(r.Food[7], M("100.00"));  // FB1
  EXPECT_EQ(r.Room[7], M("300.00"));
  EXPECT_EQ(r.Food[8], M("90.00"));  // FB2
  EXPECT_EQ(r.Food[4], M("30.00")) << "a code with periods only";
  EXPECT_EQ(r.Room[4], M("0"));
  EXPECT_EQ(r.FoodTotal, M("675.00"));
  EXPECT_EQ(r.RoomTotal, M("1440.01"));
}

class FoodRevenuesDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec("INSERT INTO touroper (touroper_id, commission) VALUES (5, 20)");
    // food_days 10 × food_rate 40 = 400, less 100 of discounts (stored negative, as the booking
    // stores the money its discounts took): a board price of 300.
    const QString insert = QStringLiteral(
        "INSERT INTO bookings (booking_id, booking_number, touroper_id, arrival, departure, booking_status, food, "
        "booking_total, food_days, food_rate, food_early_booking, food_disc_2_ammount) VALUES ");
    exec(insert +
         "(1, 'B1', 5, '2026-07-01', '2026-07-11', 2, 'HB', 1000, 10, 40, -60, -40), "
         "(2, 'B2', 5, '2026-07-01', '2026-07-11', 1, 'HB', 1000, 10, 40, -60, -40), "  // unallocated counts
         "(3, 'B3', 5, '2026-07-01', '2026-07-11', 5, 'HB', 1000, 10, 40, -60, -40), "  // no-show counts
         "(4, 'B4', 5, '2026-07-01', '2026-07-11', 4, 'HB', 1000, 10, 40, -60, -40), "  // cancelled
         "(5, 'B5', 5, '2026-07-01', '2026-07-11', 6, 'HB', 1000, 10, 40, -60, -40), "  // unconfirmed
         "(6, 'B6', 0, '2026-07-01', '2026-07-11', 3, 'FB', 500, 10, 10, 0, 0), "       // no operator
         "(7, 'B7', 5, '2025-12-30', '2026-01-05', 2, 'HB', 1000, 10, 40, -60, -40)");  // last year
    exec(
        "INSERT INTO board (booking_id, from_date, to_date, food_type, pax, inf, day_charge) VALUES "
        "(1, '2026-07-02', '2026-07-05', 'BB', 2, 0, 40), (7, '2025-12-31', '2026-01-02', 'BB', 1, 0, 10)");
  }
};

TEST_F(FoodRevenuesDb, YearFromTheServer) {
  const TFoodRevenues r = ReadFoodRevenues(*db, 2026);
  EXPECT_EQ(r.Food[1], M("720.00"));  // three HB bookings of 240
  EXPECT_EQ(r.Room[1], M("2100.00"));
  EXPECT_EQ(r.Food[2], M("100.00"));
  EXPECT_EQ(r.Room[2], M("400.00"));
  EXPECT_EQ(r.Food[0], M("120.00")) << "3 days at 40.00";
  EXPECT_EQ(r.Room[0], M("0"));
  EXPECT_EQ(r.FoodTotal, M("940.00"));
  EXPECT_EQ(r.RoomTotal, M("2500.00"));
}

// One booking at a time as the server holds it, its board discounts stored as the money they
// took (negative): the board counts at what the booking charges for it, net of the operator's
// commission, and the rest of the booking's total is accommodation.
TEST_F(FoodRevenuesDb, TheBoardCountsAtWhatTheBookingChargesForIt) {
  struct Case {
    const char* what;
    int touroper;
    const char* food;
    int row;  // of the code
    const char* total;
    int days;
    const char* rate;
    const char* discounts;  // early booking, non-refundable, opaque, offer lines 1..3 of the board
    const char *board, *room;
  };
  const Case cases[] = {
      {"half board 7 × 50 less 50 for early booking, no operator", 0, "HB", 1, "1000", 7, "50", "-50, 0, 0, 0, 0, 0",
       "300", "700"},
      // 210 less 70 is 140, less 20 % commission.
      {"every discount on the board, an operator of 20 %", 5, "BB", 0, "900", 7, "30", "-10, -20, -5, -15, -10, -10",
       "112", "760"},
      {"a board its offer took to nothing adds nothing at all", 0, "FB", 2, "700", 7, "10", "0, 0, 0, -70, 0, 0", "0",
       "0"},
      // Stored so before boards were held at zero, and kept as it was stored.
      {"a board charged below zero", 0, "HB", 1, "49.50", 3, "20", "-21, -18, 0, -24, 0, 0", "-3", "52.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM bookings; DELETE FROM board");
    exec(QStringLiteral("INSERT INTO bookings (booking_number, touroper_id, arrival, departure, booking_status, "
                        "food, booking_total, food_days, food_rate, food_early_booking, food_non_refundable, "
                        "food_opaque, food_disc_1_ammount, food_disc_2_ammount, food_disc_3_ammount) VALUES "
                        "('T', %1, '2026-07-01', '2026-07-08', 0, '%2', %3, %4, %5, %6)")
             .arg(c.touroper)
             .arg(QString::fromLatin1(c.food), QString::fromLatin1(c.total))
             .arg(c.days)
             .arg(QString::fromLatin1(c.rate), QString::fromLatin1(c.discounts)));
    const TFoodRevenues r = ReadFoodRevenues(*db, 2026);
    EXPECT_EQ(r.Food[size_t(c.row)], M(c.board));
    EXPECT_EQ(r.Room[size_t(c.row)], M(c.room));
    EXPECT_EQ(r.FoodTotal, M(c.board));
    EXPECT_EQ(r.RoomTotal, M(c.room));
  }
}

TEST_F(FoodRevenuesDb, WindowShowsTheCodesWithBoard) {
  TfrmBookingsFoodRevenues w(*db);
  w.show();
  w.edYear->setValue(2026);
  EXPECT_TRUE(w.edFood[1]->isVisible());
  EXPECT_EQ(w.edFood[1]->text(), "720");
  EXPECT_EQ(w.edRoom[1]->text(), QStringLiteral("2") + NumberFormatSettings.ThousandSeparator + "100");
  EXPECT_EQ(w.edTotal[1]->text(), QStringLiteral("2") + NumberFormatSettings.ThousandSeparator + "820");
  EXPECT_TRUE(w.lbFood[0]->isVisible());
  EXPECT_EQ(w.edRoom[0]->text(), "0");
  EXPECT_FALSE(w.edFood[3]->isVisible()) << "HI has no board";
  EXPECT_EQ(w.edGrandTotal->text(), QStringLiteral("3") + NumberFormatSettings.ThousandSeparator + "440");
  const QString folder = qEnvironmentVariable("LUMARIN_MEALS_SHOT");
  if (!folder.isEmpty()) w.grab().save(folder + "/food-revenues.png");
  w.edYear->setValue(2020);
  EXPECT_FALSE(w.edFood[1]->isVisible());
  EXPECT_EQ(w.edFoodTotal->text(), "0");
  EXPECT_EQ(w.edGrandTotal->text(), "0");
}

}  // namespace
