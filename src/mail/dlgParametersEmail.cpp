/*
 * Edits the SMTP accounts held in the shared EMailAccounts array, whose first EMailAccountCount
 * places are in use and whose place 0 is the default. CurrentAccount, counted from 1, ties the
 * boxes to one place: ShowAccount copies that place into the boxes and btnUpdateClick copies the
 * boxes back. Update, set-default and delete change the array first and then call Save, which
 * writes from the array and not from the boxes. The names in the combo are a copy of the array's,
 * so they are refilled after the array changes.
 */
#include "mail/dlgParametersEmail.h"

#include "common/Installation.h"
#include "common/MailRecords.h"
#include "data/SmtpAccounts.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetRadioGroup.h"
#include "mail/EMailAccountList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// These are places in the radio group, so they must follow the order of the captions given to
// rbgSecurity.
constexpr int SslItem = 0;
constexpr int TlsItem = 1;
}  // namespace

TdlgParametersEmail::TdlgParametersEmail(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("dlgParametersEmail"));
  setWindowTitle(QStringLiteral("Παράμετροι e-mail"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  cbxEmailName = MakeComboBox(this, QStringLiteral("cbxEmailName"));
  cbxEmailName->setEditable(true);
  // A typed name stays in the edit line only; without this, Enter would add an item that has no
  // account behind it, and the combo's index would no longer match EMailAccounts.
  cbxEmailName->setInsertPolicy(QComboBox::NoInsert);
  cbxEmailName->setMinimumWidth(260);
  form->addRow(QStringLiteral("Όνομα e-mail"), cbxEmailName);
  edUsername = MakeTextEdit(this, QStringLiteral("edUsername"), 0, 40);
  form->addRow(QStringLiteral("Όνομα χρήστη"), edUsername);
  edPassword = MakeTextEdit(this, QStringLiteral("edPassword"), 0, 20);
  edPassword->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Κωδικός χρήστη"), edPassword);
  edSMTPServer = MakeTextEdit(this, QStringLiteral("edSMTPServer"), 0, 40);
  form->addRow(QStringLiteral(" SMTP Server"), edSMTPServer);
  edSMTPPort = MakeTextEdit(this, QStringLiteral("edSMTPPort"), 0, 40);
  edSMTPPort->setAlignment(Qt::AlignCenter);
  edSMTPPort->setText(QStringLiteral("465"));
  form->addRow(QStringLiteral(" SMTP Πόρτα"), edSMTPPort);
  // Left empty, the server's certificate is checked against the system's store; a private mail
  // server with a certificate of its own names that certificate's file here.
  edCAFile = MakeTextEdit(this, QStringLiteral("edCAFile"), 0, 255);
  edCAFile->setPlaceholderText(QStringLiteral("πιστοποιητικά του συστήματος"));
  form->addRow(QStringLiteral(" Αρχείο CA"), edCAFile);
  layout->addLayout(form);

  auto* security = new QHBoxLayout();
  rbgSecurity = new TRadioGroup(QStringLiteral("Ασφάλεια"), {QStringLiteral("SSL"), QStringLiteral("TLS")}, this);
  rbgSecurity->setObjectName(QStringLiteral("rbgSecurity"));
  rbgSecurity->setItemIndex(SslItem);
  security->addWidget(rbgSecurity);
  cbDefault = MakeCheckBox(this, QStringLiteral("cbDefault"), QStringLiteral("Προκαθορισμένο"));
  cbDefault->setChecked(true);
  // The box only shows whether the account on display is the default; changing the default goes
  // through btnSetDefault.
  cbDefault->setEnabled(false);
  security->addWidget(cbDefault, 0, Qt::AlignBottom);
  layout->addLayout(security);

  auto* buttons = new QHBoxLayout();
  btnNew = AddButton(*buttons, this, QStringLiteral("btnNew"), QStringLiteral("Νέο"));
  btnUpdate = AddButton(*buttons, this, QStringLiteral("btnUpdate"), QStringLiteral("Αποθήκευση"));
  btnDelete = AddButton(*buttons, this, QStringLiteral("btnDelete"), QStringLiteral("Διαγραφή"));
  btnSetDefault = AddButton(*buttons, this, QStringLiteral("btnSetDefault"), QStringLiteral("Προκαθορισμένο"));
  layout->addLayout(buttons);

  // activated comes only from the user's choice, so the setCurrentIndex calls below do not run
  // cbxEmailNameSelect.
  Connect(cbxEmailName, &QComboBox::activated, this, [this] { cbxEmailNameSelect(); });
  for (int i = 0; i < rbgSecurity->count(); ++i)
    Connect(rbgSecurity->item(i), &QRadioButton::clicked, this, [this] { rbgSecurityClick(); });
  Connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
  Connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
  Connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  Connect(btnSetDefault, &QPushButton::clicked, this, [this] { btnSetDefaultClick(); });
}

void TdlgParametersEmail::FormShow() {
  if (EMailAccountCount > 0) {
    FillAccountNames();
    CurrentAccount = 1;
    cbxEmailName->setCurrentIndex(0);
    ShowAccount();
  } else {
    // With no account there is nothing to save into or delete; btnNewClick enables both buttons
    // again.
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
  }
}

// Item i stands for EMailAccounts[i]. Clearing also loses the current item, so callers set the
// index and the boxes afterwards.
void TdlgParametersEmail::FillAccountNames() {
  cbxEmailName->clear();
  for (int i = 0; i < EMailAccountCount; ++i) cbxEmailName->addItem(EMailAccounts[i].sender_alias);
}

// Needs CurrentAccount within 1 to EMailAccountCount, as it does no check of its own: account 3 is
// read from place 2.
void TdlgParametersEmail::ShowAccount() {
  const TEMailSettings& a = EMailAccounts[CurrentAccount - 1];
  cbxEmailName->setCurrentIndex(CurrentAccount - 1);
  cbxEmailName->setEditText(a.sender_alias);
  edUsername->setText(a.username);
  edPassword->setText(a.password);
  edSMTPServer->setText(a.smtp_server);
  edSMTPPort->setText(a.port);
  edCAFile->setText(a.ca_file);
  rbgSecurity->setItemIndex(a.ssl_tls ? SslItem : TlsItem);
}

// Empties the boxes alone; the account in EMailAccounts and the combo's list stay as they are. The
// port stays blank until one is typed or a protocol is clicked.
void TdlgParametersEmail::ClearAccountFields() {
  cbxEmailName->setEditText(QString());
  edUsername->clear();
  edPassword->clear();
  edSMTPServer->clear();
  edSMTPPort->clear();
  edCAFile->clear();
  rbgSecurity->setItemIndex(TlsItem);
}

// Back to the default account, as after every save.
void TdlgParametersEmail::ShowDefault() {
  // The list is refilled first, because the name, the order or the number of the accounts may just
  // have changed. At least one account must exist, or ShowAccount would read a place not in use.
  FillAccountNames();
  cbDefault->setChecked(true);
  CurrentAccount = 1;
  cbxEmailName->setCurrentIndex(0);
  ShowAccount();
}

void TdlgParametersEmail::Save() { WriteSmtpSettings(db_, Installation.smtpKey); }

// The combo counts from 0 and CurrentAccount from 1, so item 2 shows account 3. Showing it
// replaces whatever was typed in the boxes and not yet saved.
void TdlgParametersEmail::cbxEmailNameSelect() {
  const int item = cbxEmailName->currentIndex();
  if (item < 0 || item >= EMailAccountCount) return;
  CurrentAccount = item + 1;
  ShowAccount();
  cbDefault->setChecked(item == 0);
}

// Clicking a protocol puts its usual port in the box, 465 for SSL and 587 for TLS, over any port
// typed before; a server on another port needs the port typed after the protocol is chosen.
void TdlgParametersEmail::rbgSecurityClick() {
  edSMTPPort->setText(rbgSecurity->itemIndex() == SslItem ? QStringLiteral("465") : QStringLiteral("587"));
}

void TdlgParametersEmail::btnNewClick() {
  // The place counts from 0 and is negative when the array is full. With two accounts the new one
  // gets place 2 and CurrentAccount becomes 3.
  const int place = AddEMailAccount();
  if (place < 0) {
    ShowMessage(QStringLiteral("Υπάρχουν ήδη %1 λογαριασμοί SMTP, όσοι μπορούν να φυλαχτούν. Διαγράψτε "
                               "έναν για να προσθέσετε νέο.")
                    .arg(MaxEMailAccounts));
    return;
  }
  cbDefault->setChecked(false);
  btnUpdate->setEnabled(true);
  btnDelete->setEnabled(true);
  CurrentAccount = place + 1;
  // The list must hold the new place before it can be selected, and selecting it writes its name
  // into the edit line, so the boxes are cleared last.
  FillAccountNames();
  cbxEmailName->setCurrentIndex(place);
  ClearAccountFields();
  cbxEmailName->setFocus();
}

void TdlgParametersEmail::btnUpdateClick() {
  // After the last account is deleted CurrentAccount is 1 and the count 0, so this check also
  // covers the empty list.
  if (CurrentAccount < 1 || CurrentAccount > EMailAccountCount) return;
  TEMailSettings& a = EMailAccounts[CurrentAccount - 1];
  // currentText is the edit line's text, so a name typed over the chosen item renames the account.
  a.sender_alias = cbxEmailName->currentText().trimmed();
  a.username = edUsername->text().trimmed();
  a.password = edPassword->text().trimmed();
  a.smtp_server = edSMTPServer->text().trimmed();
  a.port = edSMTPPort->text().trimmed();
  a.ca_file = edCAFile->text().trimmed();
  a.ssl_tls = rbgSecurity->itemIndex() == SslItem;
  // The account is already updated in memory, so the list picks up the new name; the display goes
  // back to account 1 whichever account was saved.
  ShowDefault();
  Save();
}

void TdlgParametersEmail::btnSetDefaultClick() {
  // With one account, or none, account 1 is on display and there is nothing to exchange.
  if (EMailAccountCount <= 1 && CurrentAccount == 1) return;
  MakeDefaultEMailAccount(CurrentAccount - 1);
  ShowDefault();
  Save();
}

void TdlgParametersEmail::btnDeleteClick() {
  if (CurrentAccount < 1 || CurrentAccount > EMailAccountCount) return;
  DeleteEMailAccount(CurrentAccount - 1);
  // While accounts remain, the default is shown, whichever one was deleted. Otherwise the dialog
  // returns to its empty state by hand, since ShowDefault needs an account to show.
  if (EMailAccountCount > 0) {
    ShowDefault();
  } else {
    FillAccountNames();
    CurrentAccount = 1;
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
    cbDefault->setChecked(false);
    ClearAccountFields();
  }
  // Runs in both branches, so deleting the last account is written to the database too.
  Save();
}
