#include "masterdata/frmToDoNew.h"

#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmToDoNew::TfrmToDoNew(DbConnection& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmToDoNew"));
  setWindowTitle(QStringLiteral("Να κάνω..."));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  dtpDateToDo = new QDateEdit(QDate::currentDate(), this);
  dtpDateToDo->setObjectName(QStringLiteral("dtpDateToDo"));
  dtpDateToDo->setDisplayFormat(QStringLiteral("dd/MM/yy"));
  dtpDateToDo->setCalendarPopup(true);
  edDaysBefore = new QSpinBox(this);
  edDaysBefore->setObjectName(QStringLiteral("edDaysBefore"));
  edDaysBefore->setRange(0, 999);
  edToDo = new QLineEdit(this);
  edToDo->setObjectName(QStringLiteral("edToDo"));
  edToDo->setMaxLength(250);
  edToDo->setMinimumWidth(420);
  form->addRow(QStringLiteral("Υπεθύμηνση"), dtpDateToDo);
  form->addRow(QStringLiteral("Ημέρες πρίν"), edDaysBefore);
  form->addRow(QStringLiteral("Υποχρέωση"), edToDo);
  layout->addLayout(form);
  btOK = new QPushButton(QStringLiteral("ΟΚ"), this);
  btOK->setObjectName(QStringLiteral("btOK"));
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
  SaveToDo(db_, {todoId_, dtpDateToDo->date(), edDaysBefore->value(), edToDo->text()});
  accept();
}
