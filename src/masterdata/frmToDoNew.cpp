#include "masterdata/frmToDoNew.h"

#include "kit/WidgetControls.h"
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

void TfrmToDoNew::btOKClick() {
  int row = todoId_;
  try {
    // A new note whose store was told in doubt is that row once it is known to be there: what she
    // typed since goes into it.
    if (const int stored = inDoubt_.Row(db_, ShowMessage); todoId_ < 0 && stored) todoId_ = stored;
    SaveToDo(db_, {todoId_, dtpDateToDo->date(), edDaysBefore->value(), edToDo->text()}, &row);
  } catch (const DbError& e) {
    inDoubt_.Keep(e, row);
    throw;
  }
  accept();
}
