// The SMTP accounts dialog: adding, storing, making the default and deleting, each save
// rewriting the whole table in the accounts' order with enciphered passwords.
#include "common/Installation.h"
#include "common/MailRecords.h"
#include "data/SmtpAccounts.h"
#include "kit/WidgetRadioGroup.h"
#include "mail/dlgParametersEmail.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Runs each dialog test against a database with a cipher key of its own and no accounts in memory.
// Installation.smtpKey, EMailAccounts and EMailAccountCount are globals that the dialog works on
// too, so they are set before a test builds its dialog and put back afterwards, or one test's
// accounts would show up in the next. The helpers work the dialog through its widgets, and
// stored() reads the table back, so a test can compare what is shown with what was saved.
class SmtpAccountsDialog : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    savedKey_ = Installation.smtpKey;
    Installation.smtpKey = "κλειδί της εγκατάστασης";
    EMailAccountCount = 0;
    EMailAccounts = {};
  }
  void TearDown() override {
    Installation.smtpKey = savedKey_;
    EMailAccountCount = 0;
    EMailAccounts = {};
    DbTest::TearDown();
  }
  // Types an account into the boxes.
  static void Type(TdlgParametersEmail& d, const QString& alias, const QString& user, const QString& password) {
    d.cbxEmailName->setEditText(alias);
    d.edUsername->setText(user);
    d.edPassword->setText(password);
    d.edSMTPServer->setText("smtp.example.com");
  }
  static void Add(TdlgParametersEmail& d, const QString& alias) {
    d.btnNew->click();
    Type(d, alias, alias + "@example.com", "pw-" + alias);
    d.btnUpdate->click();
  }
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted here by
  // hand. The item counts from 0 while CurrentAccount counts from 1: Select(d, 1) picks the second
  // account.
  static void Select(TdlgParametersEmail& d, int item) {
    d.cbxEmailName->setCurrentIndex(item);
    emit d.cbxEmailName->activated(item);
  }
  // The stored rows: alias|username|port|ssl_tls, in table order.
  QStringList stored() { return QueryRows(*db, "SELECT sender_alias, username, port, ssl_tls FROM email_smtp"); }
  QByteArray savedKey_;
};

TEST_F(SmtpAccountsDialog, NewAccountLeftOnTlsIsStoredWithoutSslAndGoesBackToTheDefault) {
  TdlgParametersEmail d(*db);
  d.show();
  EXPECT_FALSE(d.btnUpdate->isEnabled());
  EXPECT_FALSE(d.btnDelete->isEnabled());
  EXPECT_EQ(d.edSMTPPort->text(), "465");
  Add(d, "Κεντρικό");
  d.btnNew->click();
  EXPECT_FALSE(d.cbDefault->isChecked());
  EXPECT_EQ(d.rbgSecurity->itemIndex(), 1);  // the boxes offer TLS
  Type(d, "  Κρατήσεις  ", "book@example.com", "μυστικό");
  d.edSMTPPort->setText("2525");
  // TLS is already selected here, so this click changes no selection and must still replace 2525
  // with 587. A handler answering only a change of selection would leave the typed port.
  d.rbgSecurity->item(1)->click();
  EXPECT_EQ(d.edSMTPPort->text(), "587");  // the typed port gives way
  d.btnUpdate->click();
  // Add types no port and the first row keeps an empty one, while the click on TLS gave the second
  // its 587. The alias typed with blanks around it is stored without them.
  EXPECT_EQ(stored(), QStringList({"Κεντρικό|Κεντρικό@example.com||0", "Κρατήσεις|book@example.com|587|0"}));
  // After saving account 2 the dialog shows account 1, the default.
  EXPECT_EQ(d.CurrentAccount, 1);
  EXPECT_EQ(d.cbxEmailName->currentText(), "Κεντρικό");
  EXPECT_TRUE(d.cbDefault->isChecked());
  Select(d, 1);
  EXPECT_FALSE(d.cbDefault->isChecked());
  EXPECT_EQ(d.edUsername->text(), "book@example.com");
  d.rbgSecurity->item(0)->click();
  EXPECT_EQ(d.edSMTPPort->text(), "465");
}

