#pragma once
// "emails": the four address books, one at a time (cbxAddressBook), sorted by name. Contacts are
// added ("Νέα", refused without an address or when the address stands in any book), changed in
// the grid after "Αλλαγή" (each cell under the contact's lock, only what changed written),
// moved to another book, deleted after a question, and imported from a CSV file into the book
// shown ("Εισαγωγή"). The window is kept for the whole run: the book shown stays.

#include "kit/WidgetForm.h"
#include "mail/EMailsBook.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"

class DbTableModel;
class QAction;
class QComboBox;
class QLabel;
class QModelIndex;
class QTableView;
class TNavigator;

class TfrmEMailsBook : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmEMailsBook(DbConnection& db, QWidget* parent = nullptr);

  void cbxAddressBookChange();
  void DBNavigator1Click(int action);
  void mnNewEmailClick();
  void mnCopyEmailClick();
  void mnChangeClick();
  void mnMoveToBookClick();
  void mnImportEMailsClick();
  // The navigator's delete: asks, then deletes the contact the grid stands on.
  void DeleteContact();
  // The grid's cells take typing (after "Αλλαγή") or select whole rows.
  void SetEditMode(bool editing);
  bool EditMode() const { return editing_; }

  QComboBox* cbxAddressBook;
  QLabel* Label1;
  QLabel* lbRecords;
  TNavigator* DBNavigator1;
  QTableView* dbgrEMails;
  QAction* mnNewEmail;
  QAction* mnCopyEmail;
  QAction* mnChange;
  QAction* mnMoveToBook;
  QAction* mnImportEMails;
  QAction* popCopyEmail;

  DbQuery qryEMails;
  int CurrentBook = abPersonal;
  // The entries of the last import.
  QVector<TEMail> ImportList;

protected:
  void FormShow() override;
  // A cell still under edit is stored first; one that cannot be is named and she chooses to close
  // without it (at the program's end: to end the program) or go back to it, the cell as she
  // typed it.
  void closeEvent(QCloseEvent* event) override;

private:
  // Reads the book again and stands on the contact of emailId (else on row).
  void Reload(int emailId = 0, int row = 0);
  // The key of the grid's current contact, or 0.
  int CurrentId() const;
  int CurrentRow() const;
  // Stores one cell's edit: lock, read fresh, write the changed column, unlock. False when
  // refused (the message shown); an error is passed on.
  bool StoreCell(int row, const QString& column, const QString& value);
  // What a change of the cell at index that could not be stored says: contact, column, typed.
  QString CellNotStored(const QModelIndex& index, const QString& typed) const;

  friend class TEMailsBookModel;
  DbConnection& db_;
  DbTableModel* model_;
  bool editing_ = false;
  // A cell's store told in doubt, settled (and told) before the next cell is stored.
  TStoreInDoubt cellInDoubt_;
};
