#include "masterdata/frmBarUsers.h"

#include "kit/WidgetDoubtWayOut.h"
#include "platform/ui/ErrorGuard.h"

#include "common/Utf8.h"
#include "data/RecordTable.h"
#include "masterdata/Notes.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTableModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetEntryFinish.h"
#include "platform/ui/Dialogs.h"
#include "kit/WidgetGridCellKept.h"
#include "kit/WidgetNavigator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int NameChars = 255;  // the column's width

// What a change of a name that could not be stored says: the name as stored and as typed.
QString NameNotStored(const DbQuery& users, int row, const QString& typed) {
  const QString name = users.value(row, users.fieldIndex(QStringLiteral("user_name"))).toString();
  return QStringLiteral("Η αλλαγή του χρήστη μπάρ «%1» σε «%2» δεν αποθηκεύτηκε").arg(name, typed);
}

// The grid's model: the name column can be edited; an edit is stored at once, and one that
// cannot be stays under edit, told.
class TBarUsersModel : public DbTableModel {
public:
  TBarUsersModel(DbQuery& q, QTableView* grid, std::function<void(int, const QString&)> rename)
      : DbTableModel(q, grid), grid_(grid), rename_(std::move(rename)) {}
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = DbTableModel::flags(index);
    if (isName(index)) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !isName(index)) return false;
    const QString typed = value.toString();
    const int id = int(query().value(index.row(), query().fieldIndex(QStringLiteral("user_id"))).toInt());
    try {
      rename_(id, typed);
    } catch (const std::exception& e) {
      KeepCellUnderEdit(grid_, index, typed,
                        DbFailureText(NameNotStored(query(), index.row(), typed) + QStringLiteral(":\n"), e));
      return false;
    }
    reload();
    return true;
  }

private:
  QTableView* grid_;
  std::function<void(int, const QString&)> rename_;
  bool isName(const QModelIndex& index) const {
    return index.isValid() && index.column() == query().fieldIndex(QStringLiteral("user_name"));
  }
};

}  // namespace

TfrmBarUsers::TfrmBarUsers(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryBarUsers(db) {
  setObjectName(QStringLiteral("frmBarUsers"));
  setWindowTitle(QStringLiteral("Ονόματα χρηστών μπάρ"));
  SetupBarUsersQuery(qryBarUsers);
  auto* layout = new QVBoxLayout(this);

  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  // The name cell is edited in place (the model lets only that column change).
  EditCellsInPlace(DBGrid1);
  model_ = new TBarUsersModel(qryBarUsers, DBGrid1, [this](int id, const QString& typed) { Rename(id, typed); });
  model_->setCaption(QStringLiteral("user_name"), QStringLiteral("Όνομα χρήστη μπάρ"));
  DBGrid1->setModel(model_);

  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  DBNavigator1->setView(DBGrid1, [this] {
    qryBarUsers.open();
    model_->reload();
  });
  QToolButton* del = DBNavigator1->addButton(QStringLiteral("Delete"), QStringLiteral("−"), QStringLiteral("Διαγραφή"));
  QToolButton* post =
      DBNavigator1->addButton(QStringLiteral("Post"), QStringLiteral("✓"), QStringLiteral("Καταχώρηση"));
  QToolButton* cancel =
      DBNavigator1->addButton(QStringLiteral("Cancel"), QStringLiteral("✗"), QStringLiteral("Ακύρωση"));
  layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
  layout->addWidget(DBGrid1, 1);

  auto* add = new QHBoxLayout();
  auto* form = new QFormLayout();
  edNewUser = MakeTextEdit(this, QStringLiteral("edNewUser"), 0, 8);
  form->addRow(QStringLiteral("Όνομα"), edNewUser);
  add->addLayout(form);
  btnNewRoom = MakeButton(this, QStringLiteral("btnNewRoom"), QStringLiteral("Νέος"));
  add->addWidget(btnNewRoom);
  layout->addLayout(add);

  auto current = [this] { return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1; };
  Connect(del, &QToolButton::clicked, this, [this] { DeleteSelected(); });
  // Post ends the cell's edit and stores it; cancel ends it and drops what was typed.
  Connect(post, &QToolButton::clicked, this, [this] { FinishCellEdit(DBGrid1); });
  // (a reset of the model closes every editor without storing it, and a click on cancel stores
  // nothing before it).
  SetDropsEntry(cancel);
  Connect(cancel, &QToolButton::clicked, this, [this, current] {
    const int row = current();
    model_->reload();
    selectRow(row);
  });
  Connect(btnNewRoom, &QPushButton::clicked, this, [this] { btnNewRoomClick(); });
  resize(360, 420);
}

void TfrmBarUsers::FormShow() {
  qryBarUsers.open();
  model_->reload();
  DBGrid1->setColumnHidden(qryBarUsers.fieldIndex(QStringLiteral("user_id")), true);
  selectRow(0);
}

void TfrmBarUsers::FormClose() { qryBarUsers.close(); }

void TfrmBarUsers::done(int result) {
  // A name still under edit is stored first, or named when it cannot be.
  const bool settled = GridCellSettledOnClose(
      DBGrid1,
      [this](const QModelIndex& index, const QString& typed) {
        Rename(qryBarUsers.value(index.row(), qryBarUsers.fieldIndex(QStringLiteral("user_id"))).toInt(), typed);
        model_->reload();
        return true;
      },
      [this](const QModelIndex& index, const QString& typed) {
        return NameNotStored(qryBarUsers, index.row(), typed);
      });
  if (!settled) return;
  // A new user in doubt is settled on the way out, as a store of it again would settle it.
  if (const auto out = DoubtWayOut(qryBarUsers.connection(), added_, result)) TFormDialog::done(*out);
}

void TfrmBarUsers::selectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  DBGrid1->setCurrentIndex(model_->index(row, qryBarUsers.fieldIndex(QStringLiteral("user_name"))));
}

