#pragma once
// One table of short rows (the mail's stored subjects and templates) browsed and edited record
// by record, as its navigator does: first .. last, insert, delete, edit, post, cancel, refresh.
//
// Editing follows the house's record pattern: Edit takes the row's lock (lock_status: the
// table's name and the row's key), reads the row fresh and keeps it as read; Post writes only
// the columns that changed, keyed by the row as read, once it has checked inside its
// transaction that the lock is still the desk's, and releases the lock; Cancel releases it too. A second workstation at the same row hears who holds it; a row another workstation
// deleted meanwhile is reported, never recreated. Delete refuses a row someone is editing.
//
// A Post told in doubt leaves the record open with what settles it; the next Post is stored the
// one way (TStoreInDoubt::StoreOnce), finding out first whether the first one is there (and
// saying so): an insert that is there goes on as an edit of its row, under its lock, and an edit
// that is there goes on from the row as it stored it, so nothing is inserted twice and her later
// changes, a change back included, are written. Cancel tells what the server holds now.

#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "kit/RecordEditor.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <memory>
#include <optional>

template <class R>
class TRowEditor {
public:
  enum TState { Browse, Editing, Inserting };

  TRowEditor(DbConnection& db, const TRecordTable<R>& table, const QString& selectSql)
      : db_(db), table_(table), dataset_(db, selectSql) {}
  ~TRowEditor() {
    try {
      End();
    } catch (...) {
      // A release the link refused is done by the connection once the link is back.
    }
  }

  DbQuery& dataset() { return dataset_; }
  TState state() const { return state_; }

  void Open() { dataset_.open(); }
  // Ends an edit (unstored) and closes the dataset.
  void Close() {
    End();
    dataset_.close();
  }

  // The record of the dataset's current row (an empty one when there is none).
  R Current() const {
    R r{};
    if (!dataset_.isEmpty() && !dataset_.eof()) ReadRecord(dataset_, table_, r);
    return r;
  }
  // The record being edited as it was read, or the empty record of an insert.
  const R& AsRead() const { return asRead_; }

  // Starts editing the current row. False after the lock's refusal or when the row is gone
  // (then the dataset is read again).
  bool Edit() {
    if (state_ != Browse || dataset_.isEmpty() || dataset_.eof()) return false;
    const QVariant key = dataset_.value(keyName());
    auto editor = std::make_unique<TRecordEditor<R>>(db_, table_, TRecordLock{table_.table, key.toInt(), {}});
    if (!editor->Lock()) return false;
    if (!editor->Read(key)) {
      editor->Unlock();
      ShowMessage(MsgRowGone);
      Reopen(QVariant());
      return false;
    }
    asRead_ = editor->AsRead();
    editor_ = std::move(editor);
    state_ = Editing;
    return true;
  }

  void Insert() {
    if (state_ != Browse) return;
    asRead_ = R{};
    state_ = Inserting;
  }

  // Stores edited, the one way (TStoreInDoubt::StoreOnce): an insert adds the row, an edit writes
  // the columns that changed. The dataset is read again and stands on the stored row. Errors reach
  // the caller with the record still open (nothing lost); a row deleted meanwhile ends the edit
  // with a message. After a store in doubt, a record found is written over the row found, under
  // its lock and read as stored; a lock or a read of it that fails keeps it found, so her next
  // store goes over the same row; found but deleted since, she is told so (thrown) and her record
  // stays open as a new one. False when the record stays open without a store (the lock of the
  // row found is held by another workstation: told, and asked again at the next Post).
  bool Post(const R& edited) {
    if (state_ == Browse) return true;
    try {
      doubt_.StoreOnce(
          db_, RowLook(table_.table, keyName()), [&](const QVariant& key) { return WriteOverFound(key, edited); },
          [&](QVariant& made) { StoreOpen(edited, made); }, ShowMessage, QString());
    } catch (const TStoreInDoubt::Refused&) {
      return false;
    }
    return true;
  }

  // Ends an insert or an edit without storing it, as End does, and reads the dataset again,
  // standing on the record found there (or the one edited), so the list she goes back to shows
  // what the server holds.
  void Cancel() {
    if (const std::optional<QVariant> key = End()) Reopen(*key);
  }
  // Ends an insert or an edit without storing it. A store of it in doubt, or a record found whose
  // write over failed, is told as the server holds it now (throws while the server cannot be
  // asked: the record stays open). The key of the record to stand on (null: none), or nothing when
  // no record was open.
  std::optional<QVariant> End() {
    if (state_ == Browse) return std::nullopt;
    QVariant key = state_ == Editing ? FieldValue(*table_.keyColumn(), asRead_) : QVariant();
    if (InDoubt() && doubt_.SettleLettingGo(db_, ShowMessage)) key = doubt_.key();
    doubt_.Forget();
    EndEdit();
    return key;
  }
  // Ends an insert or an edit without storing it and lets its doubt go unsettled: only where she
  // chose to leave it so (the list shows the outcome once the server answers).
  void Drop() {
    doubt_.Forget();
    if (state_ == Editing) EndEdit();
    state_ = Browse;
  }
  // A store of the open record was told in doubt and is not settled yet, or was found and is not
  // written over yet.
  bool InDoubt() const { return doubt_.Kept() || doubt_.Found(); }