// A private mail server's certificate file is kept with its account and survives a later edit
// of another field; a new account starts without one.
TEST_F(SmtpAccountsDialog, TheAccountsCaFileIsStoredAndShownAgain) {
  TdlgParametersEmail d(*db);
  d.show();
  Add(d, "Κεντρικό");
  d.edCAFile->setText("  /etc/lumarin/mail-ca.pem ");
  d.btnUpdate->click();
  EXPECT_EQ(QueryRows(*db, "SELECT ca_file FROM email_smtp"), QStringList({"/etc/lumarin/mail-ca.pem"}));
  // Only the server changes before this second save. Since a save writes the rows anew, a path
  // that did not travel with the account would be lost here.
  d.edSMTPServer->setText("mail.example.com");
  d.btnUpdate->click();
  EXPECT_EQ(QueryRows(*db, "SELECT ca_file FROM email_smtp"), QStringList({"/etc/lumarin/mail-ca.pem"}));
  EXPECT_EQ(d.edCAFile->text(), "/etc/lumarin/mail-ca.pem");
  d.btnNew->click();
  EXPECT_EQ(d.edCAFile->text(), "");
}

TEST_F(SmtpAccountsDialog, DefaultSwapsWithTheFirstAndDeletingMovesTheRestUp) {
  TdlgParametersEmail d(*db);
  d.show();
  for (const char* alias : {"α", "β", "γ"}) Add(d, alias);
  Select(d, 2);
  d.btnSetDefault->click();
  // The third account trades places with the first, so α, β, γ becomes γ, β, α. Moving γ to the
  // front and shifting the others would give γ, α, β and fail.
  EXPECT_EQ(stored(), QStringList({"γ|γ@example.com||0", "β|β@example.com||0", "α|α@example.com||0"}));
  EXPECT_TRUE(d.cbDefault->isChecked());
  EXPECT_EQ(d.cbxEmailName->currentText(), "γ");

  Select(d, 1);
  d.btnDelete->click();
  EXPECT_EQ(stored(), QStringList({"γ|γ@example.com||0", "α|α@example.com||0"}));
  EXPECT_EQ(d.CurrentAccount, 1);
  EXPECT_EQ(d.edUsername->text(), "γ@example.com");

  // Account 1 is shown again after a deletion, so two clicks without a selection between them
  // remove γ and then α, leaving the empty state checked below.
  d.btnDelete->click();
  d.btnDelete->click();
  EXPECT_EQ(stored(), QStringList());
  EXPECT_EQ(EMailAccountCount, 0);
  EXPECT_FALSE(d.btnUpdate->isEnabled());
  EXPECT_FALSE(d.btnDelete->isEnabled());
  EXPECT_FALSE(d.cbDefault->isChecked());
  EXPECT_EQ(d.edUsername->text(), "");
}

TEST_F(SmtpAccountsDialog, PasswordsAreStoredEncipheredAndShownHidden) {
  TdlgParametersEmail d(*db);
  d.show();
  Add(d, "Κεντρικό");
  EXPECT_EQ(d.edPassword->echoMode(), QLineEdit::Password);
  const QStringList raw = QueryRows(*db, "SELECT password FROM email_smtp");
  ASSERT_EQ(raw.size(), 1);
  EXPECT_TRUE(raw[0].startsWith("{BF}"));
  EXPECT_FALSE(raw[0].contains("pw-"));
  // With the count at zero, the 1 expected below can only come from ReadSmtpSettings finding the
  // row in the table.
  EMailAccountCount = 0;
  DbQuery q(*db);
  ReadSmtpSettings(q, Installation.smtpKey);
  ASSERT_EQ(EMailAccountCount, 1);
  EXPECT_EQ(EMailAccounts[0].password, "pw-Κεντρικό");
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(SmtpAccountsDialog, NoMoreThanTheAccountsTheTableKeeps) {
  TdlgParametersEmail d(*db);
  d.show();
  for (int i = 0; i < MaxEMailAccounts; ++i) Add(d, QString("λ%1").arg(i));
  // The loop has filled the table, so the refusal comes at New, before anything is typed. The 20
  // is written out in the two checks below, which must follow if MaxEMailAccounts changes.
  d.btnNew->click();
  EXPECT_EQ(EMailAccountCount, MaxEMailAccounts);
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("20"));
  EXPECT_EQ(QueryRows(*db, "SELECT COUNT(*) FROM email_smtp"), QStringList({"20"}));
}

// A save that cannot be stored leaves the accounts that were in the table.
TEST_F(SmtpAccountsDialog, AFailedSaveKeepsTheStoredAccounts) {
  TdlgParametersEmail d(*db);
  d.show();
  Add(d, "α");
  Add(d, "β");
  // Deleting β still means writing α again with its password enciphered, which fails without a
  // key. Both rows must then survive, β included. TearDown puts the real key back.
  Installation.smtpKey.clear();  // a password cannot be enciphered now
  Select(d, 1);
  d.btnDelete->click();
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("κλειδί"));
  EXPECT_EQ(stored(), QStringList({"α|α@example.com||0", "β|β@example.com||0"}));
}

}  // namespace
