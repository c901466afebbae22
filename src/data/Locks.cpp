#include "data/Locks.h"

#include "common/Utf8.h"
#include "data/ServerLock.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTimer>
#include <QUuid>
#include <optional>

namespace {
constexpr int NameChars = 40;
constexpr int RoomChars = 16;
constexpr int ServerLockSeconds = 10;
// Long enough for the server to end the session of an upgrade that was just killed, short
// enough for a start that meets a running upgrade.
constexpr int UpgradeLockSeconds = 10;

const QString UpgradeLockName = QStringLiteral("lumarin_upgrade_");
// The upgrade's named lock as the server names it (data/ServerLock.cpp adds the database).
const QString UpgradeSession = QStringLiteral("LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64)");
const QString MsgLockTableBusy = QStringLiteral("Ο πίνακας κλειδωμάτων είναι απασχολημένος. Δοκιμάστε ξανά.");
// A lock asked while this desk's own release of its row still waits: another session's work
// holds that row for now, or the server refused the release (its text on the detail line).
const QString MsgHeldForNow =
    QStringLiteral("Η εγγραφή κρατιέται αυτή τη στιγμή από εργασία άλλου σταθμού εργασίας. Δοκιμάστε ξανά σε λίγο.");
const QString MsgReleaseRefused = QStringLiteral(
    "Ο διακομιστής δεν έχει δεχτεί ακόμη να αφεθεί το κλείδωμα που είχε αυτός ο σταθμός στην εγγραφή, οπότε "
    "δεν μπορεί να δοθεί ξανά. Ο σταθμός συνεχίζει να προσπαθεί· δοκιμάστε ξανά σε λίγο.");
const QString MsgEarlierSessionLives = QStringLiteral(
    "Η προηγούμενη σύνδεση αυτού του σταθμού με τον διακομιστή δεν έχει τερματιστεί ακόμη, οπότε το κλείδωμα "
    "δεν μπορεί να δοθεί. Δοκιμάστε ξανά σε λίγο.");

// The named lock that a connection's session holds while it holds lock rows: one name for the
// connection object's whole life, so that a new session after a lost one takes it up again.
// Random per program run, so no other program's connection ever has it.
QString holderSessionOf(DbConnection& db) {
  static const QByteArray run = QUuid::createUuid().toRfc4122();
  const QByteArray hash = QCryptographicHash::hash(run + db.uniqueName().toUtf8(), QCryptographicHash::Sha1);
  return QStringLiteral("lumarin_holder_") + QString::fromLatin1(hash.toHex().left(32));
}

// The lock table names its rows' sessions once the schema step that added the column ran; the
// upgrade to it runs on a table without it. Asked once per connection: the connection keeps the
// answer until an upgrade changes the schema.
const QString NamesSessionsFact = QStringLiteral("lock_status.holder_session");
const QString NamesSessionsSql = QStringLiteral(
    "SELECT COUNT(*) AS n FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = "
    "'lock_status' AND column_name = 'holder_session'");
bool namesSessions(DbConnection& db) {
  if (const std::optional<bool> known = db.schemaFact(NamesSessionsFact)) return *known;
  DbQuery q(db, NamesSessionsSql);
  q.open();
  const bool names = q.asInt(QStringLiteral("n")) > 0;
  db.setSchemaFact(NamesSessionsFact, names);
  return names;
}
// The column's expression for the statements below.
QString sessionColumn(bool namesSessions) {
  return namesSessions ? QStringLiteral("holder_session") : QStringLiteral("''");
}
QString sessionColumn(DbConnection& db) { return sessionColumn(namesSessions(db)); }

const QString GeneralRow = QStringLiteral("( table_name = '' AND record_id = -1 )");

// The room number of an upgrade's general lock (a general lock has none of its own): it tells
// the row for an upgrade's also where the table cannot name the row's session yet, so that an
// upgrade killed before the step that added the column locks nobody out, whoever ran it.
const QString UpgradeMark = QStringLiteral("lumarin_upgrade");

// A row left by an upgrade: it names the upgrade's lock, or, from before the column, it is the
// general lock of an upgrade (marked so; the set-up tool's is known by its holder too, as it
// takes the general lock for nothing else).
QString upgradeRow(const QString& session) {
  return QStringLiteral("( %1 = %2 OR ( %1 = '' AND %4 AND ( user_name = '%3' OR room_number = '%5' ) ) )")
      .arg(session, UpgradeSession, UpgradeToolHolder(), GeneralRow, UpgradeMark);
}

// A row whose session has ended. One from before the column counts as ended, unless it is a
// general lock while an upgrade runs.
QString endedRow(const QString& session) {
  return QStringLiteral(
             "( CASE WHEN %1 <> '' THEN IS_USED_LOCK( %1 ) IS NULL "
             "ELSE NOT ( %2 AND IS_USED_LOCK( %3 ) IS NOT NULL ) END )")
      .arg(session, GeneralRow, UpgradeSession);
}

// For a connection that holds the upgrade's lock: a row it may take over. An upgrade's row was
// left by an earlier run (only one session holds that lock at a time, and it is this one);
// another row only when its session has ended (rows from before the column are a workstation's
// of the earlier version, which may still be running).
QString takeableRow(const QString& session) {
  return QStringLiteral("( %1 OR ( %2 <> '' AND IS_USED_LOCK( %2 ) IS NULL ) )").arg(upgradeRow(session), session);
}

// The rows this desk holds: those that name its connection's session (before the column, those
// of its holder name). Binds :own.
QString ownRow(DbConnection& db) {
  return namesSessions(db) ? QStringLiteral("holder_session = :own") : QStringLiteral("user_name = :own");
}
QString ownValue(DbConnection& db, const QString& holder) { return namesSessions(db) ? holderSessionOf(db) : holder; }

// The record locks each connection took and has not released, by its session name, whichever
// way a row was made the connection's: a write checks the row of a lock its desk holds
// (WriteUnderLock), never one it does not.
struct THeldLocks {
  QMutex mutex;
  QHash<QString, QSet<QString>> byConnection;
};
THeldLocks& heldLocks() {
  static THeldLocks held;
  return held;
}
QString lockKey(const QString& table, int recordId, const QString& room) {
  return table + u'\x1f' + QString::number(recordId) + u'\x1f' + room.toCaseFolded();
}
void noteHeld(DbConnection& db, const QString& key, bool held) {
  THeldLocks& h = heldLocks();
  QMutexLocker lock(&h.mutex);
  QSet<QString>& keys = h.byConnection[holderSessionOf(db)];
  if (held) keys.insert(key);
  else keys.remove(key);
}
bool isHeld(DbConnection& db, const QString& key) {
  THeldLocks& h = heldLocks();
  QMutexLocker lock(&h.mutex);
  return h.byConnection.value(holderSessionOf(db)).contains(key);
}

// A statement that deletes or changes only this desk's own rows, so that running it again does
// nothing more: what the connection's keeper runs without anybody waiting, as soon as its link
// answers and again after a lost link (DbConnection::settleWhenLinked).
struct TOwnRowsStatement {
  QString sql;
  QList<std::pair<QString, QVariant>> values;

