#include "masterdata/frmToDoNew.h"

#include "data/RecordTable.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmToDoNew::TfrmToDoNew(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmToDoNew"));
  setWindowTitle(QStringLiteral("Να κάνω..."));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  dtpDateToDo = MakeDateEdit(this, QStringLiteral("dtpDateToDo"));
  dtpDateToDo->setDate(Today());
  edDaysBefore = MakeSpinEdit(this, QStringLiteral("edDaysBefore"), 0, 999);
  edToDo = MakeTextEdit(this, QStringLiteral("edToDo"), 0, 250);
  edToDo->setMinimumWidth(420);
  form->addRow(QStringLiteral("Υπεθύμηνση"), dtpDateToDo);
  form->addRow(QStringLiteral("Ημέρες πρίν"), edDaysBefore);
  form->addRow(QStringLiteral("Υποχρέωση"), edToDo);
  layout->addLayout(form);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("ΟΚ"));
  btOK->setDefault(true);
  layout->addWidget(btOK, 0, Qt::AlignRight);
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

void TfrmToDoNew::SetData(int todoId, const QDate& dateTodo, int daysBefore, const QString& note) {
  todoId_ = todoId;
  dtpDateToDo->setDate(dateTodo);
  edDaysBefore->setValue(daysBefore);
  edToDo->setText(note);
}

// An exception from SaveToDo on a change skips accept(), so the window stays open with the typed
// values.
void TfrmToDoNew::btOKClick() {
  const TToDo note{todoId_, dtpDateToDo->date(), edDaysBefore->value(), edToDo->text()};
  // A change of a note asked again writes the same values; a new note whose store was told in
  // doubt is that row once it is known to be there: what she typed since goes into it.
  if (todoId_ >= 0) SaveToDo(db_, note);
  else
    inDoubt_.StoreOnce(
        db_, RowLook(QStringLiteral("todo"), QStringLiteral("todo_id")),
        [&](const QVariant& row) {
          SaveToDo(db_, {row.toInt(), note.dateTodo, note.daysBefore, note.note});
          return RowThere(db_, QStringLiteral("todo"), QStringLiteral("todo_id"), row);
        },
        [&](QVariant& made) {
          int row = 0;
          try {
            // SaveToDo hands back the new row's id through its third argument. If it then throws,
            // that id, or 0 if none was set, goes to StoreOnce in made before the error travels
            // on.
            SaveToDo(db_, note, &row);
          } catch (const DbError&) {
            made = row;
            throw;
          }
        },
        ShowMessage);
  accept();
}

// An empty answer from DoubtWayOut keeps the window open. Otherwise the window closes with the
// result it gives, which may differ from the one asked for.
void TfrmToDoNew::done(int result) {
  if (const auto out = DoubtWayOut(db_, inDoubt_, result)) TFormDialog::done(*out);
}
