#pragma once
// The record-editor pattern, in one piece for every editor:
//
//   lock  ->  read the record fresh  ->  edit  ->  write only the changed columns  ->  unlock
//
// whatever happens on the way, with every error shown in a message box (the error guard).
// Reading after the lock means the edit starts from what is stored now; writing only what the
// edit changed (compared with the record as read) means that a column another workstation
// changed meanwhile keeps its change. The lock is released on every path out: cancel, a
// refused check, an error in the dialog or in the write.
//
// Two ways to use it:
// - EditRecord(...) runs the whole pattern around one modal edit (the day view's note change);
// - TRecordEditor<R> holds the steps for an editor window that reads and writes record after
//   record while it is open (the room and tour-operator editors, opened under the general lock:
//   they take no lock row of their own, as a row lock is refused while the general lock exists).

#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// A record that another workstation deleted while this one had it open.
inline const QString& MsgRowGone = TStoreInDoubt::RowGone;

template <class R>
class TRecordEditor {
public:
  // lock: the row lock the edit needs; none when the caller holds the general lock.
  TRecordEditor(DbConnection& db, const TRecordTable<R>& table, std::optional<TRecordLock> lock = std::nullopt)
      : db_(db), table_(table), lock_(std::move(lock)) {}
  ~TRecordEditor() {
    try {
      Unlock();
    } catch (...) {
      // The error that ended the edit is the one to show; a release the link refused is done by
      // the connection once the link is back.
    }
  }
  TRecordEditor(const TRecordEditor&) = delete;
  TRecordEditor& operator=(const TRecordEditor&) = delete;

  // Takes the lock (nothing to take: true). False after the lock's own refusal message.
  bool Lock() {
    if (!lock_ || locked_) return true;
    TRecordLocks locks(db_, CurrentUserName);
    locked_ = locks.LockRecord(lock_->table, lock_->recordId, lock_->roomNumber);
    return locked_;
  }
  // Releases the lock when this editor took it.
  void Unlock() {
    if (!locked_) return;
    locked_ = false;
    TRecordLocks(db_, CurrentUserName).UnlockRecord(lock_->table, lock_->recordId, lock_->roomNumber);
  }
  bool Locked() const { return locked_; }

  // Reads a record from the row, when a record is more than its table's columns (a room with
  // its booking); the default reads the table's columns.
  using TReader = std::function<void(const DbQuery& row, R& record)>;

  // Reads the record of key fresh from its table; false (and an empty record) when it is gone.
  bool Read(const QVariant& key, const TReader& reader = {}) {
    asRead_ = R();
    inDoubt_.Forget();
    DbQuery row(db_, KeySelectSql(table_));
    row.setParam(QStringLiteral("key"), key);
    row.open();
    read_ = !row.isEmpty();
    if (read_) {
      if (reader) reader(row, asRead_);
      else ReadRecord(row, table_, asRead_);
    }
    return read_;
  }
  // The record as read (an empty one before a read or after a read that found nothing).
  const R& AsRead() const { return asRead_; }
  bool HasRecord() const { return read_; }
  // Forgets the record read (nothing on show).
  void Forget() {
    asRead_ = R();
    read_ = false;
    inDoubt_.Forget();
  }

  // Writes the columns that edited changed against the record as read; the written record then
  // counts as read. Returns the columns written. (A change that needs more than its row, as a
  // room's renumbering, hands AsRead() and the edit to its own writer of the changed columns.)
  // The write stands under the row lock this editor took, or else the general lock its window
  // was opened under (WriteUnderLock), so that a record another desk changed while this desk's
  // lock was lost is refused, not overwritten. A write told in doubt is settled by the next one
  // (told either way): once it is known to be there, what it wrote counts as read, so that a
  // change back since is written too.
  QStringList Write(const R& edited) {
    if (inDoubt_.SettleTelling(db_, ShowMessage)) asRead_ = sent_;
    QStringList changed;
    try {
      WriteUnderLock(db_, {locked_ ? *lock_ : TRecordLock::General()},
                     [&] { changed = WriteChangedColumns(db_, table_, asRead_, edited); });
    } catch (const DbError& e) {
      inDoubt_.Keep(e);
      sent_ = edited;
      throw;
    }
    asRead_ = edited;
    return changed;
  }

private:
  DbConnection& db_;
  const TRecordTable<R>& table_;
  std::optional<TRecordLock> lock_;
  bool locked_ = false;
  bool read_ = false;
  R asRead_{};
  TStoreInDoubt inDoubt_;
  R sent_{};  // what the write in doubt wrote
};

// The whole pattern around one edit: lock (when one is given), read the record of key fresh,
// hand a copy of it to edit (typically a modal dialog; false = cancelled, nothing is written),
// write the changed columns, unlock. A record that is gone ends it quietly, or with goneMessage
// when one is given. Any error is shown and ends it with the lock released. True when the edit
// was written. EditRecordPassingErrors: the same, an error passed on to the caller (the lock
// released) instead of shown.
template <class R>
bool EditRecordPassingErrors(DbConnection& db, const TRecordTable<R>& table, const QVariant& key,
                             const std::optional<TRecordLock>& lock, const std::function<bool(R&)>& edit,
                             const QString& goneMessage = {}) {
  TRecordEditor<R> editor(db, table, lock);
  if (!editor.Lock()) return false;
  if (!editor.Read(key)) {
    if (!goneMessage.isEmpty()) ShowMessage(goneMessage);
    editor.Unlock();
    return false;
  }
  R edited = editor.AsRead();
  if (!edit(edited)) {
    editor.Unlock();
    return false;
  }
  editor.Write(edited);
  editor.Unlock();
  return true;
}
template <class R>
bool EditRecord(DbConnection& db, const TRecordTable<R>& table, const QVariant& key,
                const std::optional<TRecordLock>& lock, const std::function<bool(R&)>& edit,
                const QString& goneMessage = {}) {
  bool written = false;
  RunShowingErrors([&] { written = EditRecordPassingErrors(db, table, key, lock, edit, goneMessage); });
  return written;
}
