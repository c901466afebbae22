#pragma once
// Advisory record locks between workstations, kept as rows of lock_status:
//   general lock  ('', -1, '')        booking lock ('bookings', booking_id, '')
//   room locks    ('rooms' or 'guests', -1, room number)
// A refusal is shown in a message box that names the holder and reported as false.
//
// Test and insert are one step for the whole server: every LockRecord runs them while holding
// the server's named lock of this database (GET_LOCK), so two workstations asking for the same
// booking, room or the general lock at the same instant never both get it, and the general lock
// is never granted beside a row inserted at that instant. The named lock lives in the server
// session, so a link lost meanwhile fails the lock rather than going on without it; the row is
// inserted in a transaction of its own, so a lost reply is settled by the commit check. Message
// boxes are shown only after the named lock is released, so a box left open never blocks
// another workstation.

#include "platform/db/DbConnection.h"

#include <QString>
#include <memory>

// The holder name as lock_status keeps it: the user name cut once to the column's 40 bytes at a
// whole character. Every statement that inserts, compares or deletes a user's locks (start-up
// clean-up, user rename) must use this same value.
QString LockHolderName(const QString& userName);

// The holder under which `lumarin_setup upgrade` takes the general lock.
inline QString UpgradeToolHolder() { return QStringLiteral("lumarin_setup"); }

// Deletes the rows of userName whose sessions have ended (a program of that user that ended
// without releasing them); the rows of a live session of the same user name, another desk's,
// stay. Returns the number of rows removed.
int ReleaseEndedLocks(DbConnection& db, const QString& userName);
// Hands the rows of oldHolder to newHolder (holder names as LockHolderName gives them): this
// connection's own and those of ended sessions, never a live desk's of the same user name.
// Returns the number of rows renamed.
int RenameLockRows(DbConnection& db, const QString& oldHolder, const QString& newHolder);

class TRecordLocks {
public:
  // userName: the workstation's current user (CurrentUserName).
  TRecordLocks(DbConnection& connection, const QString& userName);

  const QString& holderName() const { return holder_; }

  // True (after a message naming the holder) when a row conflicts with the lock asked for.
  bool IsRecordLocked(const QString& tableName, int recordId, const QString& roomNumber);
  // True when the lock row was inserted; false after a refusal message.
  bool LockRecord(const QString& tableName, int recordId, const QString& roomNumber);
  // Empty tableName: every row of every user goes, true. Otherwise deletes the current user's
  // matching lock (a room lock removes every row of that room) and tells whether one was found.
  bool UnlockRecord(const QString& tableName, int recordId, const QString& roomNumber);
  bool LockAll() { return LockRecord(QString(), -1, QString()); }
  // The general lock of a schema upgrade, for a connection that holds the upgrade's named lock
  // (TUpgradeLock): the row names that lock as its session. Where the table holds only rows of
  // ended sessions or of an earlier upgrade (it can be no other: this connection holds the
  // upgrade's lock), among them a general lock, they are deleted and the lock taken in one
  // transaction, checked again inside it; tookOverUpgrade then tells whether an interrupted
  // upgrade's lock was among them, and tookOverFrom names the holder of any other.
  bool LockAllForUpgrade(bool& tookOverUpgrade, QString& tookOverFrom);
  bool UnlockAll() { return UnlockRecord(QString(), -1, QString()); }

private:
  // The refusal message for the lock asked for, or an empty text when none conflicts.
  QString conflict(const QString& tableName, int recordId, const QString& roomNumber);
  bool lock(const QString& tableName, int recordId, const QString& roomNumber, bool forUpgrade,
            bool* tookOverUpgrade = nullptr, QString* tookOverFrom = nullptr);
  // Under the lock table's lock, for LockAllForUpgrade: deletes the rows an ended session or an
  // earlier upgrade left and inserts the upgrade's general lock, in one transaction.
  bool takeOver(bool& tookOverUpgrade, QString& tookOverFrom);
  // Inserts the lock row in a transaction of its own; false when the unique key refused it.
  bool insertRow(const QString& table, int recordId, const QString& room, bool forUpgrade);

  DbConnection& db_;
  QString holder_;
};

// The general lock, asked for when the object is made (a refusal shows its message) and, once
// granted, released on every way out.
class TGeneralLock {
public:
  TGeneralLock(DbConnection& connection, const QString& userName);
  ~TGeneralLock();
  TGeneralLock(const TGeneralLock&) = delete;
  TGeneralLock& operator=(const TGeneralLock&) = delete;
  bool held() const { return held_; }

private:
  TRecordLocks locks_;
  bool held_ = false;
};

class TServerLock;

// The locks of a schema upgrade, held for the object's life: first the upgrade's named lock of
// the server (one upgrade of a database at a time, waited for a few seconds), then the general
// lock (LockAllForUpgrade), which takes over one that an interrupted upgrade or an ended program
// left. Not held: another upgrade is running, or the general lock was refused (its message was
// shown).
class TUpgradeLock {
public:
  TUpgradeLock(DbConnection& connection, const QString& userName);
  ~TUpgradeLock();
  TUpgradeLock(const TUpgradeLock&) = delete;
  TUpgradeLock& operator=(const TUpgradeLock&) = delete;
  bool held() const { return held_; }
  // The general lock that was taken over: an interrupted upgrade's, or another ended program's
  // (named by its holder).
  bool tookOverUpgrade() const { return tookOverUpgrade_; }
  const QString& tookOverFrom() const { return tookOverFrom_; }

private:
  std::unique_ptr<TServerLock> upgrade_;
  TRecordLocks locks_;
  bool held_ = false;
  bool tookOverUpgrade_ = false;
  QString tookOverFrom_;
};

// True while a schema upgrade of the connection's database holds its lock, on any connection.
bool UpgradeRunning(DbConnection& db);

// A database already at the program's version can still hold the general lock of an upgrade
// that was killed after its last step: it is deleted when no upgrade is running. True when one
// was.
bool RemoveInterruptedUpgradeLock(DbConnection& db);
