/*
 * Both functions turn one query, the bookings with a room move still open, into text: the messages
 * for a given day or a fixed-width list. The caller lends the dataset; each function loads the
 * shared SQL into it, walks it once from the first row in order of arrival and closes it.
 */
#include "data/Reminders.h"

#include "platform/core/Dates.h"
#include "common/SqlConstants.h"

const QString BreakBookingsSql = QStringLiteral(
    "SELECT arrival, booking_status, room_number, break_done, break_date, break_room_number FROM bookings "
    "WHERE (( break_date <> " SQL_DAY_ZERO " ) AND (( booking_status = " SQL_BS_ALLOCATED
    " ) OR (( booking_status = " SQL_BS_CHECKED_IN
    " ) AND "
    "( NOT break_done )))) ORDER BY arrival");

namespace {
void OpenBreakBookings(DbQuery& q) {
  q.setSql(BreakBookingsSql);
  q.open();
  q.first();
}
}  // namespace

QStringList RoomMoveMessages(DbQuery& q, const QDate& today) {
  QStringList messages;
  OpenBreakBookings(q);
  for (; !q.eof(); q.next()) {
    const QString room = q.asText(QStringLiteral("room_number"));
    const QString toRoom = q.asText(QStringLiteral("break_room_number"));
    const QDate breakDate = q.asDate(QStringLiteral("break_date"));
    // The two tests are independent: a booking that arrives and moves on the same day gives both
    // messages.
    if (q.asDate(QStringLiteral("arrival")) == today)
      messages << QStringLiteral("Το δωμάτιο  ") + room + QStringLiteral("  θα μετακομίση στο δωμάτιο  ") + toRoom +
                      QStringLiteral("  στις ") + DateToStr(breakDate);
    // The query tests break_done only for checked-in bookings, so an allocated one can come back
    // with it set; this check keeps it from being announced.
    if (breakDate == today && !q.asBool(QStringLiteral("break_done")))
      messages << QStringLiteral("Σήμερα το δωμάτιο  ") + room + QStringLiteral("  θα μετακομίση στο δωμάτιο  ") +
                      toRoom;
  }
  q.close();
  return messages;
}

QStringList RoomMoveLines(DbQuery& q) {
  QStringList lines{QStringLiteral("Αφιξη     Αλλαγή   Από δωμ Στο δωμ"), QString(34, u'-')};
  OpenBreakBookings(q);
  // The column widths and gaps add up to the 34 dashes: 8 + 2 + 8 + 1 + 7 + 1 + 7.
  for (; !q.eof(); q.next())
    lines << QString::asprintf("%8s  %8s %7s %7s", qPrintable(DateToStr(q.asDate(QStringLiteral("arrival")))),
                               qPrintable(DateToStr(q.asDate(QStringLiteral("break_date")))),
                               q.asText(QStringLiteral("room_number")).toUtf8().constData(),
                               q.asText(QStringLiteral("break_room_number")).toUtf8().constData());
  q.close();
  return lines;
}
