/*
 * Keeps the former guests list: it composes the statement, runs it, and derives figures from its
 * rows. TOldGuestsList only stores search and order; Sql builds the whole text from them, and Open
 * sends that text and binds its parameters. Both branch on searched_ and the mode, so a new mode
 * or placeholder must be handled in both. The counting functions expect a query that is already
 * open, while the delete and the e-mail list run statements of their own.
 */
#include "guests/OldGuests.h"

#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "common/Utf8.h"
#include "platform/core/Dates.h"

namespace {
// Must stay above OldGuestsDefaultOrder, which is built from it during static initialisation, and
// that runs in order of definition within a file.
const QString RoomOrder = QString::fromLatin1(SqlRoomOrderOldGuests.c_str());

// The five columns share one placeholder, so a single bound pattern serves them all. The outer
// parentheses keep the ORs together when a year condition is appended with AND.
QString NameCondition() {
  QStringList any;
  for (int n = 1; n <= 5; ++n) any << QStringLiteral("old_guests.name_%1 LIKE :name_pattern").arg(n);
  return QStringLiteral("( ") + any.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
}

bool IsNameMode(TOldGuestsMode mode) { return mode == TOldGuestsMode::Surname || mode == TOldGuestsMode::Name; }
}  // namespace

const QString OldGuestsDefaultOrder = QStringLiteral("old_guests.departure DESC, ") + RoomOrder;

// The direction applies to the first column alone; the columns after it keep their own order. Tag
// 5 descending, for example, gives "old_guests.name_2 DESC, " followed by the room order.
QString OldGuestsOrder(int tag, bool ascending) {
  const QString dir = ascending ? QString() : QStringLiteral(" DESC");
  switch (tag) {
    case 1: return QStringLiteral("old_guests.arrival") + dir + QStringLiteral(", ") + RoomOrder;
    case 2: return QStringLiteral("old_guests.departure") + dir + QStringLiteral(", ") + RoomOrder;
    case 3: return QStringLiteral("touroper.name") + dir + QStringLiteral(", old_guests.arrival, ") + RoomOrder;
    default:
      if (tag >= 4 && tag <= 8)
        return QStringLiteral("old_guests.name_%1").arg(tag - 3) + dir + QStringLiteral(", ") + RoomOrder;
      return OldGuestsDefaultOrder;
  }
}

void TOldGuestsSort::Request(int tag) {
  if (tag == lastTag) {
    ascending = !ascending;
  } else {
    lastTag = tag;
    ascending = true;
  }
}

// The stored search stays in search_ but has no effect while searched_ is false; the owner setting
// is untouched.
void TOldGuestsList::Reset() {
  searched_ = false;
  order_.clear();
}

// Mode All switches the condition off, and an order set earlier survives either way.
void TOldGuestsList::SetSearch(const TOldGuestsSearch& search) {
  search_ = search;
  searched_ = search.mode != TOldGuestsMode::All;
}

QString TOldGuestsList::Sql() const {
  QStringList lines{QStringLiteral("SELECT"),
                    QStringLiteral("*,"),
                    QStringLiteral("DATEDIFF( old_guests.departure, old_guests.arrival ) AS days,"),
                    QStringLiteral("old_guests.touroper_id, touroper.`name` AS touroper_name"),
                    QStringLiteral("FROM old_guests"),
                    owner_ ? QStringLiteral("LEFT JOIN touroper ON old_guests.touroper_id = touroper.touroper_id")
                           : QStringLiteral("INNER JOIN touroper ON old_guests.touroper_id = touroper.touroper_id")};
  if (searched_) {
    QString where;
    switch (search_.mode) {
      case TOldGuestsMode::Arrival:
        where = QStringLiteral("old_guests.arrival >= :from_date AND old_guests.arrival <= :to_date");
        break;
      case TOldGuestsMode::Departure:
        where = QStringLiteral("old_guests.departure >= :from_date AND old_guests.departure <= :to_date");
        break;
      // The stay must lie wholly inside the range: for 1 to 31 July, a stay from 28 June to 3 July
      // is left out.
      case TOldGuestsMode::Period:
        where = QStringLiteral("old_guests.arrival >= :from_date AND old_guests.departure <= :to_date");
        break;
      // Only Surname and Name reach this branch, because SetSearch leaves searched_ false for All.
      default:
        where = NameCondition();
        if (search_.limitToYear)
          where += QStringLiteral(" AND ") + SqlInYear(QStringLiteral("old_guests.arrival"), QStringLiteral("year"));
        break;
    }
    lines << QStringLiteral("WHERE ") + where;
  }
  if (!order_.isEmpty()) lines << QStringLiteral("ORDER BY ") + order_;
  return lines.join(u' ');
}

void TOldGuestsList::Open(DbQuery& query) const {
  query.close();
  // The previous search may have used other parameters, so they are dropped before the new
  // statement is set.
  query.clearParams();
  query.setSql(Sql());
  if (searched_) {
    if (IsNameMode(search_.mode)) {
      // The cut to 80 applies to the typed text, before the wildcards are added: "PAP" becomes
      // "PAP%" for a surname and "%PAP%" for a name anywhere.
      const QString typed = LikeLiteral(search_.name.trimmed().left(80));
      query.setText(QStringLiteral("name_pattern"),
                    search_.mode == TOldGuestsMode::Surname ? typed + u'%' : u'%' + typed + u'%');
      if (search_.limitToYear) query.setInt(QStringLiteral("year"), search_.year);
    } else {
      query.setDate(QStringLiteral("from_date"), search_.from);
      query.setDate(QStringLiteral("to_date"), search_.to);
    }
  }
  query.open();
}

// A row counts one person even when name_1 is empty; with name_2 and name_3 filled it counts
// three.
int CountOldGuestPersons(const DbQuery& list) {
  int count = 0;
  QList<int> names;
  for (int n = 2; n <= 5; ++n) names << list.fieldIndex(QStringLiteral("name_%1").arg(n));
  for (int row = 0; row < list.recordCount(); ++row) {
    ++count;
    for (int column : names)
      if (!list.value(row, column).toString().isEmpty()) ++count;
  }
  return count;
}

// Dates come row by row, NULL ones skipped, and a date shared by several guests is repeated.
QList<QDate> OldGuestBirthdays(const DbQuery& list) {
  QList<QDate> out;
  QList<int> columns;
  for (int n = 1; n <= 5; ++n) columns << list.fieldIndex(QStringLiteral("birthday_%1").arg(n));
  for (int row = 0; row < list.recordCount(); ++row)
    for (int column : columns) {
      const QVariant v = list.value(row, column);
      if (!v.isNull()) out << v.toDate();
    }
  return out;
}

bool DeleteOldGuest(DbConnection& db, int oldGuestId) {
  DbQuery q(db, QStringLiteral("DELETE FROM old_guests WHERE old_guest_id = :Old_old_guest_id"));
  q.setInt(QStringLiteral("Old_old_guest_id"), oldGuestId);
  return q.execute() > 0;
}

// A NULL email fails the comparison as well, so those rows are left out too.
QList<TGuestEmail> ReadGuestEmails(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT guest_name, email FROM old_guests WHERE email <> '';"));
  q.open();
  QList<TGuestEmail> out;
  for (q.first(); !q.eof(); q.next())
    out << TGuestEmail{q.asText(QStringLiteral("guest_name")).left(80), q.asText(QStringLiteral("email")).left(80)};
  return out;
}
