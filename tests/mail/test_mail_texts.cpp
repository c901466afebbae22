// The stored subjects and templates, edited record by record through the navigator under the
// row's lock: only what changed is written, a row held by another workstation is refused with
// a message naming the holder, a refused or failed post keeps what was typed.
#include "common/UserSettings.h"
#include "data/Locks.h"
#include "mail/frmEmailSubjects.h"
#include "mail/frmEmailTemplates.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

class MailTexts : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    savedUser_ = CurrentUserName;
    CurrentUserName = "Ελένη";
  }
  void TearDown() override {
    CurrentUserName = savedUser_;
    DbTest::TearDown();
  }
  QStringList templates() { return QueryRows(*db, "SELECT header, body FROM email_templates ORDER BY template_id"); }
  // Once the desk's program ran on: a closed window's release is its keeper's.
  QStringList locks() {
    EXPECT_TRUE(KeeperSettled(*db));
    return QueryRows(*db, "SELECT user_name, table_name FROM lock_status");
  }
  ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
  QString savedUser_;
};

TEST_F(MailTexts, InsertThenEditWritesOnlyWhatChanged) {
  TfrmEmailTemplates w(*db);
  w.show();
  EXPECT_FALSE(w.btEdit->isEnabled());  // nothing to edit yet
  w.btInsert->click();
  EXPECT_FALSE(w.DBEdit1->isReadOnly());
  EXPECT_FALSE(w.DBNavigator1->button(TNavigator::Next)->isEnabled());
  w.DBEdit1->setText("  Καλωσόρισμα ");
  w.DBMemo1->setPlainText("Αγαπητέ επισκέπτη,\nσας περιμένουμε.");
  w.btPost->click();
  EXPECT_EQ(templates(), QStringList({"Καλωσόρισμα|Αγαπητέ επισκέπτη,\nσας περιμένουμε."}));
  EXPECT_TRUE(w.DBEdit1->isReadOnly());

  w.btEdit->click();
  EXPECT_EQ(locks(), QStringList({"Ελένη|email_templates"}));
  // Another workstation changes the text meanwhile; this one changes only the name.
  exec("UPDATE email_templates SET body = 'από άλλο σταθμό'");
  w.DBEdit1->setText("Υποδοχή");
  w.btPost->click();
  EXPECT_EQ(templates(), QStringList({"Υποδοχή|από άλλο σταθμό"}));
  EXPECT_EQ(w.DBMemo1->toPlainText(), "από άλλο σταθμό");
  EXPECT_EQ(locks(), QStringList());
  EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(MailTexts, ARowHeldByAnotherWorkstationIsNeitherEditedNorDeleted) {
  exec("INSERT INTO email_subjects ( subject ) VALUES ( 'Επιβεβαίωση κράτησης' )");
  exec(
      "INSERT INTO lock_status ( user_name, table_name, record_id, room_number ) "
      "SELECT 'Νίκος', 'email_subjects', subject_id, '' FROM email_subjects");
  TfrmEmailSubjects w(*db);
  w.show();
  EXPECT_EQ(w.DBEdit1->text(), "Επιβεβαίωση κράτησης");
  w.btEdit->click();
  EXPECT_EQ(dialogs().messages, QStringList({"Αυτή η εγγραφή είναι υπό επεξεργασία από τον χρήστη Νίκος."}));
  EXPECT_TRUE(w.DBEdit1->isReadOnly());
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.btDelete->click();
  EXPECT_EQ(dialogs().messages.last(), "Αυτή η εγγραφή είναι υπό επεξεργασία από τον χρήστη Νίκος.");
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"Επιβεβαίωση κράτησης"}));
}

TEST_F(MailTexts, AnEmptySubjectIsRefusedAndWhatWasTypedStays) {
  TfrmEmailSubjects w(*db);
  w.show();
  w.btInsert->click();
  w.DBEdit1->setText("   ");
  w.btPost->click();
  EXPECT_EQ(dialogs().messages, QStringList({"Γράψτε το θέμα."}));
  EXPECT_EQ(w.Rows.state(), TRowEditor<TEMailSubject>::Inserting);
  EXPECT_EQ(w.DBEdit1->text(), "   ");
  w.DBEdit1->setText("Προσφορά");
  w.btPost->click();
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"Προσφορά"}));
}

TEST_F(MailTexts, ARowDeletedMeanwhileIsReportedNotWrittenAgain) {
  exec("INSERT INTO email_subjects ( subject ) VALUES ( 'α' ), ( 'β' )");
  TfrmEmailSubjects w(*db);
  w.show();
  w.btEdit->click();
  exec("DELETE FROM email_subjects WHERE subject = 'α'");
  w.DBEdit1->setText("γ");
  w.btPost->click();
  EXPECT_EQ(dialogs().messages, QStringList({MsgRowGone}));
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"β"}));
  EXPECT_EQ(w.DBEdit1->text(), "β");
  EXPECT_EQ(locks(), QStringList());
}

TEST_F(MailTexts, AnEditWhoseLockIsNoLongerTheDesksWritesNothing) {
  exec("INSERT INTO email_subjects ( subject ) VALUES ( 'α' )");
  TfrmEmailSubjects w(*db);
  w.show();
  w.btEdit->click();
  // The desk's row went while its session looked ended (a desk of its user name started), and
  // another desk took the row.
  exec("DELETE FROM lock_status");
  DbConnection other("other_" + database_->name());
  other.open(settings());
  const int id = QueryRows(*db, "SELECT subject_id FROM email_subjects").value(0).toInt();
  ASSERT_TRUE(TRecordLocks(other, "Νίκος").LockRecord("email_subjects", id, ""));
  w.DBEdit1->setText("γ");
  w.btPost->click();
  ASSERT_FALSE(dialogs().messages.isEmpty());
  EXPECT_TRUE(dialogs().messages.last().endsWith(
      "Η εγγραφή ανοίχτηκε και ίσως άλλαξε σε άλλον σταθμό εργασίας όσο ήταν ανοιχτή εδώ, γιατί το κλείδωμά της "
      "χάθηκε με τη σύνδεση. Ανοίξτε την ξανά για να κάνετε την αλλαγή."))
      << dialogs().messages.last().toStdString();
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"α"}));
  w.btCancel->click();
  // The other desk's lock outlived this desk's release.
  EXPECT_EQ(locks(), QStringList({"Νίκος|email_subjects"}));
}

TEST_F(MailTexts, ClosingWithAChangeAsksAndReleasesTheLock) {
  exec("INSERT INTO email_subjects ( subject ) VALUES ( 'α' ), ( 'β' )");
  TfrmEmailSubjects w(*db);
  w.show();
  w.DBNavigator1->button(TNavigator::Last)->click();
  EXPECT_EQ(w.DBEdit1->text(), "β");
  w.btEdit->click();
  w.DBEdit1->setText("β2");
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.close();
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects ORDER BY subject_id"), QStringList({"α", "β2"}));
  EXPECT_EQ(locks(), QStringList());
  // Deleting asks; the navigator then stands on the row before.
  w.show();
  w.DBNavigator1->button(TNavigator::Last)->click();
  w.btDelete->click();  // answered No
  EXPECT_EQ(QueryRows(*db, "SELECT COUNT(*) FROM email_subjects"), QStringList({"2"}));
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.btDelete->click();
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"α"}));
  EXPECT_EQ(w.DBEdit1->text(), "α");
}

}  // namespace
