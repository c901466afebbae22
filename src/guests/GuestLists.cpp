/*
 * Prepares the texts and data of the guest lists. ReadInHouseRooms turns the result of
 * InHouseRoomsSql into plain records, and the age, name, birthday and passport functions work on
 * those without touching the database. NationalityLines stands apart: it runs its own query over
 * the rooms table.
 */
#include "guests/GuestLists.h"

#include "common/SqlConstants.h"
#include "common/Utf8.h"
#include "platform/core/Dates.h"

#include <QVariant>
#include <algorithm>

// A room counts as in house when its first person has a name. The LEFT JOIN keeps such a room even
// without a matching booking; its arrival and departure are then NULL.
const QString InHouseRoomsSql = QStringLiteral(
                                    "SELECT rooms.*, bookings.arrival, bookings.departure FROM rooms "
                                    "LEFT JOIN bookings ON rooms.booking_id = bookings.booking_id "
                                    "WHERE rooms.name_1 <> '' ORDER BY ") +
                                QString::fromLatin1(SqlRoomOrderRooms.c_str());

namespace {
// NULL becomes day zero, the value that the rest of the code tests for with IsDayZero.
QDate DateOf(const QVariant& v) { return v.isNull() ? DayZero() : v.toDate(); }
}  // namespace

// Expects a query already opened with the columns of InHouseRoomsSql. It addresses values by row
// and column, so the list's current record is not moved.
QList<TGuestListRoom> ReadInHouseRooms(const DbQuery& list) {
  QList<TGuestListRoom> rooms;
  // Column positions are looked up once here instead of by name for each row.
  const int room = list.fieldIndex(QStringLiteral("room_number"));
  const int arrival = list.fieldIndex(QStringLiteral("arrival"));
  const int departure = list.fieldIndex(QStringLiteral("departure"));
  int name[5], birthday[5], passport[5], nationality[5];
  for (int i = 0; i < 5; ++i) {
    name[i] = list.fieldIndex(QStringLiteral("name_%1").arg(i + 1));
    birthday[i] = list.fieldIndex(QStringLiteral("birthday_%1").arg(i + 1));
    passport[i] = list.fieldIndex(QStringLiteral("passport_%1").arg(i + 1));
    nationality[i] = list.fieldIndex(QStringLiteral("nationality_%1").arg(i + 1));
  }
  for (int row = 0; row < list.recordCount(); ++row) {
    TGuestListRoom r;
    r.room_number = list.value(row, room).toString();
    r.arrival = DateOf(list.value(row, arrival));
    r.departure = DateOf(list.value(row, departure));
    for (int i = 0; i < 5; ++i)
      r.guests[i] = TGuestEntry{list.value(row, name[i]).toString(), DateOf(list.value(row, birthday[i])),
                                list.value(row, passport[i]).toString(), list.value(row, nationality[i]).toString()};
    rooms << r;
  }
  return rooms;
}

QStringList NationalityLines(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT * FROM rooms"));
  q.open();
  QList<std::pair<QString, int>> table;
  for (q.first(); !q.eof(); q.next())
    for (int n = 1; n <= 5; ++n) {
      const QString nationality = CutToChars(q.asText(QStringLiteral("nationality_%1").arg(n)), 60);
      if (nationality.isEmpty()) continue;
      // Spellings are compared exactly, so two that differ only in case are counted on separate
      // lines.
      auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == nationality; });
      if (it == table.end()) table.append({nationality, 1});
      else ++it->second;
    }
  // Without a nationality there is no TOTAL line either.
  if (table.isEmpty()) return {};
  // Smallest count first, and equal counts stay in the order they were met: DE 2, FR 1, GB 1 comes
  // out as FR, GB, DE.
  std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  QStringList lines;
  int total = 0;
  // 20 characters of name, a space and 3 of number make 24, the length of the dash line. A longer
  // name is not cut to 20 but pushes its number to the right.
  const auto line = [](const QString& name, int count) {
    return CutToChars(name.leftJustified(20) + u' ' + QString::number(count).rightJustified(3), 80);
  };
  for (const auto& [name, count] : table) {
    lines << line(name, count);
    total += count;
  }
  lines << QString(24, u'-') << line(QStringLiteral("TOTAL"), total);
  return lines;
}

// The age is the difference of the years alone: someone born in 1990 shows 35 throughout 2025. A
// guest without a birthday gets a blank cell of the same width, which keeps the columns in line.
QStringList AgeLines(const QList<TGuestListRoom>& rooms, const QDate& today) {
  QStringList lines;
  for (const TGuestListRoom& r : rooms) {
    QStringList cells;
    for (const TGuestEntry& g : r.guests)
      cells
          << (IsDayZero(g.birthday) ? QString() : QString::number(today.year() - g.birthday.year())).leftJustified(4) +
                 u' ';
    lines << u' ' + r.room_number.rightJustified(4) + QStringLiteral(" | ") + u' ' +
                 r.departure.toString(QStringLiteral("dd/MM")) + QStringLiteral(" | ") +
                 cells.join(QStringLiteral(" | "));
  }
  return lines;
}

QStringList NameLines(const QList<TGuestListRoom>& rooms) {
  QStringList lines;
  for (const TGuestListRoom& r : rooms) {
    QStringList cells;
    // Cut and padded to the same 16, so that long and short names fill equal columns.
    for (const TGuestEntry& g : r.guests) cells << UTF8Left(g.name, 16).leftJustified(16) + u' ';
    lines << u' ' + r.room_number.rightJustified(4) + u'|' + u' ' + r.departure.toString(QStringLiteral("dd-MM")) +
                 QStringLiteral(" |") + cells.join(u'|');
  }
  return lines;
}

// Gives five dates per room, day zero included, so positions can be worked out: person 1 of the
// third room is at index 2 * 5 = 10.
QList<QDate> Birthdays(const QList<TGuestListRoom>& rooms) {
  QList<QDate> out;
  for (const TGuestListRoom& r : rooms)
    for (const TGuestEntry& g : r.guests) out << g.birthday;
  return out;
}

QString EmptyPassportsMessage(const QList<TGuestListRoom>& rooms, const QDate& today) {
  QString text;
  for (const TGuestListRoom& r : rooms) {
    // Guests who arrive today are not reported yet; the check begins the day after arrival.
    if (!(r.arrival < today)) continue;
    // One named guest without a passport is enough, and the room is listed once however many lack
    // it. Places without a name are ignored.
    const bool missing = std::any_of(r.guests.begin(), r.guests.end(),
                                     [](const TGuestEntry& g) { return !g.name.isEmpty() && g.passport.isEmpty(); });
    if (missing) text += r.room_number + u' ';
  }
  return text.isEmpty() ? QStringLiteral("Όλα εντάξει!") : QStringLiteral("Δωμάτια χωρίς διαβατήρια : \n") + text;
}