  // Leaves it with the connection's keeper; notice is told if it cannot be done for a minute.
  void settle(DbConnection& db, const QString& key, const QString& notice = {}) const {
    db.settleWhenLinked(key, sql, values, notice);
  }
  int run(DbConnection& db) const {
    DbQuery q(db, sql);
    for (const auto& [name, value] : values) q.setParam(name, value);
    return q.execute();
  }
};

// The release of this desk's own row of one lock: a booking's, a room's (table and room
// number), or with an empty table its general lock.
TOwnRowsStatement releaseOf(DbConnection& db, const QString& holder, const QString& table, int recordId,
                            const QString& room) {
  TOwnRowsStatement r;
  if (table.isEmpty()) {
    r.sql = QStringLiteral("DELETE FROM lock_status WHERE ") + GeneralRow + QStringLiteral(" AND ") + ownRow(db);
  } else if (recordId >= 0) {
    r.sql = QStringLiteral("DELETE FROM lock_status WHERE table_name = :table_name AND record_id = :record_id AND ") +
            ownRow(db);
    r.values.append({QStringLiteral("record_id"), QVariant::fromValue(qint64(recordId))});
  } else {
    r.sql =
        QStringLiteral("DELETE FROM lock_status WHERE table_name = :table_name AND room_number = :room_number AND ") +
        ownRow(db);
    r.values.append({QStringLiteral("room_number"), room});
  }
  if (!table.isEmpty()) r.values.append({QStringLiteral("table_name"), table});
  r.values.append({QStringLiteral("own"), ownValue(db, holder)});
  return r;
}
// The key under which the connection keeps a statement about one lock's row.
QString settleKey(const QString& table, int recordId, const QString& room) {
  return QStringLiteral("lock_status:") + lockKey(table, recordId, room);
}
// The release of one lock's row, left with the connection's keeper, with what the person is told
// when it cannot be done for a minute: which record stays held.
void settleRelease(DbConnection& db, const QString& holder, const QString& table, int recordId, const QString& room) {
  QString lock = QStringLiteral("Το γενικό κλείδωμα αυτού του σταθμού");
  QString record = QStringLiteral("καμία εγγραφή");
  if (!table.isEmpty()) {
    const bool booking = table == QStringLiteral("bookings");
    const bool ofRoom = table == QStringLiteral("rooms") || table == QStringLiteral("guests");
    lock = booking ? QStringLiteral("Το κλείδωμα της κράτησης με εσωτερικό κωδικό %1").arg(recordId)
           : ofRoom ? QStringLiteral("Το κλείδωμα του δωματίου %1").arg(room)
                    : QStringLiteral("Το κλείδωμα της εγγραφής με κωδικό %1").arg(recordId);
    record = booking  ? QStringLiteral("την κράτηση")
             : ofRoom ? QStringLiteral("το δωμάτιο")
                      : QStringLiteral("την εγγραφή");
  }
  const QString notice = QStringLiteral(
                             "%1 μένει ακόμη στη βάση δεδομένων, ένα λεπτό αφότου ο σταθμός ζήτησε να αφεθεί: ώσπου "
                             "να αφεθεί, οι άλλοι σταθμοί δεν μπορούν να ανοίξουν %2 για αλλαγή. Ο σταθμός συνεχίζει "
                             "να προσπαθεί.")
                             .arg(lock, record);
  const int id = table.isEmpty() ? -1 : recordId;
  const QString key = settleKey(table, id, table.isEmpty() ? QString() : room);
  releaseOf(db, holder, table, recordId, room).settle(db, key, notice);
}
// Before a lock is asked for, or a look at whether a record is locked: this desk's own releases
// are done first, so that a record the desk has closed is never refused to it. One that bears on
// it (of its row, or of the desk's general lock; every one for the general lock) and that the
// server answered without doing it is told as what holds it; another does not refuse it.
void settleReleasesFirst(DbConnection& db, const QString& table, int recordId, const QString& room) {
  const QStringList keys = recordId == -1 && room.isEmpty()
                               ? QStringList()
                               : QStringList({settleKey(table, recordId, room), settleKey(QString(), -1, QString())});
  try {
    db.settlePending(keys);
  } catch (const DbError& e) {
    if (e.connectionLost()) throw;
    if (IsLockConflict(e)) throw DbError(MsgHeldForNow, e.nativeCode());
    throw DbError(MsgReleaseRefused + QStringLiteral("\nΛεπτομέρειες: ") + e.text(), e.nativeCode());
  }
}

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

// The lock table's named lock as the server names it (data/ServerLock.cpp adds the database the
// same way, for a desk of an earlier version).
const QString LockTableLock = QStringLiteral("LEFT(CONCAT('lumarin_lock_status_', DATABASE()), 64)");

// One statement that takes the lock table's named lock, runs body and lets the lock go again, all
// at the server, in one round trip of the link: the lock is never held while a link carries a
// reply, so no desk ever waits for another desk's link. declare: its variables and handlers;
// onError: what an error runs before the lock goes (and the error is the statement's). It reads
// one row: busy (the lock was not granted within ServerLockSeconds) and what result selects.
QString UnderLockTable(const QString& declare, const QString& body, const QString& result,
                       const QString& onError = {}) {
  return QStringLiteral(
             "BEGIN NOT ATOMIC %1 "
             "DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN %2 DO RELEASE_LOCK(%3); RESIGNAL; END; "
             "IF GET_LOCK(%3, %4) IS NOT TRUE THEN SELECT 1 AS busy; "
             "ELSE %5 DO RELEASE_LOCK(%3); SELECT 0 AS busy, %6; END IF; END")
      .arg(declare, onError, LockTableLock)
      .arg(ServerLockSeconds)
      .arg(body, result);
}
// Runs a statement of UnderLockTable and reads its row; throws MsgLockTableBusy when the lock
// was not granted in time. A deadlock or a lock wait that ran out undid the statement's change
// (its error ends it): it runs again, three times in all, as a transaction of its own would.
void RunUnderLockTable(DbQuery& q) {
  for (int attempt = 1;; ++attempt) {
    try {
      q.open();
      break;
    } catch (const DbError& e) {
      if (!IsLockConflict(e) || attempt == 3) throw;
    }
  }
  if (q.asBool(QStringLiteral("busy"))) throw DbError(MsgLockTableBusy);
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
  // A record this desk has closed is never shown as locked by itself.
  settleReleasesFirst(db_, CutToChars(tableName, NameChars), recordId, CutToChars(roomNumber, RoomChars));
  const QString message = conflict(tableName, recordId, roomNumber);
  if (message.isEmpty()) return false;
  ShowMessage(message);
  return true;
}

bool TRecordLocks::LockRecord(const QString& tableName, int recordId, const QString& roomNumber) {
  return lock(tableName, recordId, roomNumber);
}

bool TRecordLocks::lock(const QString& tableName, int recordId, const QString& roomNumber) {
  const QString room = CutToChars(roomNumber, RoomChars);
  const QString table = CutToChars(tableName, NameChars);
  // A release of this desk's that the link left undone is done first: a record the desk has
  // closed is never refused to it.
  settleReleasesFirst(db_, table, recordId, room);
  // The row is never there without its session's lock held: one that another session of this
  // connection still holds (a link cut that the server has not ended yet) refuses the lock,
  // and the session keeper takes it up as soon as that session has ended.
  const bool sessions = namesSessions(db_);
  if (sessions && !db_.keepNamedLock(holderSessionOf(db_))) {
    ShowMessage(MsgEarlierSessionLives);
    return false;
  }
  // The check for a conflicting row and the insert are one step for the whole server: one
  // statement under the lock table's named lock, so that two desks asking for the same row, or
  // for a row and the general lock, at the same instant never both get it. The unique key
  // compares room numbers without regard to case, as rooms does ("12a" is refused while "12A" is
  // locked): the holder of the row it met is named like any other. The insert commits by
  // itself: the lock is granted exactly when its row is stored.
  const bool general = recordId == -1 && room.isEmpty();
  QStringList same;
  if (recordId >= 0) same << QStringLiteral("record_id = :record_id");
  if (!room.isEmpty()) same << QStringLiteral("room_number = :room_number");
  QString body =
      QStringLiteral("SET general_holder = ( SELECT user_name FROM lock_status WHERE %1 ORDER BY lock_id LIMIT 1 ); ")
          .arg(GeneralRow);
  if (general) body += QStringLiteral("SET rows_held = ( SELECT COUNT(*) FROM lock_status ); ");
  if (!same.isEmpty())
    body += QStringLiteral(
                "SET holder = ( SELECT user_name FROM lock_status WHERE table_name = :table_name AND ( %1 ) "
                "ORDER BY lock_id LIMIT 1 ); ")
                .arg(same.join(QStringLiteral(" OR ")));
  body += QStringLiteral(
              "IF rows_held = 0 AND general_holder IS NULL AND holder IS NULL THEN "
              "INSERT INTO lock_status ( user_name, table_name, record_id, room_number%1 ) "
              "VALUES ( :user_name, :table_name, :record_id, :room_number%2 ); "
              "IF taken = 1 THEN SET holder = ( SELECT user_name FROM lock_status WHERE table_name = :table_name "
              "AND record_id = :record_id AND room_number = :room_number ); ELSE SET granted = 1; END IF; END IF; ")
              .arg(sessions ? QStringLiteral(", holder_session") : QString(),
                   sessions ? QStringLiteral(", :holder_session") : QString());
  // Asked again after a reply that was lost, a row of this desk's session under the lock's key is
  // the one the lost reply would have granted (the desk did not hold the lock before).
  const QString askedAgain = QStringLiteral(
                                 "IF ( SELECT COUNT(*) FROM lock_status WHERE table_name = :table_name AND record_id = "
                                 ":record_id AND room_number = :room_number AND holder_session = :holder_session ) "
                                 "> 0 THEN SET granted = 1; ELSE %1 END IF; ")
                                 .arg(body);
  const auto ask = [&](bool again) {
    auto q = std::make_unique<DbQuery>(
        db_, UnderLockTable(QStringLiteral("DECLARE general_holder, holder VARCHAR(40) DEFAULT NULL; "
                                           "DECLARE rows_held, taken, granted INT DEFAULT 0; "
                                           "DECLARE CONTINUE HANDLER FOR 1062 SET taken = 1;"),
                            again ? askedAgain : body, QStringLiteral("granted, rows_held, general_holder, holder")));
    q->setText(QStringLiteral("user_name"), holder_);
    q->setText(QStringLiteral("table_name"), table);
    q->setInt(QStringLiteral("record_id"), recordId);
    q->setText(QStringLiteral("room_number"), room);
    if (sessions) q->setText(QStringLiteral("holder_session"), holderSessionOf(db_));
    RunUnderLockTable(*q);
    return q;
  };
  const QString key = lockKey(table, recordId, room);
  std::unique_ptr<DbQuery> q;
  try {
    q = ask(false);
  } catch (const DbError& e) {
    // A lock the desk holds already was refused by its own row, whatever the reply said.
    if (!e.inDoubt() || isHeld(db_, key)) throw;
    // Its reply was lost: asked again on a new link, the lock is found granted or not, or
    // refused to another desk meanwhile. Nobody could find out whether it was stored when that
    // fails too: no window opens on it, so a row that was stored is released once the link is
    // back, and one that was not leaves nothing to do.
    try {
      if (!sessions) throw e;
      q = ask(true);
    } catch (const DbError&) {
      settleRelease(db_, holder_, table, recordId, room);
      throw e;
    }
  }
  if (q->asBool(QStringLiteral("granted"))) {
    noteHeld(db_, key, true);
    return true;
  }
  QString refusal;
  if (q->asInt(QStringLiteral("rows_held")) > 0)
    refusal = QStringLiteral("Γενικό κλείδωμα αδύνατο.") + QChar(13) +
              QStringLiteral("Υπάρχει κάποιο κλείδωμα από άλλο χρήστη.");
  else if (!q->value(QStringLiteral("general_holder")).isNull())
    refusal = generalLockMessage(CutToChars(q->asText(QStringLiteral("general_holder")), NameChars));
  else refusal = recordLockMessage(table, CutToChars(q->asText(QStringLiteral("holder")), NameChars));
  ShowMessage(refusal);
  return false;
}

bool TRecordLocks::LockAllForUpgrade(bool& tookOverUpgrade, QString& tookOverFrom, QStringList& heldBy) {
  tookOverUpgrade = false;
  tookOverFrom.clear();
  heldBy.clear();
  const QString session = sessionColumn(db_);
  const bool sessions = session != QStringLiteral("''");
  // One statement under the lock table's named lock: the rows are read locked, each judged once,
  // and deleted with the lock taken in one transaction, or none is touched. A row of a live
  // session or of a workstation of an earlier version refuses it, named by its holder; a record
  // lock of an ended session goes without a word, as at its user's start.
  const QString separator = QStringLiteral("\x1f");
  const QString body =
      QStringLiteral(
          "START TRANSACTION; "
          "SELECT COUNT(*) INTO seen FROM lock_status FOR UPDATE; "
          "SELECT GROUP_CONCAT( IF( takeable, NULL, user_name ) ORDER BY lock_id SEPARATOR '%5' ), "
          "GROUP_CONCAT( IF( takeable, lock_id, NULL ) ), COALESCE( MAX( takeable AND upgrade_row ), 0 ), "
          "SUBSTRING_INDEX( GROUP_CONCAT( IF( takeable AND general AND NOT upgrade_row, user_name, NULL ) "
          "ORDER BY lock_id SEPARATOR '%5' ), '%5', 1 ) "
          "INTO held, took, took_upgrade, took_from "
          "FROM ( SELECT lock_id, user_name, %1 AS general, %2 AS takeable, %3 AS upgrade_row FROM lock_status ) "
          "AS seen_rows; "
          "IF held IS NULL THEN "
          "DELETE FROM lock_status WHERE FIND_IN_SET( lock_id, took ); "
          "INSERT INTO lock_status ( user_name, table_name, record_id, room_number%4 ) "
          "VALUES ( :user_name, '', -1, :room_number%6 ); COMMIT; "
          "ELSE ROLLBACK; END IF; ")
          .arg(GeneralRow, takeableRow(session), upgradeRow(session),
               sessions ? QStringLiteral(", holder_session") : QString(), separator,
               sessions ? QStringLiteral(", ") + UpgradeSession : QString());
  DbQuery q(db_, UnderLockTable(QStringLiteral("DECLARE held, took TEXT DEFAULT NULL; "
                                               "DECLARE took_from VARCHAR(40) DEFAULT NULL; "
                                               "DECLARE seen, took_upgrade INT DEFAULT 0;"),
                                body, QStringLiteral("held AS held_by, took_upgrade, took_from"),
                                QStringLiteral("ROLLBACK;")));
  q.setText(QStringLiteral("user_name"), holder_);
  q.setText(QStringLiteral("room_number"), UpgradeMark);
  RunUnderLockTable(q);
  if (!q.value(QStringLiteral("held_by")).isNull()) {
    for (const QString& name : q.asText(QStringLiteral("held_by")).split(QChar(0x1f))) {
      const QString holder = CutToChars(name, NameChars);
      if (!heldBy.contains(holder)) heldBy << holder;
    }
    return false;
  }
  tookOverUpgrade = q.asBool(QStringLiteral("took_upgrade"));
  tookOverFrom = CutToChars(q.asText(QStringLiteral("took_from")), NameChars);
  noteHeld(db_, lockKey(QString(), -1, QString()), true);
  return true;
}

void TRecordLocks::UnlockUpgrade() {
  // This connection holds the upgrade's lock: every upgrade's general lock is its own. Its row
  // may be from before the column, which the upgrade itself added since.
  noteHeld(db_, lockKey(QString(), -1, QString()), false);
  DbQuery(db_,
          QStringLiteral("DELETE FROM lock_status WHERE %1 AND %2").arg(GeneralRow, upgradeRow(sessionColumn(db_))))
      .execute();
}

void TRecordLocks::UnlockRecord(const QString& tableName, int recordId, const QString& roomNumber) {
  // Only this desk's own row goes: a row that another desk holds now (this desk's was removed
  // while its session looked ended) stays with it.
  const QString room = CutToChars(roomNumber, RoomChars);
  const QString table = CutToChars(tableName, NameChars);
  const int id = table.isEmpty() ? -1 : recordId;
  noteHeld(db_, lockKey(table, id, table.isEmpty() ? QString() : room), false);
  // Nobody waits for a release: the session keeper runs it on its own link as soon as that link
  // answers, again after a lost link and after any error the server answers with, so a window
  // closes at once whatever the link or the server does. The row names this connection's kept
  // lock, which the keeper takes up again only after it.
  settleRelease(db_, holder_, table, recordId, room);
}

namespace {
// Inside the transaction of a write: throws when a lock this desk holds (see WriteUnderLock) is
// no longer its own.
void checkLockHeld(DbConnection& db, const TRecordLock& lock) {
  const QString room = CutToChars(lock.roomNumber, RoomChars);
  const QString table = CutToChars(lock.table, NameChars);
  const bool general = table.isEmpty() && lock.recordId == -1;
  // Before the column a row cannot be told from another desk's of the same name.
  if (!isHeld(db, lockKey(table, lock.recordId, general ? QString() : room)) || !namesSessions(db)) return;
  // The general lock is its row whatever room mark it carries (an upgrade's); a record lock is
  // its row by the table's unique key. The row is the desk's when it names the connection's
  // session (whichever of its sessions holds that now: a row of an earlier one that the server
  // has not ended yet cannot have been removed) or a named lock this session holds (an
  // upgrade's). A locking read: a desk's start that would remove the row waits for this
  // transaction.
  DbQuery row(db, QStringLiteral("SELECT COUNT(*) AS n FROM lock_status WHERE %1 AND ( holder_session = :own OR CASE "
                                 "WHEN holder_session <> '' THEN IS_USED_LOCK( holder_session ) = CONNECTION_ID() "
                                 "ELSE FALSE END ) LOCK IN SHARE MODE")
                      .arg(general ? GeneralRow
                                   : QStringLiteral("table_name = :table_name AND record_id = :record_id AND "
                                                    "room_number = :room_number")));
  if (!general) {
    row.setText(QStringLiteral("table_name"), table);
    row.setInt(QStringLiteral("record_id"), lock.recordId);
    row.setText(QStringLiteral("room_number"), room);
  }
  row.setText(QStringLiteral("own"), holderSessionOf(db));
  row.open();
  if (row.asInt(QStringLiteral("n")) == 0) throw DbError(general ? MsgGeneralLockLost : MsgRecordChangedElsewhere);
}
}  // namespace

void WriteUnderLock(DbConnection& db, const QList<TRecordLock>& locks, const std::function<void()>& write) {
  RunInTransaction(db, [&] {
    for (const TRecordLock& lock : locks) checkLockHeld(db, lock);
    write();
  });
}

std::optional<DbError> TryWriteUnderLock(DbConnection& db, const QList<TRecordLock>& locks,
                                         const std::function<void()>& write) {
  return TryInTransaction(db, [&] { WriteUnderLock(db, locks, write); });
}

TGeneralLock::TGeneralLock(DbConnection& connection, const QString& userName) : locks_(connection, userName) {
  held_ = locks_.LockAll();
}

TGeneralLock::~TGeneralLock() {
  if (!held_) return;
  try {
    locks_.UnlockAll();
  } catch (...) {
    // No server to ask: the connection releases it once the link is back.
  }
}

namespace {
// How often a start looks again at the rows it noted: a live desk that takes its name up again
// holds it from then on, and is seen at the next look.
constexpr int EndedLookMs = 250;
// Looks answered further apart than the quickest look of the sweep took, by more than this,
// start the grace again: the server or the link stopped answering for a while (or the program's
// thread was held), and a live desk could not take its name up again meanwhile either. Looks
// that come as far apart as the link always takes (a slow link) watch the rows all the same.
constexpr int EndedLookGapMs = 2000;
}  // namespace

TEndedLocksSweep::TEndedLocksSweep(DbConnection& db, const QStringList& userNames, std::function<void()> whenDone)
    : db_(db), whenDone_(std::move(whenDone)) {
  for (const QString& user : userNames)
    if (!holders_.contains(LockHolderName(user))) holders_ << LockHolderName(user);
  namesSessions_ = db.schemaFact(NamesSessionsFact);
  timer_ = std::make_unique<QTimer>();
  timer_->setInterval(EndedLookMs);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { look(); });
  timer_->start();
  look();
}

