#include "masterdata/frmBarUsers.h"

#include "platform/ui/ErrorGuard.h"

#include "common/Utf8.h"
#include "masterdata/Notes.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int NameChars = 255;  // the column's width

// The grid's model: the name column can be edited; an edit is stored at once.
class TBarUsersModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = DbTableModel::flags(index);
    if (isName(index)) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !isName(index)) return false;
    const QString name = UTF8Left(value.toString(), NameChars);
    const int id = int(query().value(index.row(), query().fieldIndex(QStringLiteral("user_id"))).toInt());
    try {
      RenameBarUser(query(), id, name);
    } catch (const std::exception& e) {
      ShowMessage(QString::fromUtf8(e.what()));
      query().open();
    }
    reload();
    return true;
  }

private:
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

  DBNavigator1 = new QWidget(this);
  DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
  auto* nav = new QHBoxLayout(DBNavigator1);
  nav->setContentsMargins(0, 0, 0, 0);
  auto navButton = [&](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(DBNavigator1);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    nav->addWidget(b);
    return b;
  };
  QToolButton* first = navButton("navFirst", QStringLiteral("|<"), QStringLiteral("Πρώτη"));
  QToolButton* prior = navButton("navPrior", QStringLiteral("<"), QStringLiteral("Προηγούμενη"));
  QToolButton* next = navButton("navNext", QStringLiteral(">"), QStringLiteral("Επόμενη"));
  QToolButton* last = navButton("navLast", QStringLiteral(">|"), QStringLiteral("Τελευταία"));
  QToolButton* del = navButton("navDelete", QStringLiteral("−"), QStringLiteral("Διαγραφή"));
  QToolButton* post = navButton("navPost", QStringLiteral("✓"), QStringLiteral("Καταχώρηση"));
  QToolButton* cancel = navButton("navCancel", QStringLiteral("✗"), QStringLiteral("Ακύρωση"));
  QToolButton* refresh = navButton("navRefresh", QStringLiteral("↻"), QStringLiteral("Ανανέωση"));
  nav->addStretch();
  layout->addWidget(DBNavigator1);

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  model_ = new TBarUsersModel(qryBarUsers, DBGrid1);
  model_->setCaption(QStringLiteral("user_name"), QStringLiteral("Όνομα χρήστη μπάρ"));
  DBGrid1->setModel(model_);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(DBGrid1, 1);

  auto* add = new QHBoxLayout();
  auto* form = new QFormLayout();
  edNewUser = new QLineEdit(this);
  edNewUser->setObjectName(QStringLiteral("edNewUser"));
  edNewUser->setMaxLength(8);
  form->addRow(QStringLiteral("Όνομα"), edNewUser);
  add->addLayout(form);
  btnNewRoom = new QPushButton(QStringLiteral("Νέος"), this);
  btnNewRoom->setObjectName(QStringLiteral("btnNewRoom"));
  add->addWidget(btnNewRoom);
  layout->addLayout(add);

  auto current = [this] { return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1; };
  Connect(first, &QToolButton::clicked, this, [this] { selectRow(0); });
  Connect(prior, &QToolButton::clicked, this, [this, current] { selectRow(std::max(0, current() - 1)); });
  Connect(next, &QToolButton::clicked, this, [this, current] { selectRow(current() + 1); });
  Connect(last, &QToolButton::clicked, this, [this] { selectRow(model_->rowCount() - 1); });
  Connect(del, &QToolButton::clicked, this, [this] { DeleteSelected(); });
  // Post ends the cell's edit and stores it; cancel ends it and drops what was typed.
  Connect(post, &QToolButton::clicked, this, [this] { DBGrid1->setFocus(); });
  // (a reset of the model closes every editor without storing it).
  Connect(cancel, &QToolButton::clicked, this, [this, current] {
    const int row = current();
    model_->reload();
    selectRow(row);
  });
  Connect(refresh, &QToolButton::clicked, this, [this] {
    qryBarUsers.open();
    model_->reload();
  });
  Connect(btnNewRoom, &QPushButton::clicked, this, [this] { btnNewRoomClick(); });
  resize(360, 420);
}

void TfrmBarUsers::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TfrmBarUsers::FormShow() {
  qryBarUsers.open();
  model_->reload();
  DBGrid1->setColumnHidden(qryBarUsers.fieldIndex(QStringLiteral("user_id")), true);
  selectRow(0);
}

void TfrmBarUsers::FormClose() { qryBarUsers.close(); }

void TfrmBarUsers::selectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  DBGrid1->setCurrentIndex(model_->index(row, qryBarUsers.fieldIndex(QStringLiteral("user_name"))));
}

void TfrmBarUsers::btnNewRoomClick() {
  const QString name = edNewUser->text();
  edNewUser->clear();
  if (!AddBarUser(qryBarUsers, name)) return;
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
