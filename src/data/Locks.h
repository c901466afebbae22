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

// The holder name as lock_status keeps it: the user name cut once to the column's 40 bytes at a
// whole character. Every statement that inserts, compares or deletes a user's locks (start-up
// clean-up, user rename) must use this same value.
QString LockHolderName(const QString& userName);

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
  bool UnlockAll() { return UnlockRecord(QString(), -1, QString()); }

private:
  // The refusal message for the lock asked for, or an empty text when none conflicts.
  QString conflict(const QString& tableName, int recordId, const QString& roomNumber);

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
