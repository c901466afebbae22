/*
 * Reads the rooms once, puts each matching guest's line into a list for today or one for tomorrow,
 * and then joins the filled lists under their headings, today's first.
 */
#include "guests/GuestBirthdays.h"

#include "platform/core/Dates.h"
#include "common/Utf8.h"
#include "platform/db/DbQuery.h"

namespace {
bool SameDayOfYear(const QDate& a, const QDate& b) { return a.day() == b.day() && a.month() == b.month(); }

// The 27 dashes match the width of the column heading: 7 + 2 + 4 + 2 + 12 characters.
QStringList Section(const QString& title, const QStringList& lines) {
  return QStringList{title, QStringLiteral(" "), QStringLiteral("ΔΩΜΑΤΙΟ  ΕΤΩΝ  ΟΝΟΜΑ ΠΕΛΑΤΗ"), QString(27, u'-')} +
         lines;
}
}  // namespace

QStringList BirthdayLines(DbConnection& db, const QDate& today) {
  // Date arithmetic carries over month and year ends: after 31 December comes 1 January.
  const QDate tomorrow = today.addDays(1);
  DbQuery q(db, QStringLiteral("SELECT * FROM rooms"));
  q.open();
  QStringList todays, tomorrows;
  for (q.first(); !q.eof(); q.next()) {
    for (int n = 1; n <= 5; ++n) {
      const QDate birthday = q.asDate(QStringLiteral("birthday_%1").arg(n));
      // Day zero stands for no birthday and must go before the comparison, which looks only at day
      // and month and could match it.
      if (IsDayZero(birthday)) continue;
      const bool isToday = SameDayOfYear(birthday, today);
      if (!isToday && !SameDayOfYear(birthday, tomorrow)) continue;
      const QString line = q.asText(QStringLiteral("room_number")).leftJustified(8) + QStringLiteral("  ") +
                           QString::number(tomorrow.year() - birthday.year()).rightJustified(3) + QStringLiteral("  ") +
                           CutToChars(q.asText(QStringLiteral("name_%1").arg(n)), 80).leftJustified(40);
      (isToday ? todays : tomorrows) << line;
    }
  }
  QStringList memo;
  if (!todays.isEmpty())
    memo << Section(QStringLiteral("ΣΗΜΕΡΙΝΑ ΓΕΝΕΘΛΙΑ"), todays) << QStringLiteral(" ") << QStringLiteral(" ");
  if (!tomorrows.isEmpty()) memo << Section(QStringLiteral("ΑΥΡΙΑΝΑ ΓΕΝΕΘΛΙΑ"), tomorrows);
  return memo;
}
