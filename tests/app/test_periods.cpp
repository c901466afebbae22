// Periods in statements: the year and day ranges select exactly the rows YEAR( ... ) and
// DATE( ... ) selected, on DATE and DATETIME columns, at the edges of a year and a day; and the
// year's screens and reports, the day's lists, the free rooms and availability, the free-room
// check and a room's claim read only the period's rows of a hotel with many years behind it, not
// every row of its history.
#include "accounting/TourOperBalances.h"
#include "app/DayView.h"
#include "bookings/Availability.h"
#include "common/SqlPeriod.h"
#include "data/FreeRooms.h"
#include "plan/BookingsList.h"
#include "plan/PlanData.h"
#include "platform/db/DbQuery.h"
#include "reports/FoodRevenues.h"
#include "reports/MealReport.h"
#include "reports/OldGuestsAverageAge.h"
#include "reports/OldGuestsStatistics.h"
#include "reports/RevenueFlow.h"
#include "reports/RevenueReports.h"
#include "reports/TourOperOccupancy.h"
#include "support/TestDb.h"

#include <functional>
#include <iterator>
#include <vector>

namespace {

class Periods : public DbTest {};

// The ids of the rows of `periods` a condition selects, in id order.
QStringList Ids(DbConnection& db, const QString& where, const std::function<void(DbQuery&)>& bind) {
  DbQuery q(db, QStringLiteral("SELECT id FROM periods WHERE ") + where + QStringLiteral(" ORDER BY id"));
  bind(q);
  q.open();
  QStringList ids;
  for (q.first(); !q.eof(); q.next()) ids << q.asText(QStringLiteral("id"));
  return ids;
}

}  // namespace

TEST_F(Periods, RangesSelectWhatTheFunctionsOfTheColumnSelected) {
  exec(QStringLiteral("CREATE TABLE periods (id INT PRIMARY KEY, d DATE NULL, t DATETIME NULL)"));
  exec(
      QStringLiteral("INSERT INTO periods VALUES (1, '1899-12-30', '1899-12-30 00:00:00'), (2, NULL, NULL), "
                     "(3, '2025-12-31', '2025-12-31 23:59:59'), (4, '2026-01-01', '2026-01-01 00:00:00'), "
                     "(5, '2026-12-31', '2026-12-31 23:59:59'), (6, '2027-01-01', '2027-01-01 00:00:00'), "
                     "(7, '2024-02-29', '2024-02-29 12:30:00'), (8, '2024-03-01', '2024-02-28 23:59:59'), "
                     "(9, '2026-06-15', '2026-06-15 00:00:01')"));
  for (const QString& column : {QStringLiteral("d"), QStringLiteral("t")}) {
    for (int year : {1899, 2024, 2025, 2026, 2027}) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 in %2").arg(column).arg(year)));
      const auto bind = [&](DbQuery& q) { q.setInt(QStringLiteral("y"), year); };
      const QStringList want = Ids(*db, QStringLiteral("YEAR( %1 ) = :y").arg(column), bind);
      EXPECT_FALSE(year > 1899 && want.isEmpty());
      EXPECT_EQ(Ids(*db, SqlInYear(column, QStringLiteral("y")), bind), want);
    }
    for (const QDate& day : {QDate(1899, 12, 30), QDate(2024, 2, 29), QDate(2024, 2, 28), QDate(2025, 12, 31),
                             QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 6, 15)}) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 on %2").arg(column, day.toString(Qt::ISODate))));
      const auto bind = [&](DbQuery& q) { q.setDate(QStringLiteral("day"), day); };
      EXPECT_EQ(Ids(*db, SqlOnDay(column, QStringLiteral("day")), bind),
                Ids(*db, QStringLiteral("DATE( %1 ) = :day").arg(column), bind));
    }
  }
}

