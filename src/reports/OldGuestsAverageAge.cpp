#include "reports/OldGuestsAverageAge.h"

#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

QList<QDate> OldGuestBirthdaysBetween(DbConnection& db, const QDate& from, const QDate& to) {
  // Reversed dates are no window: the condition below would still find the stays around both.
  if (to < from) return {};
  // A stay that began before the window and ended after it was in the hotel on every day of it.
  DbQuery q(db, QStringLiteral("SELECT birthday_1, birthday_2, birthday_3, birthday_4, birthday_5 FROM old_guests ") +
                    SqlOldGuestsByDeparture + QStringLiteral(" WHERE ") +
                    SqlDaysMeet(QStringLiteral("arrival"), QStringLiteral("departure"), QStringLiteral("from_date"),
                                QStringLiteral("to_date")));
  q.setDate(QStringLiteral("from_date"), from);
  q.setDate(QStringLiteral("to_date"), to);
  q.open();
  QList<QDate> out;
  for (q.first(); !q.eof(); q.next())
    for (int n = 1; n <= 5; ++n) out << q.asDate(QStringLiteral("birthday_%1").arg(n));
  q.close();
  return out;
}
