/*
 * Counts, sums and compares the bookings of two date windows. DefaultCompareWindows proposes the
 * dates, ReadSeasonBookings runs once for each window, and CompareTexts formats both results with
 * the change from season B to season A. Both readings need the same byBookingDate, otherwise the
 * windows bound different dates and the figures do not compare.
 */
#include "reports/CompareBookings.h"

#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

#include <QStringList>

namespace {
const QString Amount = QStringLiteral("#,##0.00");

// day/month in year; a 29 February that the year lacks becomes the 28th.
QDate DayOfYear(int year, int month, int day) {
  if (month == 2 && day == 29 && !QDate::isLeapYear(year)) day = 28;
  return QDate(year, month, day);
}

// Shared start of both queries; it must stay above them, since the constants of a file are
// initialised in order and both copy it.
const QStringList SqlHead = {
    QStringLiteral("SELECT"),
    QStringLiteral("booking_date, arrival, departure,"),
    QStringLiteral("DATEDIFF( DATE( departure ), DATE( arrival )) AS stay_days,"),
    QStringLiteral("( booking_total - commission ) AS net_total, booking_status"),
    QStringLiteral("FROM bookings ") + SqlByDatesIndexes,
};

const QStringList SqlByArrival =
    SqlHead +
    QStringList{
        QStringLiteral(
            "WHERE ( arrival >= :from_date ) AND ( arrival <= :to_date ) AND ( booking_status <> " SQL_BS_CANCELLED
            " )"),
        QStringLiteral("ORDER BY arrival"),
    };

const QStringList SqlByBookingDate =
    SqlHead + QStringList{
                  QStringLiteral("WHERE ( booking_date >= :from_date ) AND ( booking_date <= :to_date ) AND ( "
                                 "booking_status <> " SQL_BS_CANCELLED " ) "
                                 "AND ") +
                      SqlInYear(QStringLiteral("arrival"), QStringLiteral("arrival_year")),
                  QStringLiteral("ORDER BY booking_date"),
              };

// base x 100 / part - 100, the product exact, the division in floating point.
QString PerCent(double hundredfold, double base) { return FormatFloat(Amount, hundredfold / base - 100.0); }
}  // namespace

TCompareWindows DefaultCompareWindows(int seasonA, int seasonB, bool byBookingDate, const QDate& today) {
  // Booking windows open a year early to catch stays booked ahead: for season 2024 on 15 May they
  // run from 1 January 2023 to 15 May 2024.
  const int shift = byBookingDate ? 1 : 0;
  return {QDate(seasonA - shift, 1, 1), DayOfYear(seasonA, today.month(), today.day()), QDate(seasonB - shift, 1, 1),
          DayOfYear(seasonB, today.month(), today.day())};
}

TSeasonBookings ReadSeasonBookings(DbConnection& db, bool byBookingDate, int arrivalYear, const QDate& from,
                                   const QDate& to) {
  DbQuery q(db);
  q.setSqlLines(byBookingDate ? SqlByBookingDate : SqlByArrival);
  // Only the booking-date query contains this parameter.
  if (byBookingDate) q.setInt(QStringLiteral("arrival_year"), arrivalYear);
  q.setDate(QStringLiteral("from_date"), from);
  q.setDate(QStringLiteral("to_date"), to);
  q.open();
  TSeasonBookings s;
  s.Count = q.recordCount();
  for (q.first(); !q.eof(); q.next()) {
    s.Days += q.asInt(QStringLiteral("stay_days"));
    s.Net += q.asMoney(QStringLiteral("net_total"));
  }
  return s;
}

TCompareTexts CompareTexts(const TSeasonBookings& a, const TSeasonBookings& b) {
  TCompareTexts t;
  if (a.Count >= 1) {
    t.BookingsA = QString::number(a.Count);
    t.DaysA = QString::number(a.Days);
    t.MoneyA = FormatFloat(Amount, a.Net);
  }
  if (b.Count >= 1) {
    t.BookingsB = QString::number(b.Count);
    t.DaysB = QString::number(b.Days);
    t.MoneyB = FormatFloat(Amount, b.Net);
  }
  if (a.Count < 1 || b.Count < 1) return t;
  t.BookingsChange = QString::number(a.Count - b.Count);
  t.DaysChange = QString::number(a.Days - b.Days);
  t.MoneyChange = FormatFloat(Amount, a.Net - b.Net);
  // 12 bookings against 10 give 1200 / 10 - 100 = 20.00. The count of B is at least 1 here, so the
  // base is not zero.
  t.BookingsPerCent = PerCent(double(qint64(a.Count) * 100), double(b.Count));
  if (b.Days > 0) t.DaysPerCent = PerCent(double(a.Days * 100), double(b.Days));
  // Both sides are in the same money units, so the scale cancels out: 150.00 against 120.00 gives
  // 25.00. A negative base would turn the sign of the result round.
  if (b.Net > Money()) t.MoneyPerCent = PerCent(double((a.Net * 100).units()), double(b.Net.units()));
  return t;
}
