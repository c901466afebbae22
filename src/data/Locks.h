#pragma once
// Advisory record locks between workstations, kept as rows of lock_status:
//   general lock  ('', -1, '')        booking lock ('bookings', booking_id, '')
//   room locks    ('rooms' or 'guests', -1, room number)
// A refusal is shown in a message box that names the holder and reported as false.
//
// Test and insert are one step for the whole server: every LockRecord runs them in one statement
// that holds the server's named lock of this database (GET_LOCK) only while the server runs it,
// so two workstations asking for the same booking, room or the general lock at the same instant
// never both get it, the general lock is never granted beside a row inserted at that instant,
// and no workstation ever waits for another one's link. A lock whose reply was lost is not
// granted: its row, if stored, is released once the link is back. Message boxes are shown only
// after the statement has ended, so a box left open never blocks another workstation.

#include "platform/db/DbConnection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The holder name as lock_status keeps it: the user name cut once to the column's 40 bytes at a
// whole character. Every statement that inserts, compares or deletes a user's locks (start-up
// clean-up, user rename) must use this same value.
QString LockHolderName(const QString& userName);

// The holder under which `lumarin_setup upgrade` takes the general lock.
inline QString UpgradeToolHolder() { return QStringLiteral("lumarin_setup"); }

// What a save under a record lock says when the lock is no longer this desk's.
inline const QString MsgRecordChangedElsewhere = QStringLiteral(
    "Η εγγραφή ανοίχτηκε και ίσως άλλαξε σε άλλον σταθμό εργασίας όσο ήταν ανοιχτή εδώ, γιατί το κλείδωμά της "
    "χάθηκε με τη σύνδεση. Ανοίξτε την ξανά για να κάνετε την αλλαγή.");

// What the session keeper's notice of a server out of reach adds (after the link's state): the
// desk's locks may be lost meanwhile, and every write under one checks it first.
inline const QString MsgOpenRecordsChecked =
    QStringLiteral(" Μια εγγραφή ανοιχτή για αλλαγή ελέγχεται πριν αποθηκευτεί.");

// What a save under the general lock says when the lock is no longer this desk's.
inline const QString MsgGeneralLockLost = QStringLiteral(
    "Τα στοιχεία ίσως άλλαξαν σε άλλον σταθμό εργασίας όσο το παράθυρο ήταν ανοιχτό εδώ, γιατί το γενικό "
    "κλείδωμα χάθηκε με τη σύνδεση. Ανοίξτε το παράθυρο ξανά για να κάνετε την αλλαγή.");

// A lock row as lock_status keys it: a booking's ("bookings", booking_id), a room's ("rooms" or
// "guests", -1, room number), another table's row (table, key), or the general lock ('', -1, '').
struct TRecordLock {
  QString table;
  int recordId = -1;
  QString roomNumber;

  static TRecordLock General() { return {}; }
  static TRecordLock Booking(int bookingId) { return {QStringLiteral("bookings"), bookingId, {}}; }
};

// The one way to write under a record lock or the general lock: runs write in a transaction
// (joining the caller's) that first checks each of locks that this desk holds. A lock this desk
// holds is one its connection took and has not released, however it was taken (a record's, the
// general lock, an upgrade's general lock); its row is read with a locking read and must still
// be the desk's: it names the connection's session, or a named lock this session holds. Where
// it is not (the session looked ended, a desk's start removed the row, and another desk may
// have taken the record and saved meanwhile), throws DbError with MsgRecordChangedElsewhere (for
// the general lock MsgGeneralLockLost) and nothing is written. A lock this desk does not hold
// (an editor that takes none, a writer called without the general lock, a check-out that runs
// under either the booking's lock or the general lock) is not looked at and costs no statement.
void WriteUnderLock(DbConnection& db, const QList<TRecordLock>& locks, const std::function<void()>& write);
// The same for a write that reports its failure instead of throwing it (TryInTransaction): the
// error that rolled it back, a lock no longer the desk's among them, or nothing when committed.
std::optional<DbError> TryWriteUnderLock(DbConnection& db, const QList<TRecordLock>& locks,
                                         const std::function<void()>& write);

// How long a row that looked ended at a start must go on looking ended, at every look, before
// the start removes it. A live desk whose session a restart or a cut ended asks again at its
// keeper's next tick (0.5 s) and holds its name again four replies later: the link's handshake,
// the server's greeting, the login, and the one statement that takes the names up
// (platform/db/DbKeeper). On a local network that is a tenth of a second; the grace covers the
// four replies coming 1.5 s late each (a remote desk over a poor VPN, a server slowed by a
// backup). Meanwhile the rows of a desk that really ended are refused to the one that starts, as
// any other desk's rows.
constexpr int EndedLockGraceMs = 500 + 4 * 1500;

class QTimer;

// The lock rows that a user's earlier programs left behind, removed without holding the
// program's thread: every statement of it runs on the session keeper's link
// (DbConnection::runInBackground), none on the link of the user's statements. The rows of
// userNames (LockHolderName is applied) whose sessions look ended at its first look are noted by
// their ids; they are looked at again from a timer of the calling thread, whose event loop runs
// it, and each is removed by its id, and only while it still looks ended, once it has looked
// ended at every look for EndedLockGraceMs. A row seen live at any look is never removed by this
// sweep (a live desk's keeper took its name up again), nor is any row that was not noted (a live
// desk's row that looks ended for a moment later on, whatever the other rows of its user). A look
// that fails, or looks answered further apart than the link's quickest look by more than a moment
// (the server or the link stopped answering for a while), start the grace again; looks as far
// apart as a slow link always takes do not, so the sweep ends on such a link too. Whether the
// table names sessions is asked on the keeper's link too.
class TEndedLocksSweep {
public:
  // whenDone runs once every noted row is removed or seen live (at the first look when none is).
  TEndedLocksSweep(DbConnection& db, const QStringList& userNames, std::function<void()> whenDone = {});
  ~TEndedLocksSweep();
  TEndedLocksSweep(const TEndedLocksSweep&) = delete;
  TEndedLocksSweep& operator=(const TEndedLocksSweep&) = delete;