  // Deletes the current row (the caller asked first). False when another workstation is
  // editing it (after a message naming the holder).
  bool Delete() {
    if (state_ != Browse || dataset_.isEmpty() || dataset_.eof()) return false;
    const QVariant key = dataset_.value(keyName());
    if (TRecordLocks(db_, CurrentUserName).IsRecordLocked(table_.table, key.toInt(), {})) return false;
    DbQuery del(db_, QStringLiteral("DELETE FROM ") + table_.table + QStringLiteral(" WHERE `") + keyName() +
                         QStringLiteral("` = :key"));
    del.setParam(QStringLiteral("key"), key);
    del.execute();
    const int row = dataset_.row();
    dataset_.open();
    dataset_.seek(std::min(row, std::max(0, dataset_.recordCount() - 1)));
    return true;
  }

  // Reads the dataset again and stands on the row of key (the first row when key is gone).
  void Reopen(const QVariant& key) {
    dataset_.open();
    if (key.isNull() || !dataset_.locate(keyName(), key)) dataset_.first();
  }

private:
  QString keyName() const { return table_.keyColumn()->name; }
  // The open record stored as it is: inserted, or its changed columns written over the row
  // being edited (made: the row, for a store told in doubt).
  void StoreOpen(const R& edited, QVariant& made) {
    if (state_ == Inserting) {
      DbQuery insert(db_, RecordInsertSql(table_.table, table_.writtenColumns()));
      for (const auto& c : table_.columns)
        if (!(c.flags & cfAssigned)) BindColumn(insert, c, edited);
      try {
        insert.execute();
      } catch (const DbError&) {
        made = insert.lastInsertId();
        throw;
      }
      state_ = Browse;
      Reopen(QVariant(insert.lastInsertId()));
      return;
    }
    const QVariant key = FieldValue(*table_.keyColumn(), asRead_);
    made = key;
    bool found = true;
    // Edited under the row's lock: it must still be this desk's, or another desk may have
    // changed the row since it was read.
    WriteUnderLock(db_, {TRecordLock{table_.table, key.toInt(), {}}},
                   [&] { WriteChangedColumns(db_, table_, asRead_, edited, &found); });
    EndEdit();
    if (!found) ShowMessage(MsgRowGone);
    Reopen(key);
  }
  // Her record written over the row key a store in doubt was found to have made: under its lock
  // (taken once), read as stored, so that what she changed since, a change back included, is
  // written. False when the row is gone: her record stays open as a new one.
  bool WriteOverFound(const QVariant& key, const R& edited) {
    // Told found only while its row is there still.
    if (!RowThere(db_, table_.table, keyName(), key)) return GoneSinceFound();
    ShowMessage(TStoreInDoubt::FoundBefore);
    if (state_ != Editing) {
      auto editor = std::make_unique<TRecordEditor<R>>(db_, table_, TRecordLock{table_.table, key.toInt(), {}});
      if (!editor->Lock()) throw TStoreInDoubt::Refused();
      editor_ = std::move(editor);
      state_ = Editing;
    }
    if (!editor_->Read(key)) return GoneSinceFound();
    asRead_ = editor_->AsRead();
    bool found = true;
    WriteUnderLock(db_, {TRecordLock{table_.table, key.toInt(), {}}},
                   [&] { WriteChangedColumns(db_, table_, asRead_, edited, &found); });
    if (!found) return GoneSinceFound();
    EndEdit();
    Reopen(key);
    return true;
  }
  bool GoneSinceFound() {
    EndEdit();
    asRead_ = R{};
    state_ = Inserting;
    return false;
  }
  void EndEdit() {
    auto editor = std::move(editor_);
    state_ = Browse;
    if (editor) editor->Unlock();
  }

  DbConnection& db_;
  const TRecordTable<R>& table_;
  DbQuery dataset_;
  std::unique_ptr<TRecordEditor<R>> editor_;
  TState state_ = Browse;
  R asRead_{};
  TStoreInDoubt doubt_;
};
