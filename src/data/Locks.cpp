#include "data/Locks.h"

#include "common/Utf8.h"
#include "data/ServerLock.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

namespace {
constexpr int NameChars = 40;
constexpr int RoomChars = 16;
constexpr int ServerLockSeconds = 10;

const QString LockName = QStringLiteral("lumarin_lock_status_");
const QString MsgLockTableBusy = QStringLiteral("Ο πίνακας κλειδωμάτων είναι απασχολημένος. Δοκιμάστε ξανά.");

struct TLockRow {
  int lockId;
  QString holder;
  QString table;
  int recordId;
  QString room;
};

QList<TLockRow> lockRows(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT * FROM lock_status"));
  q.open();
  QList<TLockRow> rows;
  for (q.first(); !q.eof(); q.next())
    rows.append({int(q.asInt(QStringLiteral("lock_id"))), CutToChars(q.asText(QStringLiteral("user_name")), NameChars),
                 CutToChars(q.asText(QStringLiteral("table_name")), NameChars),
                 int(q.asInt(QStringLiteral("record_id"))),
                 CutToChars(q.asText(QStringLiteral("room_number")), RoomChars)});
  return rows;
}

QString generalLockMessage(const QString& holder) {
  return QStringLiteral("Υπάρχει γενικό κλείδωμα από τον χρήστη ") + holder + u'.';
}
// Bookings, rooms and guests keep the message the front desk knows; a row of any other table
// (an address-book contact, a template) is named as what it is, a record.
QString recordLockMessage(const QString& tableName, const QString& holder) {
  const bool booking = tableName == QStringLiteral("bookings") || tableName == QStringLiteral("rooms") ||
                       tableName == QStringLiteral("guests");
  return (booking ? QStringLiteral("Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη ")
                  : QStringLiteral("Αυτή η εγγραφή είναι υπό επεξεργασία από τον χρήστη ")) +
         holder + u'.';
}
}  // namespace

QString LockHolderName(const QString& userName) { return CutToChars(userName, NameChars); }

TRecordLocks::TRecordLocks(DbConnection& connection, const QString& userName)
    : db_(connection), holder_(LockHolderName(userName)) {}

QString TRecordLocks::conflict(const QString& tableName, int recordId, const QString& roomNumber) {
  const QString room = CutToChars(roomNumber, RoomChars);
  for (const TLockRow& row : lockRows(db_)) {
    if (row.table.isEmpty() && row.recordId == -1) return generalLockMessage(row.holder);
    if (recordId >= 0 && row.table == tableName && row.recordId == recordId)
      return recordLockMessage(tableName, row.holder);
    if (!room.isEmpty() && row.table == tableName && row.room == room) return recordLockMessage(tableName, row.holder);
  }
  return {};
}

bool TRecordLocks::IsRecordLocked(const QString& tableName, int recordId, const QString& roomNumber) {
  const QString message = conflict(tableName, recordId, roomNumber);
  if (message.isEmpty()) return false;
  ShowMessage(message);
  return true;
}

bool TRecordLocks::LockRecord(const QString& tableName, int recordId, const QString& roomNumber) {
  const QString room = CutToChars(roomNumber, RoomChars);
  const QString table = CutToChars(tableName, NameChars);
  QString refusal;
  {
    TServerLock guard(db_, LockName, ServerLockSeconds, MsgLockTableBusy);
    if (recordId == -1 && room.isEmpty()) {
      DbQuery count(db_, QStringLiteral("SELECT COUNT(*) AS n FROM lock_status"));
      count.open();
      if (count.asInt(QStringLiteral("n")) > 0)
        refusal = QStringLiteral("Γενικό κλείδωμα αδύνατο.") + QChar(13) +
                  QStringLiteral("Υπάρχει κάποιο κλείδωμα από άλλο χρήστη.");
    }
    if (refusal.isEmpty()) refusal = conflict(table, recordId, room);
    if (refusal.isEmpty()) {
      DbQuery insert(db_, QStringLiteral("INSERT INTO lock_status ( user_name, table_name, record_id, room_number ) "
                                         "VALUES ( :user_name, :table_name, :record_id, :room_number )"));
      insert.setText(QStringLiteral("user_name"), holder_);
      insert.setText(QStringLiteral("table_name"), table);
      insert.setInt(QStringLiteral("record_id"), recordId);
      insert.setText(QStringLiteral("room_number"), room);
      try {
        // In a transaction of its own, so that a lost reply is settled by the commit check:
        // the lock is granted exactly when its row is stored.
        RunInTransaction(db_, [&] { insert.execute(); });
        return true;
      } catch (const DbError& e) {
        // The unique key compares room numbers without regard to case, as rooms does: "12a"
        // is refused while "12A" is locked. Report it like any other held lock.
        if (e.nativeCode() != QStringLiteral("1062")) throw;
        DbQuery holder(db_, QStringLiteral("SELECT user_name FROM lock_status WHERE table_name = "
                                           ":table_name AND record_id = :record_id AND "
                                           "room_number = :room_number"));
        holder.setText(QStringLiteral("table_name"), table);
        holder.setInt(QStringLiteral("record_id"), recordId);
        holder.setText(QStringLiteral("room_number"), room);
        holder.open();
        refusal = recordLockMessage(table, CutToChars(holder.asText(QStringLiteral("user_name")), NameChars));
      }
    }
  }
  ShowMessage(refusal);
  return false;
}

bool TRecordLocks::UnlockRecord(const QString& tableName, int recordId, const QString& roomNumber) {
  if (tableName.isEmpty()) {
    // DELETE, not TRUNCATE: it joins a caller's transaction instead of committing it and needs
    // no DROP right.
    DbQuery(db_, QStringLiteral("DELETE FROM lock_status")).execute();
    return true;
  }
  const QString room = CutToChars(roomNumber, RoomChars);
  for (const TLockRow& row : lockRows(db_)) {
    if (row.holder != holder_ || row.table != tableName) continue;
    if (recordId >= 0 && row.recordId == recordId) {
      DbQuery del(db_, QStringLiteral("DELETE FROM lock_status WHERE lock_id = :lock_id"));
      del.setInt(QStringLiteral("lock_id"), row.lockId);
      del.execute();
      return true;
    }
    if (recordId < 0 && row.room == room) {
      // Every row of the room goes, whoever holds it and under whichever table name.
      DbQuery del(db_, QStringLiteral("DELETE FROM lock_status WHERE room_number = :room_number"));
      del.setText(QStringLiteral("room_number"), room);
      del.execute();
      return true;
    }
  }
  return false;
}

TGeneralLock::TGeneralLock(DbConnection& connection, const QString& userName) : locks_(connection, userName) {
  held_ = locks_.LockAll();
}

TGeneralLock::~TGeneralLock() {
  if (!held_) return;
  try {
    locks_.UnlockAll();
  } catch (...) {
    // No server to ask: the row goes with the user's next start.
  }
}