TEndedLocksSweep::~TEndedLocksSweep() = default;

void TEndedLocksSweep::look() {
  if (done_ || asking_) return;
  asking_ = true;
  const std::weak_ptr<bool> alive = alive_;
  if (!namesSessions_) {
    // Whether the rows name their sessions is learnt on the keeper's link too: nothing of the
    // sweep waits on the link of the user's statements.
    db_.runInBackground(NamesSessionsSql, {}, [this, alive](bool ran, const QList<QList<QVariant>>& rows, qint64) {
      if (alive.expired()) return;
      asking_ = false;
      if (!ran) return;
      namesSessions_ = rows.value(0).value(0).toInt() > 0;
      db_.setSchemaFact(NamesSessionsFact, *namesSessions_);
      look();
    });
    return;
  }
  QElapsedTimer took;
  took.start();
  db_.runInBackground(QStringLiteral("SELECT lock_id, %1 AS ended FROM lock_status WHERE user_name = :first OR "
                                     "user_name = :second")
                          .arg(endedRow(sessionColumn(*namesSessions_))),
                      {{QStringLiteral("first"), holders_.value(0)},
                       {QStringLiteral("second"), holders_.value(holders_.size() > 1 ? 1 : 0)}},
                      [this, alive, took](bool ran, const QList<QList<QVariant>>& rows, qint64) {
                        if (alive.expired()) return;
                        asking_ = false;
                        if (ran) seen(rows, took.elapsed());
                        else watchedSince_.invalidate();
                      });
}

