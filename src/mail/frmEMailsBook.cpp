/*
 * Shows the contacts of one address book in a grid and carries out the changes made to them.
 * Reload runs the query for CurrentBook, and a change of book, a stored or refused cell, a delete,
 * a move, an added contact and an import all end in it, so the grid and the count follow the
 * database. While editing_ is set the model hands a finished cell to StoreCell, which writes the
 * contact and passes errors back up to be told. A store that ended in doubt stays in cellInDoubt_
 * until the next cell is stored or the window is shown again.
 */
#include "mail/frmEMailsBook.h"

#include "common/UserSettings.h"
#include "data/Locks.h"
#include "kit/RecordEditor.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetGridCellKept.h"
#include "kit/WidgetNavigator.h"
#include "mail/dlgMoveToBook.h"
#include "mail/dlgNewContact.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// The grid's model: in edit mode the three columns take typing; each edit is stored at once.
class TEMailsBookModel : public DbTableModel {
public:
  TEMailsBookModel(DbQuery& q, TfrmEMailsBook* w) : DbTableModel(q, w), w_(w) {}
  // Qt asks for the flags each time it wants to open an editor, so a change of editing_ takes
  // effect without touching the model.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = DbTableModel::flags(index);
    if (w_->editing_ && index.isValid()) f |= Qt::ItemIsEditable;
    return f;
  }
  // StoreCell may throw, and the exception must not leave this method, since Qt's event code
  // called it. A refused contact returns false without an exception, its message already shown by
  // StoreCell.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const QString column = dbColumns().value(index.column()).field;
    const QString typed = value.toString();
    try {
      return w_->StoreCell(index.row(), column, typed);
    } catch (const std::exception& e) {
      // An edit she ended (Enter, Tab, a click elsewhere) that cannot be stored stays under edit,
      // told.
      KeepCellUnderEdit(w_->dbgrEMails, index, typed,
                        DbFailureText(w_->CellNotStored(index, typed) + QStringLiteral(":\n"), e));
      return false;
    }
  }

private:
  TfrmEMailsBook* w_;
};

