/*
 * Prices, dates, stores and lists the meals sold for part of a stay. BoardDaysOfStay and
 * BoardDaysFrom settle the days, BoardDayPrices feeds BoardDayCharge, and its result goes into
 * BoardTotal. SaveBoardPeriod then inserts the finished record, which BoardPeriodsSql lists with
 * its booking's room.
 */
#include "housekeeping/BoardPeriods.h"

#include "common/Board.h"
#include "common/ParamsBoard.h"
#include "common/SqlPeriod.h"
#include "common/Utf8.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

#include <algorithm>

std::optional<TBoardDayPrices> BoardDayPrices(int board, int set) {
  // The price tables are indexed from 1 as given, so 0 is refused too.
  if (board < 1 || board > FoodBoardCount || set < 1 || set > FoodSetCount) return std::nullopt;
  return TBoardDayPrices{FoodPriceAdult[board][set], FoodPriceChild[board][set]};
}

Money BoardDayCharge(int pax, int inf, Money adult, Money child) { return adult * pax + child * inf; }

Money BoardTotal(Money dayCharge, int days) { return dayCharge * days; }

TBoardDays BoardDaysOfStay(const QDate& arrival, const QDate& departure) {
  // Arrival and departure on the same day still count as one night.
  const int nights = std::max(1, int(arrival.daysTo(departure)));
  return {arrival, nights, nights};
}

TBoardDays BoardDaysFrom(const QDate& arrival, const QDate& departure, const QDate& picked) {
  if (picked < arrival) return BoardDaysOfStay(arrival, departure);
  if (picked >= departure) {
    // Two days before the departure, but a short stay keeps its first day: never before the
    // arrival, and always one day at least.
    const QDate from = std::max(departure.addDays(-2), arrival);
    // For a stay from 1 to 8 August, picking the 9th gives the 6th, one day proposed and two
    // allowed.
    return {from, 1, std::max(1, int(from.daysTo(departure)))};
  }
  const int days = int(picked.daysTo(departure));
  return {picked, days, days};
}

bool SaveBoardPeriod(DbConnection& db, const TBoard& board, TStoreInDoubt& doubt,
                     const std::function<void(const QString&)>& told) {
  TBoard b = board;
  b.food_type = CutToChars(b.food_type, int(BoardCodeMaxChars));
  return InsertOnce(db, BoardTable(), b, QStringLiteral("food_id"), doubt, told);
}

QString BoardPeriodsSql(TBoardView view) {
  // Only the year view has a :report_year to bind; the other uses the database server's date.
  const QString where = view == TBoardView::Year
                            ? SqlInYear(QStringLiteral("from_date"), QStringLiteral("report_year"))
                            : QStringLiteral("( CURDATE() >= from_date ) AND ( CURDATE() <= to_date )");
  // The inner join leaves out periods whose booking no longer exists. food_total is computed on
  // reading, so it follows the dates.
  return QStringLiteral(
             "SELECT board.*, bookings.room_number, bookings.booking_number, "
             "DATEDIFF( DATE( to_date ), DATE( from_date  )) AS stay_days, "
             "DATEDIFF( DATE( to_date ), DATE( from_date  )) * day_charge AS food_total "
             "FROM board INNER JOIN bookings ON board.booking_id = bookings.booking_id WHERE ") +
         where + QStringLiteral(" ORDER BY from_date, food_id");
}

void DeleteBoardPeriod(DbConnection& db, int foodId) {
  DbQuery q(db, QStringLiteral("DELETE FROM board WHERE food_id = :food_id"));
  q.setInt(QStringLiteral("food_id"), foodId);
  q.execute();
}

// No condition: periods of every year and booking go.
void DeleteAllBoardPeriods(DbConnection& db) { DbQuery(db, QStringLiteral("DELETE FROM board")).execute(); }
