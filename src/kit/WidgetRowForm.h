#pragma once
// The window of a small table edited record by record through its navigator (the mail's stored
// subjects and templates): the navigator DBNavigator1 with every button (first, prior, next,
// last, insert, delete, edit, post, cancel, refresh) over a TRowEditor, and the boxes of one
// record, which the window that derives from it makes and fills. The boxes are read-only while
// browsing; "insert" and "edit" open them, "post" stores them, "cancel" drops what was typed.
// While a record is open the moving buttons rest, so an edit is never left behind unseen.

#include "kit/WidgetForm.h"
#include "kit/WidgetNavigator.h"
#include "kit/RowEditor.h"
#include "kit/WidgetDoubtWayOut.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QToolButton>
#include <QVBoxLayout>

template <class R>
class TRowForm : public TFormDialog {
public:
  TRowForm(DbConnection& db, const TRecordTable<R>& table, const QString& selectSql, QWidget* parent)
      : TFormDialog(parent), Rows(db, table, selectSql), table_(table) {
    auto* layout = new QVBoxLayout(this);
    DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
    DBNavigator1->setDataset(&Rows.dataset());
    btInsert = DBNavigator1->addButton(QStringLiteral("Insert"), QStringLiteral("+"), QStringLiteral("Νέα εγγραφή"));
    btDelete = DBNavigator1->addButton(QStringLiteral("Delete"), QStringLiteral("−"), QStringLiteral("Διαγραφή"));
    btEdit = DBNavigator1->addButton(QStringLiteral("Edit"), QStringLiteral("▲"), QStringLiteral("Αλλαγή"));
    btPost = DBNavigator1->addButton(QStringLiteral("Post"), QStringLiteral("✓"), QStringLiteral("Καταχώρηση"));
    btCancel = DBNavigator1->addButton(QStringLiteral("Cancel"), QStringLiteral("✗"), QStringLiteral("Ακύρωση"));
    layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    Fields = new QVBoxLayout();
    layout->addLayout(Fields, 1);
    Connect(DBNavigator1, &TNavigator::clicked, this, [this] { ShowCurrent(); });
    Connect(btInsert, &QToolButton::clicked, this, [this] {
      Rows.Insert();
      ShowCurrent();
    });
    Connect(btEdit, &QToolButton::clicked, this, [this] {
      Rows.Edit();
      ShowCurrent();
    });
    Connect(btPost, &QToolButton::clicked, this, [this] { PostRecord(); });
    Connect(btCancel, &QToolButton::clicked, this, [this] {
      try {
        Rows.Cancel();
      } catch (const DbError&) {
        // The record ended, and the list could not be read again: shown as it stands.
        if (Rows.state() == TRowEditor<R>::Browse) ShowCurrent();
        throw;
      }
      ShowCurrent();
    });
    Connect(btDelete, &QToolButton::clicked, this, [this] {
      if (Rows.dataset().isEmpty() || !AskYesNo(QStringLiteral("Να διαγραφεί η εγγραφή;"))) return;
      Rows.Delete();
      ShowCurrent();
    });
  }

  // Stores the open record; a refused one keeps what was typed. True when stored.
  bool PostRecord() {
    if (Rows.state() == TRowEditor<R>::Browse) return false;
    const R edited = ReadFields(Rows.AsRead());
    const QString refusal = Refusal(edited);
    if (!refusal.isEmpty()) {
      ShowMessage(refusal);
      return false;
    }
    if (!Rows.Post(edited)) return false;
    ShowCurrent();
    return true;
  }

  TRowEditor<R> Rows;
  TNavigator* DBNavigator1;
  QToolButton* btInsert;
  QToolButton* btDelete;
  QToolButton* btEdit;
  QToolButton* btPost;
  QToolButton* btCancel;

protected:
  // The boxes show r.
  virtual void ShowRecord(const R& r) = 0;
  // The record as the boxes hold it, over base (the key and columns without a box).
  virtual R ReadFields(const R& base) const = 0;
  virtual void SetFieldsEditable(bool editable) = 0;
  // Why the record may not be stored, or an empty text.
  virtual QString Refusal(const R& r) const = 0;