TfrmEMailsBook::TfrmEMailsBook(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryEMails(db), db_(db) {
  setObjectName(QStringLiteral("frmEMailsBook"));
  setWindowTitle(QStringLiteral("emails"));
  setModal(false);
  // The query is opened by Reload, which first binds :book. The order by name means a renamed
  // contact can change its row.
  qryEMails.setSql(QStringLiteral("SELECT * FROM emails WHERE book = :book ORDER BY name"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  mnNewEmail =
      AddMenuAction(menu, QStringLiteral("mnNewEmail"), QStringLiteral("Νέα"), this, [this] { mnNewEmailClick(); });
  mnCopyEmail = AddMenuAction(menu, QStringLiteral("mnCopyEmail"), QStringLiteral("Αντιγραφή"), this,
                              [this] { mnCopyEmailClick(); });
  mnChange =
      AddMenuAction(menu, QStringLiteral("mnChange"), QStringLiteral("Αλλαγή"), this, [this] { mnChangeClick(); });
  mnMoveToBook = AddMenuAction(menu, QStringLiteral("mnMoveToBook"), QStringLiteral("Μεταφορά"), this,
                               [this] { mnMoveToBookClick(); });
  mnImportEMails = AddMenuAction(menu, QStringLiteral("mnImportEMails"), QStringLiteral("Εισαγωγή"), this,
                                 [this] { mnImportEMailsClick(); });
  layout->setMenuBar(menu);

  auto* top = new QHBoxLayout();
  top->addWidget(MakeLabel(this, QString(), QStringLiteral("Κατάλογος")));
  cbxAddressBook = MakeComboBox(this, QStringLiteral("cbxAddressBook"), AddressBookNames());
  top->addWidget(cbxAddressBook);
  top->addSpacing(24);
  Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Εγγραφές : "));
  top->addWidget(Label1);
  lbRecords = MakeLabel(this, QStringLiteral("lbRecords"), QStringLiteral("0"), true);
  top->addWidget(lbRecords);
  top->addStretch(1);
  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  QToolButton* del = DBNavigator1->addButton(QStringLiteral("Delete"), QStringLiteral("−"), QStringLiteral("Διαγραφή"));
  QToolButton* post =
      DBNavigator1->addButton(QStringLiteral("Post"), QStringLiteral("✓"), QStringLiteral("Καταχώρηση"));
  top->addWidget(DBNavigator1);
  layout->addLayout(top);

  dbgrEMails = MakeGridView(this, QStringLiteral("dbgrEMails"));
  model_ = new TEMailsBookModel(qryEMails, this);
  model_->setColumns({{QStringLiteral("name"), QStringLiteral("Όνομα")},
                      {QStringLiteral("email"), QStringLiteral("email")},
                      {QStringLiteral("note"), QStringLiteral("Σημείωση")}});
  dbgrEMails->setModel(model_);
  dbgrEMails->setWordWrap(false);
  dbgrEMails->horizontalHeader()->setStretchLastSection(true);
  // With this policy the grid's context menu is made of the actions added to the grid itself, so
  // popCopyEmail needs no menu object.
  dbgrEMails->setContextMenuPolicy(Qt::ActionsContextMenu);
  popCopyEmail = AddMenuAction(dbgrEMails, QStringLiteral("popCopyEmail"), QStringLiteral("Αντιγραφή email"), this,
                               [this] { mnCopyEmailClick(); });
  layout->addWidget(dbgrEMails, 1);
  // Refresh passes both id and row: the contact is looked for first, and the row serves when it is
  // gone. Both are read before Reload closes the query.
  DBNavigator1->setView(dbgrEMails, [this] { Reload(CurrentId(), CurrentRow()); });
  resize(820, 560);

  // activated comes from the user's choice and not from setCurrentIndex, so code that sets the box
  // must call cbxAddressBookChange itself, as FormShow does.
  Connect(cbxAddressBook, &QComboBox::activated, this, [this] { cbxAddressBookChange(); });
  Connect(DBNavigator1, &TNavigator::clicked, this, [this](int action) { DBNavigator1Click(action); });
  Connect(del, &QToolButton::clicked, this, [this] {
    DeleteContact();
    DBNavigator1Click(-1);
  });
  // Post ends the cell's edit (the model stores it) and leaves edit mode; after a store that was
  // told the grid stays in edit mode, so that a cell kept under edit opens again as she typed it.
  Connect(post, &QToolButton::clicked, this, [this] {
    if (FinishCellEdit(dbgrEMails)) DBNavigator1Click(-2);
  });
}

void TfrmEMailsBook::FormShow() {
  cellInDoubt_.Forget();  // the book is read fresh
  cbxAddressBook->setCurrentIndex(CurrentBook);
  cbxAddressBookChange();
  dbgrEMails->setColumnWidth(0, 240);
  dbgrEMails->setColumnWidth(1, 280);
}

void TfrmEMailsBook::cbxAddressBookChange() {
  // The box gives -1 when nothing is chosen; that becomes book 0.
  CurrentBook = std::max(0, cbxAddressBook->currentIndex());
  Reload();
}

// Without an id, or with one no longer in the book, the selection falls back to row, limited to
// the last one. After deleting the last of 5 contacts, row 4 is asked for, 4 rows remain, and
// min(4, 3) selects row 3. An empty book gives -1.
void TfrmEMailsBook::Reload(int emailId, int row) {
  qryEMails.close();
  qryEMails.setInt(QStringLiteral("book"), CurrentBook);
  qryEMails.open();
  model_->reload();
  if (emailId && qryEMails.locate(QStringLiteral("email_id"), emailId)) row = qryEMails.row();
  TNavigator::SelectRow(dbgrEMails, std::min(row, model_->rowCount() - 1));
  lbRecords->setText(QString::number(qryEMails.recordCount()));
}

int TfrmEMailsBook::CurrentRow() const {
  const QModelIndex index = dbgrEMails->currentIndex();
  return index.isValid() ? index.row() : 0;
}

// Returns 0 also when the grid's row lies past the records of the query. Callers take 0 as no
// contact and do nothing.
int TfrmEMailsBook::CurrentId() const {
  const QModelIndex index = dbgrEMails->currentIndex();
  if (!index.isValid() || index.row() >= qryEMails.recordCount()) return 0;
  return qryEMails.value(index.row(), qryEMails.fieldIndex(QStringLiteral("email_id"))).toInt();
}

void TfrmEMailsBook::DBNavigator1Click(int action) {
  // Delete (-1) and refresh change the rows; post (-2) and the moves end the grid's edit mode.
  if (action == -1 || action == TNavigator::Refresh) lbRecords->setText(QString::number(qryEMails.recordCount()));
  else SetEditMode(false);
}

// Editing needs single cells to be selectable; outside it a click takes the whole contact, which
// is what copy, move and delete work on.
void TfrmEMailsBook::SetEditMode(bool editing) {
  editing_ = editing;
  dbgrEMails->setSelectionBehavior(editing ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  EditCellsInPlace(dbgrEMails, editing);
}

void TfrmEMailsBook::mnChangeClick() { SetEditMode(true); }

// Reached both from the model's setData and from closeEvent. True means written; false means a bad
// row, a refusal or nothing written; a database error is thrown so that the caller can tell it
// along with the typed text.
bool TfrmEMailsBook::StoreCell(int row, const QString& column, const QString& value) {
  if (row < 0 || row >= qryEMails.recordCount()) return false;
  // The id is taken before anything is reloaded, because the row number may point to another
  // contact afterwards.
  const int id = qryEMails.value(row, qryEMails.fieldIndex(QStringLiteral("email_id"))).toInt();
  // The cell is written as typed over the contact read fresh, so a store in doubt before it
  // changes nothing of what it writes; she is told what became of that one.
  cellInDoubt_.SettleTelling(db_, ShowMessage);
  QString refusal;
  bool written = false;
  try {
    // The callback changes one field of the contact just read, so changes made elsewhere to its
    // other fields are not overwritten by old values from the grid.
    written = EditRecordPassingErrors<TEMailContact>(
        db_, EMailContactTable(), id, TRecordLock{QStringLiteral("emails"), id, {}},
        [&](TEMailContact& c) {
          const QString text = value.trimmed();
          if (column == QStringLiteral("name")) c.name = text;
          else if (column == QStringLiteral("email")) c.email = text;
          else if (column == QStringLiteral("note")) c.note = text;
          // The contact is checked whole, with the new value in place. The reason is kept in
          // refusal and shown after the edit has returned, so the record's lock is not held while
          // the message waits for an answer.
          refusal = ContactRefusal(c);
          return refusal.isEmpty();
        },
        MsgRowGone);
  } catch (const DbError& e) {
    // The error is kept for SettleTelling at the next store, then thrown on, since this store's
    // caller still has to tell it.
    cellInDoubt_.Keep(e);
    throw;
  }
  if (!refusal.isEmpty()) ShowMessage(refusal);
  // Runs after a refusal too, which puts the stored value back in the grid. After a change of name
  // the contact is found by its id: renamed from row 0 to a name that sorts at row 7, it is
  // selected at row 7.
  Reload(id, row);
  return written;
}

// The name comes from the query, so it is the one before the edit: changing "Anna" to "Anne" names
// the contact "Anna" and gives "Anne" as the typed text. The three texts go in with a single arg
// call, so a "%2" typed by the user is not taken for a placeholder.
QString TfrmEMailsBook::CellNotStored(const QModelIndex& index, const QString& typed) const {
  const QString contact = qryEMails.value(index.row(), qryEMails.fieldIndex(QStringLiteral("name"))).toString();
  return QStringLiteral("Η αλλαγή της επαφής «%1» στη στήλη «%2» («%3») δεν αποθηκεύτηκε")
      .arg(contact, model_->dbColumns().value(index.column()).title, typed);
}

void TfrmEMailsBook::closeEvent(QCloseEvent* event) {
  const bool settled = GridCellSettledOnClose(
      dbgrEMails,
      [this](const QModelIndex& index, const QString& typed) {
        return StoreCell(index.row(), model_->dbColumns().value(index.column()).field, typed);
      },
      [this](const QModelIndex& index, const QString& typed) { return CellNotStored(index, typed); });
  if (!settled) {
    // Ignoring the event keeps the window open; the base class must not see it, or it would go on
    // with the close.
    event->ignore();
    return;
  }
  TFormDialog::closeEvent(event);
}

void TfrmEMailsBook::mnCopyEmailClick() {
  const QModelIndex index = dbgrEMails->currentIndex();
  if (!index.isValid()) return;
  // Read from the query by field name, so the address is copied whichever column the current cell
  // is in.
  QGuiApplication::clipboard()->setText(
      qryEMails.value(index.row(), qryEMails.fieldIndex(QStringLiteral("email"))).toString());
}

void TfrmEMailsBook::DeleteContact() {
  const int id = CurrentId();
  if (!id || !AskYesNo(QStringLiteral("Να διαγραφεί η επαφή;"))) return;
  // Asked after the question, as another user may have taken the contact's lock while it stood
  // open.
  if (TRecordLocks(db_, CurrentUserName).IsRecordLocked(QStringLiteral("emails"), id, {})) return;
  ::DeleteContact(db_, id);
  // No id is given since the contact is gone; the same row number now selects the one that
  // followed it.
  Reload(0, CurrentRow());
}

void TfrmEMailsBook::mnMoveToBookClick() {
  const int id = CurrentId();
  if (!id) return;
  int book = CurrentBook;
  {
    // The inner block destroys the dialog before the contact is moved. Book goes in as the
    // contact's present book and comes out as the chosen one.
    TdlgMoveToBook d(this);
    d.Book = int(qryEMails.value(CurrentRow(), qryEMails.fieldIndex(QStringLiteral("book"))).toInt());
    if (ShowModal(d) != QDialog::Accepted) return;
    book = d.Book;
  }
  MoveContact(db_, id, book);
  Reload(0, CurrentRow());
}

void TfrmEMailsBook::mnNewEmailClick() {
  TdlgNewContact d(this);
  d.Book = CurrentBook;
  // One doubt record serves both callbacks: Store fills it and WayOut settles it. They hold it by
  // reference, so it must live until ShowModal returns.
  TStoreInDoubt contact;
  d.Store = [this, &contact](const TEMailContact& c) { return StoreNewContact(db_, CurrentBook, c, contact); };
  // Left with a store of it in doubt, the doubt is settled first: found, the book shows it.
  d.WayOut = [this, &contact](int result) { return DoubtWayOut(db_, contact, result); };
  if (ShowModal(d) == QDialog::Accepted) Reload(0, CurrentRow());
}

void TfrmEMailsBook::mnImportEMailsClick() {
  // Cleared first, so a cancelled choice or an unreadable file leaves no entries of an earlier
  // import behind.
  ImportList.clear();
  const QString file =
      Dialogs().openFileName(QStringLiteral("Emails"), QStringLiteral("."), QStringLiteral("csv αρχείο (*.csv)"));
  if (file.isEmpty()) return;
  TEMailsCsv csv = ReadEMailsCsv(file);
  // A read error ends the import before anything is written to the database.
  if (!csv.error.isEmpty()) {
    ShowMessage(csv.error);
    return;
  }
  ImportList = csv.entries;
  const int added = ImportEMails(db_, CurrentBook, ImportList);
  Reload();
  // The skipped entries are counted after ImportEMails has run, from the same list that was given
  // to it.
  ShowMessage(ImportReport(
      csv, added, int(std::count_if(ImportList.begin(), ImportList.end(), [](const TEMail& e) { return e.Skip; }))));
}
