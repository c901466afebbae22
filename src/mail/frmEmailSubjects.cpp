/*
 * Moves one email_subjects record between the row form's hooks and a single text box: ShowRecord
 * fills it, ReadFields takes it back and Refusal rejects an empty subject.
 */
#include "mail/frmEmailSubjects.h"

#include "kit/WidgetControls.h"

#include <QFormLayout>
#include <QLineEdit>

TfrmEmailSubjects::TfrmEmailSubjects(DbConnection& db, QWidget* parent)
    : TRowForm(db, EMailSubjectTable(), QStringLiteral("SELECT * FROM email_subjects"), parent) {
  setObjectName(QStringLiteral("frmEmailSubjects"));
  setWindowTitle(QStringLiteral("Θέματα email"));
  auto* form = new QFormLayout();
  DBEdit1 = MakeTextEdit(this, QStringLiteral("DBEdit1"), EMailSubjectTable(), QStringLiteral("subject"));
  DBEdit1->setMinimumWidth(420);
  form->addRow(QStringLiteral("Θέμα"), DBEdit1);
  Fields->addLayout(form);
  Fields->addStretch(1);
}

void TfrmEmailSubjects::ShowRecord(const TEMailSubject& r) { DBEdit1->setText(r.subject); }

TEMailSubject TfrmEmailSubjects::ReadFields(const TEMailSubject& base) const {
  // Starting from base keeps the values of fields that have no control here.
  TEMailSubject r = base;
  r.subject = DBEdit1->text().trimmed();
  return r;
}

void TfrmEmailSubjects::SetFieldsEditable(bool editable) { DBEdit1->setReadOnly(!editable); }

QString TfrmEmailSubjects::Refusal(const TEMailSubject& r) const {
  // ReadFields has trimmed the text, so a subject of blanks only is refused too.
  return r.subject.isEmpty() ? QStringLiteral("Γράψτε το θέμα.") : QString();
}
