/*
 * Turns a typed name into a plain-text report of earlier stays. One statement fetches the stays
 * with a matching name, the loop formats each as a block of lines, and a total or a not-found line
 * closes the list. SaveRepeaters writes whatever lines it is handed and runs no search itself.
 */
#include "guests/OldGuestsRepeaters.h"

#include "common/NumberFormat.h"
#include "common/TextLinesFile.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QDir>
#include <stdexcept>

QStringList RepeaterLines(DbConnection& db, const QString& typed) {
  const QString text = typed.trimmed().left(80);
  // Without this return the pattern would be the bare wildcard and the report would list nearly
  // the whole archive.
  if (text.isEmpty()) return {};
  QStringList any;
  for (int n = 1; n <= 5; ++n) any << QStringLiteral("name_%1 LIKE :name_pattern").arg(n);
  DbQuery q(db);
  q.setSqlLines({QStringLiteral("SELECT"), QStringLiteral("room_number,"), QStringLiteral("name_1,"),
                 QStringLiteral("name_2,"), QStringLiteral("name_3,"), QStringLiteral("name_4,"),
                 QStringLiteral("name_5,"), QStringLiteral("arrival,"), QStringLiteral("departure,"),
                 QStringLiteral("accommod_charge,"), QStringLiteral("food_charge"), QStringLiteral("FROM"),
                 QStringLiteral("old_guests"),
                 QStringLiteral("WHERE ( ") + any.join(QStringLiteral(" OR ")) + QStringLiteral(" )"),
                 QStringLiteral("ORDER BY"), QStringLiteral("arrival")});
  // All five name conditions use this pattern; being joined by OR in one WHERE, they list a stay
  // once even when two of its names match.
  q.setText(QStringLiteral("name_pattern"), LikeLiteral(text) + u'%');
  q.open();
  QStringList lines;
  // Runs one ahead of the stays found: after three stays it is 4 and the total prints 3, so 2 or
  // more means that something was found.
  int counter = 1;
  const QString dashes(40, u'-');
  for (q.first(); !q.eof(); q.next()) {
    const QDate arrival = q.asDate(QStringLiteral("arrival"));
    // The charge is accommodation plus food, and the nights are the days between the dates: 10 to
    // 17 July gives 7.
    lines << QStringLiteral("Δωμάτιο : ") + q.asText(QStringLiteral("room_number"))
          << QStringLiteral("Χρέωση : ") +
                 FormatAmount(QStringLiteral("%8.2f"),
                              q.asMoney(QStringLiteral("accommod_charge")) + q.asMoney(QStringLiteral("food_charge")))
          << QStringLiteral("Άφιξη   : ") + DateToStr(arrival) + QStringLiteral("  Ημέρες  : ") +
                 QString::number(arrival.daysTo(q.asDate(QStringLiteral("departure"))))
          << dashes << q.asText(QStringLiteral("name_1"));
    // name_1 has its line even when empty; the others appear only when filled.
    for (int n = 2; n <= 5; ++n) {
      const QString name = q.asText(QStringLiteral("name_%1").arg(n));
      if (!name.isEmpty()) lines << name;
    }
    ++counter;
    lines << QStringLiteral(" ") << QStringLiteral(" ");
  }
  if (counter >= 2) lines << dashes << QStringLiteral("ΦΟΡΕΣ : ") + QString::number(counter - 1) << QStringLiteral(" ");
  else lines << QStringLiteral("Αυτός ο πελάτης δεν έχει ξανάρθει! ") << QStringLiteral(" ");
  return lines;
}

// The working folder is read at each call, so the default path follows it if it changes.
QString RepeatersFilePath() { return QDir::current().filePath(QStringLiteral("Repeaters.txt")); }

void SaveRepeaters(const QStringList& lines, const QString& path) { SaveTextLines(lines, path, "\n"); }
