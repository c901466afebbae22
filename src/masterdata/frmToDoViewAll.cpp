/*
 * Lists the to-do notes in a grid and runs the menu's actions on them. qryToDo feeds model_, which
 * the grid shows, so a grid row number is also the row to seek in the query. Change and delete
 * work on the selected row, and the actions that alter notes end in Refresh, which brings the grid
 * up to date.
 */
#include "masterdata/frmToDoViewAll.h"

#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include "masterdata/frmToDoNew.h"
#include "masterdata/frmToDoToday.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

TfrmToDoViewAll::TfrmToDoViewAll(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryToDo(db, ToDoListSql), db_(db) {
  setObjectName(QStringLiteral("frmToDoViewAll"));
  setWindowTitle(QStringLiteral("Υποχρεώσεις"));
  resize(760, 480);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  // Makes one menu entry and ties it to a member function. The handler is captured by value,
  // because the parameter is gone by the time the entry is clicked.
  auto addItem = [&](const char* name, const QString& caption, void (TfrmToDoViewAll::*handler)()) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    Connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  mnToDoToday = addItem("mnToDoToday", QStringLiteral("Σήμερα"), &TfrmToDoViewAll::mnToDoTodayClick);
  mnToDoTommorow = addItem("mnToDoTommorow", QStringLiteral("Αύριο"), &TfrmToDoViewAll::mnToDoTommorowClick);
  // A disabled entry serves as the divider between the reminders and the editing actions.
  bar->addAction(QStringLiteral("|"))->setEnabled(false);
  mnToDoNew = addItem("mnToDoNew", QStringLiteral("Νέα"), &TfrmToDoViewAll::mnToDoNewClick);
  mnToDoModify = addItem("mnToDoModify", QStringLiteral("Αλλαγή"), &TfrmToDoViewAll::mnToDoModifyClick);
  mnToDoDelete = addItem("mnToDoDelete", QStringLiteral("Διαγραφή"), &TfrmToDoViewAll::mnToDoDeleteClick);
  mnToDoDeleteOld =
      addItem("mnToDoDeleteOld", QStringLiteral("Διαγραφή παλιών"), &TfrmToDoViewAll::mnToDoDeleteOldClick);
  layout->setMenuBar(bar);

  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  model_ = new DbTableModel(qryToDo, this);
  model_->setCaption(QStringLiteral("date_todo"), QStringLiteral("Ημερομηνία"));
  model_->setCaption(QStringLiteral("days_before"), QStringLiteral("Μέρες πρίν"));
  model_->setCaption(QStringLiteral("note"), QStringLiteral("Να κάνω..."));
  model_->setDateFormat(QStringLiteral("dd/MM/yy"));
  DBGrid1->setModel(model_);
  layout->addWidget(DBGrid1);
}

void TfrmToDoViewAll::FormShow() { Refresh(); }

// The model reloads only after the query is open, and the selection goes to the first note, not
// back to the one just changed. An empty list gets no selection.
void TfrmToDoViewAll::Refresh() {
  qryToDo.open();
  model_->reload();
  // The id is hidden from the user but stays in the query, where change and delete read it.
  DBGrid1->setColumnHidden(qryToDo.fieldIndex(QStringLiteral("todo_id")), true);
  if (qryToDo.recordCount() > 0) DBGrid1->selectRow(0);
}

// Leaves row unset when it returns false, so a caller must test the result before using row.
bool TfrmToDoViewAll::selectedRow(int& row) const {
  const QModelIndex i = DBGrid1->currentIndex();
  if (!i.isValid()) return false;
  row = i.row();
  return true;
}

void TfrmToDoViewAll::mnToDoTodayClick() { ShowToDoReminders(db_, true, this); }
void TfrmToDoViewAll::mnToDoTommorowClick() { ShowToDoReminders(db_, false, this); }

// Without SetData the window keeps its id of -1 and so inserts. The result of ShowModal is not
// looked at: the list is refreshed after a cancel too.
void TfrmToDoViewAll::mnToDoNewClick() {
  TfrmToDoNew w(db_, this);
  ShowModal(w);
  Refresh();
}

void TfrmToDoViewAll::mnToDoModifyClick() {
  int row;
  if (!selectedRow(row)) return;
  // The as... calls below read the row the query stands on, so the seek must come first.
  qryToDo.seek(row);
  TfrmToDoNew w(db_, this);
  w.SetData(int(qryToDo.asInt("todo_id")), qryToDo.asDate("date_todo"), int(qryToDo.asInt("days_before")),
            qryToDo.asText("note"));
  ShowModal(w);
  Refresh();
}

void TfrmToDoViewAll::mnToDoDeleteClick() {
  int row;
  if (!selectedRow(row)) return;
  qryToDo.seek(row);
  // Any answer but Yes leaves the note and the list as they are.
  if (Dialogs().question(QStringLiteral("Διαγραφή καταχώρησης;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Να κάνω...")) != TMsgButton::Yes)
    return;
  DeleteToDo(db_, int(qryToDo.asInt("todo_id")));
  Refresh();
}

void TfrmToDoViewAll::mnToDoDeleteOldClick() {
  if (Dialogs().question(QStringLiteral("θέλετε να τις διαγράψετε;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή παλαιών υπεθυνμήσεων")) != TMsgButton::Yes)
    return;
  // Needs no selection: the date alone tells DeleteOldToDos which notes to take.
  DeleteOldToDos(db_, Today());
  Refresh();
}