void TEndedLocksSweep::seen(const QList<QList<QVariant>>& rows, qint64 tookMs) {
  QSet<qint64> ended;
  for (const QList<QVariant>& row : rows)
    if (row.value(1).toInt() != 0) ended.insert(row.value(0).toLongLong());
  quickestLookMs_ = quickestLookMs_ < 0 ? tookMs : qMin(quickestLookMs_, tookMs);
  if (!looked_) {
    looked_ = true;
    ids_ = ended;
    noted_ = int(ids_.size());
    watchedSince_.start();
    lastLook_.start();
    if (ids_.isEmpty()) finish();
    return;
  }
  if (!watchedSince_.isValid() || lastLook_.elapsed() > quickestLookMs_ + EndedLookGapMs) watchedSince_.start();
  lastLook_.start();
  // A row gone, or seen live, is no longer this sweep's.
  ids_.intersect(ended);
  if (ids_.isEmpty()) finish();
  else if (watchedSince_.elapsed() >= EndedLockGraceMs) removeNoted();
}

void TEndedLocksSweep::removeNoted() {
  asking_ = true;
  const std::weak_ptr<bool> alive = alive_;
  const QList<qint64> ids(ids_.cbegin(), ids_.cend());
  auto left = std::make_shared<qsizetype>(ids.size());
  for (const qint64 id : ids)
    // By its id, and only while it still looks ended.
    db_.runInBackground(QStringLiteral("DELETE FROM lock_status WHERE lock_id = :lock_id AND ") +
                            endedRow(sessionColumn(*namesSessions_)),
                        {{QStringLiteral("lock_id"), QVariant::fromValue(id)}},
                        [this, alive, id, left](bool ran, const QList<QList<QVariant>>&, qint64 changed) {
                          if (alive.expired()) return;
                          if (ran) {
                            removed_ += int(changed);
                            ids_.remove(id);
                          } else {
                            // The rest at a later look, once watched again.
                            watchedSince_.invalidate();
                          }
                          if (--*left > 0) return;
                          asking_ = false;
                          if (ids_.isEmpty()) finish();
                        });
}

