/*
 * Collects a new contact's name, address and note and passes them to the caller's Store callback.
 * The caller sets Book, Store and, if wanted, WayOut before showing the dialog; OK goes through
 * btOKClick, Store and accept, and accept ends in done, where WayOut has the last word.
 */
#include "mail/dlgNewContact.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgNewContact::TdlgNewContact(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgNewContact"));
  setWindowTitle(QStringLiteral("Νέα επαφή"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  // The three boxes name their column in EMailContactTable, so their limits follow the table and
  // are not repeated here.
  edName = MakeTextEdit(this, QStringLiteral("edName"), EMailContactTable(), QStringLiteral("name"));
  edName->setMinimumWidth(320);
  form->addRow(QStringLiteral("Όνομα"), edName);
  edEmail = MakeTextEdit(this, QStringLiteral("edEmail"), EMailContactTable(), QStringLiteral("email"));
  form->addRow(QStringLiteral("email"), edEmail);
  edNote = MakeTextEdit(this, QStringLiteral("edNote"), EMailContactTable(), QStringLiteral("note"));
  form->addRow(QStringLiteral("Σημείωση"), edNote);
  lbCatalog = MakeLabel(this, QStringLiteral("lbCatalog"), QString(), true);
  form->addRow(QStringLiteral("Κατάλογος : "), lbCatalog);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btOK = AddButton(*buttons, this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  layout->addLayout(buttons);
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// value() gives an empty caption, not a crash, for a Book outside the list.
void TdlgNewContact::FormShow() { lbCatalog->setText(AddressBookNames().value(Book)); }

void TdlgNewContact::GetData(QString& name, QString& email, QString& note) const {
  name = edName->text().trimmed();
  email = edEmail->text().trimmed();
  note = edNote->text().trimmed();
}

void TdlgNewContact::btOKClick() {
  TEMailContact c;
  c.book = Book;
  GetData(c.name, c.email, c.note);
  // A refused contact leaves the dialog open with the focus on the address; with no Store set, OK
  // simply closes.
  if (Store && !Store(c)) {
    edEmail->setFocus();
    return;
  }
  accept();
}

void TdlgNewContact::done(int result) {
  // Closing is skipped when WayOut returns no value; otherwise the result it returns replaces the
  // one asked for.
  const std::optional<int> out = WayOut ? WayOut(result) : std::optional<int>(result);
  if (out) TFormDialog::done(*out);
}