  void FormShow() override {
    Rows.Open();
    Rows.dataset().first();
    ShowCurrent();
  }
  // Escape and the close button, also at the program's end: a record still open with a change
  // is stored on Yes and dropped on No; the question closed without an answer goes back to the
  // record. A store refused or failed keeps the window with what was typed, unless she chooses
  // to close it (at the program's end: to end the program) without it.
  void done(int result) override {
    if (OpenRecordSettled()) TFormDialog::done(result);
  }
  // A record still open is stored on Yes; on No (or a refusal) it is dropped, its lock released.
  void FormClose() override {
    // The edit ends and its lock goes also when storing it fails (the error is shown).
    struct TCloser {
      TRowEditor<R>& rows;
      ~TCloser() {
        try {
          rows.Close();
        } catch (...) {
          // A release the link refused is done by the connection once the link is back.
        }
      }
    } closer{Rows};
    if (OpenRecordToStore() && AskYesNo(QStringLiteral("Να αποθηκευτούν οι αλλαγές της εγγραφής;"))) PostRecord();
  }

  // The question of a close about a record still open with a change, and its answer carried
  // out; false when the window stays (the question closed, the store refused, or failed and she
  // stays with it).
  bool OpenRecordSettled() {
    if (!OpenRecordToStore()) return true;
    const TMsgButton answer = Dialogs().question(QStringLiteral("Να αποθηκευτούν οι αλλαγές της εγγραφής;"));
    if (answer == TMsgButton::Cancel) return false;
    if (answer == TMsgButton::Yes) {
      try {
        // A refusal was told: she goes back to the record.
        if (!PostRecord()) return false;
      } catch (const std::exception& e) {
        if (!CloseWithoutStoring(DbFailureText(QStringLiteral("Οι αλλαγές της εγγραφής δεν αποθηκεύτηκαν:\n"), e)))
          return false;
      }
    }
    try {
      Rows.End();
    } catch (const DbError& e) {
      // Its doubt cannot be settled now: she chooses, as at every way out of a store in doubt.
      // One past its mark has nothing left to settle, and is told.
      if (!Rows.InDoubt()) ShowMessage(e.text());
      else if (!LeaveInDoubt(e)) return false;
      Rows.Drop();
    }
    ShowCurrent();
    return true;
  }

  // A record is open with something to store: a change, or a store of it whose outcome is not
  // known (whatever the boxes hold now, it may differ from what is stored).
  bool OpenRecordToStore() const {
    return Rows.state() != TRowEditor<R>::Browse &&
           (Rows.InDoubt() || !ChangedColumns(table_, Rows.AsRead(), ReadFields(Rows.AsRead())).isEmpty());
  }

  // Shows the record the navigator stands on, or the one being edited, and the buttons that
  // apply now.
  void ShowCurrent() {
    const bool open = Rows.state() != TRowEditor<R>::Browse;
    if (!open) ShowRecord(Rows.Current());
    else if (Rows.state() == TRowEditor<R>::Inserting) ShowRecord(R{});
    else ShowRecord(Rows.AsRead());
    SetFieldsEditable(open);
    const bool any = !Rows.dataset().isEmpty();
    for (auto a : {TNavigator::First, TNavigator::Prior, TNavigator::Next, TNavigator::Last, TNavigator::Refresh})
      DBNavigator1->button(a)->setEnabled(!open);
    btInsert->setEnabled(!open);
    btDelete->setEnabled(!open && any);
    btEdit->setEnabled(!open && any);
    btPost->setEnabled(open);
    btCancel->setEnabled(open);
  }

  QVBoxLayout* Fields;

private:
  const TRecordTable<R>& table_;
};