// The days of stays and board periods (first and last day both included) as SqlPeriod.h selects
// them, against the conditions written out by hand, on the days that meet a stay at its arrival
// or its departure, at the turn of a year and on 29 February.
TEST_F(Periods, DaysOfStaysSelectWhatTheConditionsWrittenOutSelected) {
  exec(QStringLiteral("CREATE TABLE periods (id INT PRIMARY KEY, a DATE NULL, d DATE NULL)"));
  exec(
      QStringLiteral("INSERT INTO periods VALUES (1, '2025-12-31', '2026-01-01'), (2, '2025-12-30', '2025-12-31'), "
                     "(3, '2026-01-01', '2026-01-05'), (4, '2024-02-28', '2024-02-29'), "
                     "(5, '2024-02-29', '2024-03-01'), (6, '2023-06-01', '2026-06-01'), "
                     "(7, '1899-12-30', '1899-12-30'), (8, '2026-03-01', '1899-12-30'), (9, NULL, NULL), "
                     "(10, '2026-01-01', '2026-01-01')"));
  const QString a = QStringLiteral("a"), d = QStringLiteral("d");
  for (const QDate& day : {QDate(1899, 12, 30), QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1),
                           QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 5), QDate(2026, 6, 1)}) {
    SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
    const auto bind = [&](DbQuery& q) { q.setDate(QStringLiteral("day"), day); };
    const QStringList want = Ids(*db, QStringLiteral(":day BETWEEN a AND d"), bind);
    EXPECT_FALSE(day.year() > 1899 && want.isEmpty());
    EXPECT_EQ(Ids(*db, SqlDaysHold(a, d, QStringLiteral("day")), bind), want);
  }
  for (int year : {1899, 2023, 2024, 2025, 2026, 2027}) {
    SCOPED_TRACE(year);
    const auto bind = [&](DbQuery& q) { q.setInt(QStringLiteral("y"), year); };
    EXPECT_EQ(Ids(*db, SqlDaysMeetYear(a, d, QStringLiteral("y")), bind),
              Ids(*db, QStringLiteral("YEAR( a ) <= :y AND YEAR( d ) >= :y"), bind));
  }
  const struct {
    QDate first, last;
  } spans[] = {{QDate(2025, 12, 31), QDate(2026, 1, 1)},
               {QDate(2024, 2, 29), QDate(2024, 2, 29)},
               {QDate(2024, 3, 1), QDate(2025, 12, 30)},
               {QDate(2026, 1, 2), QDate(2026, 1, 4)}};
  for (const auto& span : spans) {
    SCOPED_TRACE(qPrintable(span.first.toString(Qt::ISODate) + " " + span.last.toString(Qt::ISODate)));
    const auto bind = [&](DbQuery& q) {
      q.setDate(QStringLiteral("first"), span.first);
      q.setDate(QStringLiteral("last"), span.last);
    };
    EXPECT_EQ(Ids(*db, SqlDaysMeet(a, d, QStringLiteral("first"), QStringLiteral("last")), bind),
              Ids(*db, QStringLiteral("NOT ( d < :first OR a > :last )"), bind));
  }
}

