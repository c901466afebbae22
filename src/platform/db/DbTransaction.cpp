#include "platform/db/DbTransaction.h"

#include <QRandomGenerator>
#include <QThread>

#include <mutex>
#include <unordered_map>

namespace {

// The guard that owns the open transaction of each connection, so that a guard which joins it
// can reach the owner. Guards nest, so the owner a new owner replaces (one whose transaction the
// server dropped with a lost link) comes back when the new one ends.
struct TOwners {
  std::mutex mutex;
  std::unordered_map<const DbConnection*, TDbTransaction*> byConnection;
};
TOwners& Owners() {
  static TOwners owners;
  return owners;
}

TDbTransaction* OwnerOf(const DbConnection& c) {
  TOwners& o = Owners();
  std::lock_guard lock(o.mutex);
  const auto it = o.byConnection.find(&c);
  return it == o.byConnection.end() ? nullptr : it->second;
}

TDbTransaction* SetOwner(const DbConnection& c, TDbTransaction* owner) {
  TOwners& o = Owners();
  std::lock_guard lock(o.mutex);
  TDbTransaction*& slot = o.byConnection[&c];
  TDbTransaction* before = slot;
  slot = owner;
  if (!owner) o.byConnection.erase(&c);
  return before;
}

const QString OrphanText = QStringLiteral(
    "Βρέθηκε ανοιχτή συναλλαγή της βάσης δεδομένων που δεν ανήκε σε καμία εργασία και αναιρέθηκε. Η αλλαγή δεν "
    "αποθηκεύτηκε· δοκιμάστε ξανά.");
const QString PartFailedText = QStringLiteral("Η συναλλαγή αναιρέθηκε: ένα μέρος της αλλαγής δεν ολοκληρώθηκε.");

}  // namespace

TDbTransaction::TDbTransaction(DbConnection& connection) : connection_(connection) {
  if (connection_.inTransaction()) {
    owner_ = OwnerOf(connection_);
    if (owner_) return;
    // Every transaction is opened by a guard, and its end ends it on the server: one open with
    // no guard is a fault of the program, whose work nobody would ever commit. Joining it would
    // tell this work stored while it is not: it is rolled back, and this work is refused.
    connection_.rollback();
    throw DbError(OrphanText);
  }
  connection_.startTransaction();
  owns_ = true;
  replaced_ = SetOwner(connection_, this);
}

TDbTransaction::~TDbTransaction() {
  if (owns_) {
    SetOwner(connection_, replaced_);
    if (!done_) connection_.rollback();
    return;
  }
  if (!done_ && owner_) owner_->partFailed_ = true;
}

void TDbTransaction::commit() {
  if (done_) return;
  done_ = true;
  if (owns_) {
    if (partFailed_) {
      connection_.rollback();
      throw DbError(PartFailedText);
    }
    connection_.commit();  // on failure the connection has rolled back and left it; nothing runs
  } else {
    return;  // the owner commits, and runs what was handed to it
  }
  const std::vector<std::function<void()>> actions = std::move(afterCommit_);
  afterCommit_.clear();
  for (const auto& action : actions) action();
}

void TDbTransaction::afterCommit(std::function<void()> action) {
  if (owner_) owner_->afterCommit_.push_back(std::move(action));
  else afterCommit_.push_back(std::move(action));
}

void RunInTransaction(DbConnection& connection, const std::function<void()>& work) {
  // Only the owner may start again: a joined part cannot undo the caller's earlier work.
  const bool owns = !connection.inTransaction();
  for (int attempt = 1;; ++attempt) {
    try {
      TDbTransaction transaction(connection);
      work();
      transaction.commit();
      return;
    } catch (const DbError& e) {
      if (!owns || !IsLockConflict(e) || attempt == LockConflictAttempts) throw;
    }
    // Two desks that start again at the same instant would meet the same way again: the one
    // that lost waits a few milliseconds, a different few each time.
    QThread::msleep(QRandomGenerator::global()->bounded(5u, 25u) * unsigned(attempt));
  }
}

void RunInTransaction(DbConnection& connection, const std::function<void()>& work, const QString& conflictMessage) {
  try {
    RunInTransaction(connection, work);
  } catch (const DbError& e) {
    if (!IsLockConflict(e)) throw;
    throw DbError(conflictMessage, e.nativeCode());
  }
}

std::optional<DbError> TryInTransaction(DbConnection& connection, const std::function<void()>& work) {
  const bool joining = connection.inTransaction();
  try {
    RunInTransaction(connection, work);
    return std::nullopt;
  } catch (const DbError& e) {
    if (joining) throw;
    return e;
  }
}
