/*
 * Supplies the data and captions for choosing how a day's arrivals pay the stay fee. One statement
 * lists the arrivals, two updates write tax_payment_type for a single booking or a whole arrival
 * day, and two text functions turn the stored value and the day into Greek captions.
 */
#include "accounting/StayFeePayments.h"

#include "common/SqlConstants.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QLocale>

// The inner joins drop a booking whose operator or room number has no match, while the left join
// keeps a room without a known type, its type columns then being null.
QString StayFeeArrivalsSql() {
  return QStringLiteral(
             "SELECT bookings.*, touroper.display_name, touroper.online_touroper, room_types.room_type_name, "
             "room_types.short_name, ") +
         SqlBookingStayNightsOfDates +
         QStringLiteral(
             " AS stay_days FROM bookings "
             "INNER JOIN touroper ON touroper.touroper_id = bookings.touroper_id "
             "INNER JOIN rooms ON rooms.room_number = bookings.room_number "
             "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
             "WHERE ( bookings.arrival = :report_date ) AND ( booking_status <> " SQL_BS_CANCELLED
             " ) "
             "ORDER BY bookings.arrival, bookings.booking_number, ") +
         SqlRoomOrderBookings.c_str();
}

void SetStayFeePayment(DbConnection& db, int bookingId, int payment) {
  DbQuery q(db, QStringLiteral("UPDATE bookings set tax_payment_type = :payment WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("payment"), payment);
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.execute();
}

int SetStayFeePaymentOfDay(DbConnection& db, const QDate& arrival, int payment) {
  DbQuery q(db, QStringLiteral("UPDATE bookings set tax_payment_type = :payment WHERE arrival = :arrival"));
  q.setInt(QStringLiteral("payment"), payment);
  q.setDate(QStringLiteral("arrival"), arrival);
  return q.execute();
}

QString StayFeePaymentText(int taxPaymentType) {
  return taxPaymentType == sfCash ? QStringLiteral("Μετρητά  ") : QStringLiteral("Κάρτα  ");
}

QString StayFeeDayText(const QDate& day, const QDate& today) {
  // Greek is named explicitly, so the weekday does not follow the workstation's language.
  QString text = QLocale(QLocale::Greek).dayName(day.dayOfWeek(), QLocale::LongFormat) + u' ' + DateToStr(day);
  // Positive when day lies after today: 4 May seen from 3 May gives 1. Distances beyond one day
  // get no mark.
  const qint64 offset = today.daysTo(day);
  if (offset == -1) text += QStringLiteral("  ( Χ )");
  else if (offset == 0) text += QStringLiteral("  ( Σ )");
  else if (offset == 1) text += QStringLiteral("  ( Α )");
  return text;
}