void TEndedLocksSweep::finish() {
  done_ = true;
  if (timer_) timer_->stop();
  if (const std::function<void()> whenDone = std::exchange(whenDone_, {})) whenDone();
}

int ReleaseUnnamedLocks(DbConnection& db, const QString& userName) {
  const QString session = sessionColumn(db);
  DbQuery q(db, QStringLiteral("DELETE FROM lock_status WHERE user_name = :user_name AND %1 = '' AND %2")
                    .arg(session, endedRow(session)));
  q.setText(QStringLiteral("user_name"), LockHolderName(userName));
  return q.execute();
}

namespace {
// Only this desk's: another desk of the old name keeps its rows, ended or not (its own start or
// its release removes them).
TOwnRowsStatement renameOf(DbConnection& db, const QString& oldHolder, const QString& newHolder) {
  return {QStringLiteral("UPDATE lock_status SET user_name = :user_name WHERE user_name = :old_user_name AND ") +
              ownRow(db),
          {{QStringLiteral("user_name"), newHolder},
           {QStringLiteral("old_user_name"), oldHolder},
           {QStringLiteral("own"), ownValue(db, oldHolder)}}};
}
}  // namespace

int RenameLockRows(DbConnection& db, const QString& oldHolder, const QString& newHolder) {
  return renameOf(db, oldHolder, newHolder).run(db);
}

