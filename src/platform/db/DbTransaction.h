#pragma once
// One way to change several rows: all of the change is committed, or, on any error, none of it.
//
//   TDbTransaction tx(db);   // starts a transaction, or joins the one the caller has open
//   ... statements ...
//   tx.commit();             // a guard left without commit() rolls back
//
// Joining: an operation that changes several rows can be called on its own (it then owns its
// transaction) or from inside a larger change (it then joins the caller's transaction, and its
// commit() leaves the commit to the caller, so the caller's earlier work stays and is committed
// with it). A part cannot be rolled back alone, so a failure inside a joined guard goes on to the
// caller, and the guard that owns the transaction rolls everything back. A joined guard that ends
// without commit() also marks the whole transaction as failed: the owner's commit() then rolls
// back and throws, so a failure that someone swallowed on the way can never be committed half.
//
// Work that must follow only a committed change (memory that mirrors the rows) is handed to
// afterCommit(): it runs after the owner's commit and is dropped on a rollback.

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

#include <functional>
#include <optional>
#include <vector>

class TDbTransaction {
public:
  explicit TDbTransaction(DbConnection& connection);
  ~TDbTransaction();
  TDbTransaction(const TDbTransaction&) = delete;
  TDbTransaction& operator=(const TDbTransaction&) = delete;

  // Owner: commits (throws DbError when the commit fails or a joined part failed; the change
  // is then rolled back). Joined: only records that this part is done.
  void commit();
  // True when the guard joined a transaction that was already open.
  bool joined() const { return !owns_; }
  // Runs action after the transaction commits; never when it rolls back. The action must not
  // throw.
  void afterCommit(std::function<void()> action);

private:
  DbConnection& connection_;
  bool owns_ = false;
  bool done_ = false;
  bool partFailed_ = false;             // owner: a joined guard ended without commit()
  TDbTransaction* owner_ = nullptr;     // joined: the guard that owns the transaction, if any
  TDbTransaction* replaced_ = nullptr;  // owner: the connection's owner before this one
  std::vector<std::function<void()>> afterCommit_;
};

// How many times an operation that owns its transaction runs after a lock conflict.
inline constexpr int LockConflictAttempts = 3;

// The one-line form: runs work inside a TDbTransaction and commits it. When the transaction is
// its own and another workstation's locks end it (a deadlock or a lock wait that ran out, which
// the server rolled back), work runs again from its start after a wait of a few milliseconds,
// up to LockConflictAttempts times in all; then the Greek try-again error goes on. So work sets its results rather than adding to
// them, and shows nothing.
void RunInTransaction(DbConnection& connection, const std::function<void()>& work);
// The same, with a lock conflict that remains (or one inside a caller's transaction) said in the
// caller's own words: DbError with conflictMessage and the server's code.
void RunInTransaction(DbConnection& connection, const std::function<void()>& work, const QString& conflictMessage);

// For operations that report a failure instead of throwing it (a delete that then says "ΔΕΝ
// έγινε"): runs work as RunInTransaction does and returns the database error that rolled the
// change back, or nothing when it was committed. Inside a caller's transaction the error is not
// returned but goes on to the caller, whose transaction can only be rolled back whole.
std::optional<DbError> TryInTransaction(DbConnection& connection, const std::function<void()>& work);