namespace {

// A hotel with a long history: from April 2006 to the first days of 2025 one stay after another
// in room 101 (240 a year) for four operators, a former guest and an invoice of each; 1,500 more
// former guests in 2024; and from 1 January 2026 one-night stays in rooms 102 to 110, allocated,
// in house or unconfirmed, for 666 days. Every stay is on half board with a board period of its
// own. The history before 2024 can be deleted: a year's statements must then read as many rows
// as with it.
class LongHistory : public DbTest {
protected:
  static constexpr int kOldStays = 4500;
  static constexpr int kRoomsNow = 9;

  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO touroper (touroper_id, name, display_name, enabled, invoices_send) "
        "SELECT seq, CONCAT( 'OP', seq ), CONCAT( 'OP', seq ), 1, 1 FROM seq_1_to_4");
    exec("INSERT INTO room_types (room_type_id, room_type_name) VALUES (1, 'DBL')");
    exec(
        "INSERT INTO rooms (room_number, room_type_id, available, hotel_id) "
        "SELECT seq, 1, 1, 1 FROM seq_101_to_110");
    exec(QStringLiteral("INSERT INTO bookings (hotel_id, booking_status, booking_number, booking_date, room_number, "
                        "touroper_id, arrival, departure, booking_total, food, pax) "
                        "SELECT 1, 3, CONCAT( 'OLD', seq ), '2006-01-01', '101', 1 + MOD( seq, 4 ), "
                        "'2006-04-01' + INTERVAL ( seq * 365 DIV 240 ) DAY, "
                        "'2006-04-01' + INTERVAL ( seq * 365 DIV 240 + 1 ) DAY, 100, 'HB', 2 FROM seq_0_to_%1")
             .arg(kOldStays - 1));
    exec(
        "INSERT INTO old_guests (booking_id, hotel_id, room_number, touroper_id, arrival, departure, birthday_1) "
        "SELECT booking_id, 1, room_number, touroper_id, arrival, departure, '1980-05-05' FROM bookings");
    exec(
        "INSERT INTO old_guests (hotel_id, room_number, touroper_id, arrival, departure, birthday_1) "
        "SELECT 1, 102 + seq % 9, 1, '2024-01-01' + INTERVAL ( seq DIV 9 ) DAY, "
        "'2024-01-01' + INTERVAL ( seq DIV 9 + 1 ) DAY, '1990-01-01' FROM seq_0_to_1499");
    exec(
        QStringLiteral(
            "INSERT INTO a_invoices (touroper_id, invoice_series, invoice_number, issue_date, "
            "room_number) SELECT 1 + MOD( seq, 4 ), 'A', seq, '2006-04-01' + INTERVAL ( seq * 365 DIV 240 ) DAY, '101' "
            "FROM seq_1_to_%1")
            .arg(kOldStays));
    exec(QStringLiteral(
             "INSERT INTO bookings (hotel_id, booking_status, booking_number, booking_date, room_number, "
             "touroper_id, arrival, departure, booking_total, food, pax) "
             "SELECT 1, ELT( 1 + MOD( seq, 3 ), 0, 2, 6 ), CONCAT( 'NEW', seq ), '2025-10-01', 102 + MOD( seq, %1 ), "
             "1 + MOD( seq, 4 ), '2026-01-01' + INTERVAL ( seq DIV %1 ) DAY, '2026-01-01' + INTERVAL ( seq DIV %1 + 1 "
             ") DAY, "
             "100, 'HB', 2 FROM seq_0_to_5999")
             .arg(kRoomsNow));
    exec(
        "INSERT INTO board (booking_id, from_date, to_date, food_type, pax, day_charge) "
        "SELECT booking_id, arrival, departure, 'FB', 1, 10 FROM bookings");
    analyze();
  }

  void analyze() { exec("ANALYZE TABLE bookings, old_guests, a_invoices, board"); }
  void deleteHistory() {
    exec("DELETE FROM bookings WHERE arrival < '2024-01-01'");
    exec("DELETE FROM old_guests WHERE arrival < '2024-01-01'");
    exec("DELETE FROM a_invoices WHERE issue_date < '2024-01-01'");
    exec("DELETE FROM board WHERE from_date < '2024-01-01'");
    analyze();
  }

  // The rows the server read for the work on this connection: every row handed from a table or
  // an index, whichever way it was reached, and the index entries it looked at for a condition
  // on the index's columns (which the handler reads do not count).
  qint64 RowsRead(const std::function<void()>& work) {
    const auto reads = [&] {
      DbQuery q(*db, QStringLiteral("SELECT SUM( VARIABLE_VALUE ) AS n FROM information_schema.SESSION_STATUS "
                                    "WHERE VARIABLE_NAME IN ( 'HANDLER_READ_FIRST', 'HANDLER_READ_KEY', "
                                    "'HANDLER_READ_NEXT', 'HANDLER_READ_PREV', 'HANDLER_READ_RND', "
                                    "'HANDLER_READ_RND_NEXT', 'HANDLER_ICP_ATTEMPTS' )"));
      q.open();
      return qint64(q.asInt(QStringLiteral("n")));
    };
    const qint64 before = reads();
    work();
    return reads() - before;
  }
};

}  // namespace

