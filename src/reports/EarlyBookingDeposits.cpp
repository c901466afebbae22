/*
 * Computes each operator's early-booking deposit from the net value of its bookings and its own
 * percentage. ReadEarlyBookingTotal walks the operator list and reads the sums and the percentage
 * for each, so it runs two queries per operator besides the list.
 */
#include "reports/EarlyBookingDeposits.h"

#include "platform/core/Rounding.h"
#include "platform/db/DbQuery.h"
#include "common/SqlPeriod.h"
#include "reports/ReportYear.h"
#include "common/SqlConstants.h"

QList<TLookupEntry> ReadEarlyBookingOperators(DbConnection& db) {
  return ReadLookup(
      db,
      QStringLiteral("SELECT touroper_id, name FROM touroper WHERE ( enabled = 1 ) AND ( online_touroper = 0 ) "
                     "ORDER BY touroper_id"),
      QStringLiteral("touroper_id"), QStringLiteral("name"));
}

int ReadEarlyBookingPercent(DbConnection& db, int touroperId) {
  DbQuery q(db, QStringLiteral("SELECT early_book_payment FROM touroper WHERE touroper_id = :touroper_id_get"));
  q.setInt(QStringLiteral("touroper_id_get"), touroperId);
  q.open();
  return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("early_book_payment")));
}

TEarlyBookingSums ReadEarlyBookingSums(DbConnection& db, int touroperId, const QDate& periodEnd) {
  DbQuery q(
      db, QStringLiteral(
              "SELECT SUM( booking_total ) AS booking_total_sum, SUM( commission ) AS commission_sum FROM bookings ") +
              SqlByOperatorArrivalIndex +
              QStringLiteral(" WHERE ( touroper_id = :touroper_id ) AND ( booking_date <= :early_booking_end ) "
                             "AND ") +
              SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
              QStringLiteral(" AND ( booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_CHECKED_IN " ) )"));
  q.setInt(QStringLiteral("touroper_id"), touroperId);
  // The period's end sets both limits: with 31 March 2024, bookings made up to that day, in 2023
  // too, count if they arrive in 2024.
  q.setDate(QStringLiteral("early_booking_end"), periodEnd);
  SetReportYear(q, periodEnd.year());
  q.open();
  return {q.asMoney(QStringLiteral("booking_total_sum")), q.asMoney(QStringLiteral("commission_sum"))};
}

Money EarlyBookingDeposit(Money net, int percent) {
  // Works on money units: 333 units at 50 percent are 16650 / 100 = 166.5, which gives 166.
  return Money::fromUnits(DivideHalfEven((net * percent).units(), 100));
}

TEarlyBookingTotal ReadEarlyBookingTotal(DbConnection& db, const QDate& periodEnd) {
  TEarlyBookingTotal total;
  for (const TLookupEntry& op : ReadEarlyBookingOperators(db)) {
    const Money net = ReadEarlyBookingSums(db, op.key, periodEnd).Net();
    total.Net += net;
    // Rounded per operator, as the percentages can differ, so the total equals the sum of the
    // single deposits and not a percentage of total.Net.
    total.Deposits += EarlyBookingDeposit(net, ReadEarlyBookingPercent(db, op.key));
  }
  return total;
}