void HandLockRowsBackOnceLinked(DbConnection& db, const QString& triedHolder, const QString& keptHolder) {
  renameOf(db, triedHolder, keptHolder).settle(db, QStringLiteral("lock_status:rename"));
}

TUpgradeLock::TUpgradeLock(DbConnection& connection, const QString& userName)
    : upgrade_(std::make_unique<TServerLock>(connection, UpgradeLockName, UpgradeLockSeconds)),
      locks_(connection, userName) {
  if (!upgrade_->held()) return;
  held_ = locks_.LockAllForUpgrade(tookOverUpgrade_, tookOverFrom_, heldBy_);
}

TUpgradeLock::~TUpgradeLock() {
  if (!held_) return;
  try {
    locks_.UnlockUpgrade();
  } catch (...) {
    // No server to ask: the row names the upgrade's lock, which ended with the session, so the
    // next upgrade or start removes it.
  }
}

bool UpgradeRunning(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT IS_USED_LOCK( %1 ) IS NOT NULL AS running").arg(UpgradeSession));
  q.open();
  return q.asBool(QStringLiteral("running"));
}

bool RemoveInterruptedUpgradeLock(DbConnection& db) {
  DbQuery general(db, QStringLiteral("SELECT COUNT(*) AS n FROM lock_status WHERE ") + GeneralRow);
  general.open();
  if (general.asInt(QStringLiteral("n")) == 0) return false;
  const QString session = sessionColumn(db);
  // Under the lock table's lock: an upgrade that starts meanwhile takes its lock before it
  // writes its row, so its row is never taken for an earlier one.
  DbQuery del(db,
              UnderLockTable(QStringLiteral("DECLARE removed INT DEFAULT 0;"),
                             QStringLiteral("DELETE FROM lock_status WHERE %1 AND %2 AND IS_USED_LOCK( %3 ) IS NULL; "
                                            "SET removed = ROW_COUNT(); ")
                                 .arg(GeneralRow, upgradeRow(session), UpgradeSession),
                             QStringLiteral("removed")));
  RunUnderLockTable(del);
  return del.asInt(QStringLiteral("removed")) > 0;
}