void TfrmBarUsers::Rename(int userId, const QString& typed) {
  // A rename by the user's key writes the name as typed whatever a rename in doubt before it did;
  // she is told what became of that one.
  renameInDoubt_.SettleTelling(qryBarUsers.connection(), ShowMessage);
  try {
    RenameBarUser(qryBarUsers, userId, UTF8Left(typed, NameChars));
  } catch (const DbError& e) {
    renameInDoubt_.Keep(e);
    throw;
  }
}

void TfrmBarUsers::btnNewRoomClick() {
  const QString name = edNewUser->text();
  // The name stays in its box until it is stored. Once a store of it in doubt is known to be
  // there, the name in the box goes to that user and nobody is added again.
  bool added = true;
  StoreNewOnce(
      qryBarUsers, added_, QStringLiteral("bar_users"), QStringLiteral("user_id"),
      [&](int mode, int row) {
        if (!mode) added = AddBarUser(qryBarUsers, name);
        else if (name.trimmed().isEmpty()) qryBarUsers.open();  // blanks only: the name it was stored with stays
        else RenameBarUser(qryBarUsers, row, UTF8Left(name.trimmed(), NameChars));
      },
      ShowMessage);
  edNewUser->clear();
  if (!added) return;
  model_->reload();
  DBGrid1->setColumnHidden(qryBarUsers.fieldIndex(QStringLiteral("user_id")), true);
  // The new name in its sorted place.
  qryBarUsers.locate(QStringLiteral("user_name"), name.trimmed());
  selectRow(qryBarUsers.row());
}

void TfrmBarUsers::DeleteSelected() {
  const QModelIndex index = DBGrid1->currentIndex();
  if (!index.isValid()) return;
  if (!AskYesNo(QStringLiteral("Να διαγραφεί η εγγραφή;"))) return;
  const int id = int(qryBarUsers.value(index.row(), qryBarUsers.fieldIndex(QStringLiteral("user_id"))).toInt());
  DeleteBarUser(qryBarUsers, id);
  model_->reload();
  selectRow(std::min(index.row(), model_->rowCount() - 1));
}