TEST_F(LongHistory, AYearsScreensAndReportsReadAsMuchWithoutTheYearsBefore) {
  const QDate today(2026, 7, 3);
  const int year2026 = 365 * kRoomsNow;
  const struct {
    const char* what;
    std::function<void()> work;
  } cases[] = {
      {"the bookings list of the year",
       [&] {
         TBookingsList list(*db);
         list.ViewYear = 2026;
         list.ApplyView(bvAll, today);
         EXPECT_EQ(list.qryBookings.recordCount(), year2026);
       }},
      {"the bookings list from today",
       [&] {
         TBookingsList list(*db);
         list.ViewYear = 2026;
         list.ApplyView(bvFromToday, today);
         EXPECT_EQ(list.qryBookings.recordCount(), today.daysTo(QDate(2027, 1, 1)) * kRoomsNow);
       }},
      {"the plan of the year", [&] { EXPECT_GE(LoadPlan(*db, 2026, false, 0).bars.size(), size_t(year2026)); }},
      {"the revenues per operator", [&] { ReadRevenues(*db, 2026); }},
      {"the revenues per month", [&] { ReadMonthRevenues(*db, 2026); }},
      {"the revenue flow", [&] { LoadFlowYear(*db, 2026); }},
      {"the operators' balances", [&] { EXPECT_EQ(ReadTourOperBalances(*db, 2026).size(), 4); }},
      {"the occupancy per operator",
       [&] {
         EXPECT_EQ(ReadOccupancyBookings(*db, {2026, 1, 12, 0}).size(), year2026);
       }},
      {"the former guests per operator",
       [&] {
         EXPECT_GE(ReadOccupancyOldGuests(*db, {2024, 1, 12, 0}).size(), 1500);
       }},
      {"the former guests' statistics", [&] { EXPECT_GE(ReadOldGuestStays(*db, 2024).size(), 1500); }},
      {"the former guests' ages",
       [&] { EXPECT_GE(OldGuestBirthdaysBetween(*db, QDate(2024, 1, 1), QDate(2024, 12, 31)).size(), 1500); }},
      {"the day's arrivals and departures",
       [&] {
         TDayLists lists(*db);
         lists.setDay(today);
         lists.Open();
         EXPECT_EQ(lists.qryTodayArrivals.recordCount(), kRoomsNow);
       }},
      {"the meals of the year",
       [&] {
         // Dinner on the day of arrival for the two adults of each allocated or in-house stay.
         EXPECT_EQ(ReadMealYear(*db, 2026).Totals.Dinner, 2 * year2026 * 2 / 3 + year2026);
       }},
      {"the board list of the day",
       [&] {
         // The stays that arrive on the day and those that leave on it, allocated or in house, and
         // the board periods of all of them.
         EXPECT_EQ(ReadBoardRoomsOfDay(*db, today).size(), 2 * kRoomsNow * 2 / 3 + 2 * kRoomsNow);
       }},
      {"the board revenues of the year",
       [&] { EXPECT_EQ(ReadFoodRevenues(*db, 2026).FoodTotal, Money::fromInt(10 * year2026)); }},
      {"the free rooms of the type",
       [&] { EXPECT_EQ(SearchFreeRooms(*db, 1, today, today.addDays(14), today), QStringList{"101"}); }},
      {"the availability of 28 days",
       [&] {
         TRoomType type;
         type.room_type_id = 1;
         type.num_of_rooms = 10;
         // Of the nine rooms taken each day three hold unconfirmed stays, which the count leaves out.
         EXPECT_EQ(CountAvailability(*db, {type}, today, today, today).Types.value(0).Free[0], 4);
       }},
      {"the free-room check of room 101",
       [&] { EXPECT_TRUE(IsRoomFreeExcept(*db, "101", QDate(2026, 7, 10), QDate(2026, 7, 14), {})); }},
      {"a claim of room 101",
       [&] {
         ClaimRooms(*db, {TRoomNights{"101", QDate(2026, 7, 10), QDate(2026, 7, 14)}}, {}, today);
       }},
  };
  std::vector<qint64> withHistory;
  for (const auto& c : cases) withHistory.push_back(RowsRead(c.work));
  deleteHistory();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    // Reading every stay of room 101 or every row of a table reads the years' rows again; the
    // period's rows are the same with the history and without it.
    EXPECT_LT(withHistory[i] - RowsRead(cases[i].work), kOldStays / 4) << "rows read more with the years before";
  }
}
