/*
 * Splits a year's booking prices into board and accommodation and adds them up per board code.
 * ReadFoodRevenues loads the bookings and the separately sold board periods, with one year for
 * both queries, and SumFoodRevenues does the arithmetic on plain lists, without the database.
 */
#include "reports/FoodRevenues.h"

#include "common/Board.h"
#include "common/SqlConstants.h"
#include "platform/db/DbQuery.h"
#include "reports/ReportYear.h"

namespace {
// Row of a board code, or -1 for room only and any text that is no code.
int RowOfCode(const QString& food) {
  // Codes 1 to 9 become rows 0 to 8; the range check keeps other results of BoardIndex out of the
  // arrays.
  const int board = BoardIndex(food.left(4));
  return board >= 1 && board <= FoodRevenueCodes ? board - 1 : -1;
}
}  // namespace

Money BoardCommission(Money foodPrice, int commission) {
  // 99.99 at 15 percent is 14.9985 and gives 14.99; a negative price is cut toward zero as well.
  const int64_t units = foodPrice.units() * commission / 100;  // exact to the unit, then cut
  constexpr int64_t cent = Money::Scale / 100;
  return Money::fromUnits(units / cent * cent);
}

TFoodRevenues SumFoodRevenues(const QList<TFoodRevenueBooking>& bookings, const QList<TFoodRevenuePeriod>& periods) {
  TFoodRevenues r;
  for (const TFoodRevenueBooking& b : bookings) {
    if (b.FoodPrice.isZero()) continue;
    const Money net = b.FoodPrice - BoardCommission(b.FoodPrice, b.Commission);
    // The gross board price is taken off here, so commission lowers the board part alone: a total
    // of 500 with 100 of board at 10 percent gives net 90 and room 400.
    const Money room = b.BookingTotal - b.FoodPrice;
    r.FoodTotal += net;
    r.RoomTotal += room;
    const int row = RowOfCode(b.Food);
    // A booking without a row still counts in the totals, which can therefore differ from the sum
    // of the rows.
    if (row < 0) continue;
    r.Food[size_t(row)] += net;
    r.Room[size_t(row)] += room;
  }
  for (const TFoodRevenuePeriod& p : periods) {
    r.FoodTotal += p.FoodTotal;
    const int row = RowOfCode(p.Food);
    if (row >= 0) r.Food[size_t(row)] += p.FoodTotal;
  }
  return r;
}

TFoodRevenues ReadFoodRevenues(DbConnection& db, int year) {
  // The board price is the board's charge as the booking stores it (its FoodCharge): days × rate
  // plus its discounts, which hold the money they took as negative amounts.
  DbQuery q(
      db, QStringLiteral("SELECT COALESCE(t.commission, 0) AS touroper_commission, b.booking_number, b.arrival, "
                         "b.food, b.booking_total, "
                         "( b.food_days * b.food_rate ) + b.food_early_booking + b.food_non_refundable + b.food_opaque "
                         "+ b.food_disc_1_ammount + b.food_disc_2_ammount + b.food_disc_3_ammount AS food_price "
                         "FROM bookings b ") +
              SqlByDatesIndexes +
              QStringLiteral(" LEFT JOIN touroper t ON t.touroper_id = b.touroper_id "
                             "WHERE b.food <> '' AND b.booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_UNALLOCATED
                             ", " SQL_BS_CHECKED_IN ", " SQL_BS_CHECKED_OUT ", " SQL_BS_NO_SHOW " ) AND ") +
              SqlInYear(QStringLiteral("b.arrival"), QStringLiteral("report_year")));
  SetReportYear(q, year);
  q.open();
  QList<TFoodRevenueBooking> bookings;
  for (q.first(); !q.eof(); q.next())
    bookings << TFoodRevenueBooking{
        q.asText(QStringLiteral("food")), int(q.asInt(QStringLiteral("touroper_commission"))),
        q.asMoney(QStringLiteral("booking_total")), q.asMoney(QStringLiteral("food_price"))};
  // DATEDIFF leaves out the last day: 1 to 4 June is charged as 3 days. A period belongs whole to
  // the year it starts in.
  DbQuery p(db,
            QStringLiteral(
                "SELECT food_type, DATEDIFF(DATE(to_date), DATE(from_date)) * day_charge AS food_total FROM board ") +
                SqlBoardByFirstDay + QStringLiteral(" WHERE ") +
                SqlInYear(QStringLiteral("from_date"), QStringLiteral("report_year")));
  SetReportYear(p, year);
  p.open();
  QList<TFoodRevenuePeriod> periods;
  for (p.first(); !p.eof(); p.next())
    periods << TFoodRevenuePeriod{p.asText(QStringLiteral("food_type")), p.asMoney(QStringLiteral("food_total"))};
  return SumFoodRevenues(bookings, periods);
}
