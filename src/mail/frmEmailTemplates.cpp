/*
 * Edits one email_templates record through a name box and a memo: ShowRecord fills both,
 * ReadFields collects both, and Refusal objects only to a missing name.
 */
#include "mail/frmEmailTemplates.h"

#include "kit/WidgetControls.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmEmailTemplates::TfrmEmailTemplates(DbConnection& db, QWidget* parent)
    : TRowForm(db, EMailTemplateTable(), QStringLiteral("SELECT * FROM email_templates"), parent) {
  setObjectName(QStringLiteral("frmEmailTemplates"));
  setWindowTitle(QStringLiteral("Πρότυπα email"));
  auto* form = new QFormLayout();
  DBEdit1 = MakeTextEdit(this, QStringLiteral("DBEdit1"), EMailTemplateTable(), QStringLiteral("header"));
  form->addRow(QStringLiteral("Πρότυπο"), DBEdit1);
  DBMemo1 = MakeMemo(this, QStringLiteral("DBMemo1"), false, false);
  // Wrapping is for display only: toPlainText adds no line break where a long line wraps.
  DBMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  form->addRow(QStringLiteral("Επικεφαλίδα"), DBMemo1);
  Fields->addLayout(form);
  resize(620, 460);
}

void TfrmEmailTemplates::ShowRecord(const TEMailTemplate& r) {
  DBEdit1->setText(r.header);
  DBMemo1->setPlainText(r.body);
}

TEMailTemplate TfrmEmailTemplates::ReadFields(const TEMailTemplate& base) const {
  TEMailTemplate r = base;
  r.header = DBEdit1->text().trimmed();
  // Unlike the name, the text is not trimmed, so its leading blanks and empty lines are kept.
  r.body = DBMemo1->toPlainText();
  return r;
}

void TfrmEmailTemplates::SetFieldsEditable(bool editable) {
  DBEdit1->setReadOnly(!editable);
  DBMemo1->setReadOnly(!editable);
}

QString TfrmEmailTemplates::Refusal(const TEMailTemplate& r) const {
  // An empty body passes; only the name is required.
  return r.header.isEmpty() ? QStringLiteral("Γράψτε το όνομα του προτύπου.") : QString();
}