  bool done() const { return done_; }
  // The first look has been answered: the rows it found ended are noted.
  bool looked() const { return looked_; }
  int noted() const { return noted_; }
  int removed() const { return removed_; }

private:
  void look();
  // The answer to a look that took tookMs: each row of the holders with whether its session looks
  // ended.
  void seen(const QList<QList<QVariant>>& rows, qint64 tookMs);
  void removeNoted();
  void finish();

  DbConnection& db_;
  QStringList holders_;
  std::function<void()> whenDone_;
  QSet<qint64> ids_;
  std::optional<bool> namesSessions_;  // the rows name their sessions (lock_status.holder_session)
  QElapsedTimer watchedSince_;         // the looks since then were all answered, close enough to one another
  QElapsedTimer lastLook_;
  qint64 quickestLookMs_ = -1;  // the quickest answer to a look of this sweep: the link's own pace
  std::unique_ptr<QTimer> timer_;
  bool asking_ = false;  // a statement of the sweep's is on its way
  bool looked_ = false;
  bool done_ = false;
  int noted_ = 0;
  int removed_ = 0;
  // Answers reach the sweep only while it lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
// Before a schema upgrade: deletes the rows of userName that name no session (left by a version
// before the table named them), which no look can tell from a live desk's. The ended rows that
// name a session are taken over by the upgrade's general lock itself (LockAllForUpgrade).
// Returns the number of rows removed.
int ReleaseUnnamedLocks(DbConnection& db, const QString& userName);
// Hands the rows of oldHolder to newHolder (holder names as LockHolderName gives them): only
// this connection's own, never another desk's of the same user name, live or ended. Returns the
// number of rows renamed.
int RenameLockRows(DbConnection& db, const QString& oldHolder, const QString& newHolder);
// A rename whose outcome nobody could learn: once the link is back, this desk's rows that carry
// triedHolder go back to keptHolder, the name the desk and its settings file kept.
void HandLockRowsBackOnceLinked(DbConnection& db, const QString& triedHolder, const QString& keptHolder);

class TRecordLocks {
public:
  // userName: the workstation's current user (CurrentUserName).
  TRecordLocks(DbConnection& connection, const QString& userName);

  const QString& holderName() const { return holder_; }

  // True (after a message naming the holder) when a row conflicts with the lock asked for.
  bool IsRecordLocked(const QString& tableName, int recordId, const QString& roomNumber);
  // True when the lock row was inserted; false after a refusal message.
  bool LockRecord(const QString& tableName, int recordId, const QString& roomNumber);
  // Lets go of the lock as its window closes: this desk's own matching row (the row that names
  // its connection's session) is deleted, a booking's, a room's (table and room number), or with
  // an empty tableName its general lock. A row another desk holds stays whoever asks. Nobody
  // waits for it: the session keeper deletes it on its own link as soon as that link answers,
  // also after a lost link (DbConnection::settleWhenLinked), so a window closes at once on a
  // stalled, cut or slow link. A lock this desk asks for, or a look at whether a record is locked,
  // lets the keeper finish first.
  void UnlockRecord(const QString& tableName, int recordId, const QString& roomNumber);
  bool LockAll() { return LockRecord(QString(), -1, QString()); }
  // The general lock of a schema upgrade, for a connection that holds the upgrade's named lock
  // (TUpgradeLock): the row names that lock as its session, and is marked as an upgrade's also
  // where the table cannot name sessions yet. Rows of ended sessions and of an earlier upgrade
  // (it can be no other: this connection holds the upgrade's lock) are deleted and the lock
  // taken in one transaction, checked again inside it; tookOverUpgrade then tells whether an
  // interrupted upgrade's lock was among them, and tookOverFrom names the holder of another
  // ended program's general lock. Refused (no message) while a row of a live session or of a
  // workstation of an earlier version stands: heldBy then names their holders.
  bool LockAllForUpgrade(bool& tookOverUpgrade, QString& tookOverFrom, QStringList& heldBy);
  // Releases the general lock of LockAllForUpgrade.
  void UnlockUpgrade();
  void UnlockAll() { UnlockRecord(QString(), -1, QString()); }

private:
  // The refusal message for the lock asked for, or an empty text when none conflicts.
  QString conflict(const QString& tableName, int recordId, const QString& roomNumber);
  bool lock(const QString& tableName, int recordId, const QString& roomNumber);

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
// left. Not held: another upgrade is running, or the general lock was refused (heldBy names who
// holds the rows that refused it).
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
  // Refused: the holders of the rows that refused the general lock.
  const QStringList& heldBy() const { return heldBy_; }

private:
  std::unique_ptr<TServerLock> upgrade_;
  TRecordLocks locks_;
  bool held_ = false;
  bool tookOverUpgrade_ = false;
  QString tookOverFrom_;
  QStringList heldBy_;
};

// True while a schema upgrade of the connection's database holds its lock, on any connection.
bool UpgradeRunning(DbConnection& db);

// A database already at the program's version can still hold the general lock of an upgrade
// that was killed after its last step: it is deleted when no upgrade is running. True when one
// was.
bool RemoveInterruptedUpgradeLock(DbConnection& db);
