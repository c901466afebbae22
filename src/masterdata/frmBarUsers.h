#pragma once
// "Ονόματα χρηστών μπάρ": the bar users, sorted by name. A name is changed in the grid (stored
// when the cell's edit ends or "post" is pressed), deleted from the navigator after a question,
// and added with "Νέος". A name under edit that cannot be stored is named: at the window's close
// (its own or the program's end's) she chooses to close without it or go back to it; when its
// edit ends otherwise, the name stays under edit as typed.

#include "kit/WidgetForm.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"

class DbTableModel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TNavigator;

class TfrmBarUsers : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBarUsers(DbConnection& db, QWidget* parent = nullptr);

  void btnNewRoomClick();
  // The navigator's delete: asks first, deletes the selected user on Yes.
  void DeleteSelected();

  QTableView* DBGrid1;
  TNavigator* DBNavigator1;  // first, prior, next, last, delete, post, cancel, refresh
  QLineEdit* edNewUser;
  QPushButton* btnNewRoom;
  DbQuery qryBarUsers;

protected:
  void FormShow() override;
  void FormClose() override;
  void done(int result) override;

private:
  void selectRow(int row);
  // Renames the user by key as typed (cut to the column). A rename in doubt before it is
  // settled first and told.
  void Rename(int userId, const QString& typed);
  DbTableModel* model_;
  // The new name while a store of it is in doubt; a cell's rename told in doubt.
  TStoreInDoubt added_;
  TStoreInDoubt renameInDoubt_;
};
