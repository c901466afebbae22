// The user settings dialog: it writes back what it shows, hands the lock rows to a renamed user,
// leaves an uninstalled printer unchosen, and never lets the user name go empty.
#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/Startup.h"
#include "masterdata/SettingsDialogs.h"
#include "masterdata/dlgParametersUser.h"
#include "platform/db/DbQuery.h"
#include "platform/print/PrintFrame.h"
#include "support/TypeKeys.h"
#include "support/EndedLocks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"
#include "support/WorkingFolder.h"
#include "kit/WidgetLookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

class UserSettingsDialog : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ScriptedDialogs::instance().reset();
    file = dir.filePath("User.ini");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[Printers]\r\nPrinter=Gone Laser\r\nPrinterPDF=PDF\r\n"
        "[Email]\r\nClient=/usr/bin/thunderbird\r\n"
        "[Plan]\r\nScroll=Rooms\r\n"
        "[Backup]\r\nBackupFolder1=/srv/backup\r\nBackupDepth=3\r\n"
        "[Login]\r\nUserName=User\r\n");
    f.close();
    ForgetReadUserSettings();
    ASSERT_TRUE(ReadUserSettings(file));
    // This desk's own locks, and another user's.
    ASSERT_TRUE(TRecordLocks(*db, "User").LockRecord("bookings", 5, ""));
    ASSERT_TRUE(TRecordLocks(*db, "User").LockRecord("rooms", -1, "101"));
    exec("INSERT INTO lock_status (table_name, record_id, room_number, user_name) VALUES ('bookings', 6, '', 'Άλλος')");
  }
  QByteArray fileBytes() {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QStringList lockHolders() {
    DbQuery q(*db, "SELECT user_name FROM lock_status ORDER BY record_id, room_number");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.asText("user_name");
    return out;
  }
  // The desk's own locks, the ones a rename moves.
  void takeDesksLocks(DbConnection& desk) {
    exec("DELETE FROM lock_status WHERE user_name IN ('User', 'Μαρία')");
    ASSERT_TRUE(TRecordLocks(desk, "User").LockRecord("bookings", 5, ""));
    ASSERT_TRUE(TRecordLocks(desk, "User").LockRecord("rooms", -1, "101"));
  }
  void typeNewName(TdlgParametersUser& d) {
    d.show();
    d.edUserName->setFocus();
    d.edUserName->selectAll();
    type(d.edUserName, "Μαρία");
  }
  QTemporaryDir dir;
  QString file;
};

TEST_F(UserSettingsDialog, ShowsTheSettingsAndOkWithoutChangesWritesTheSame) {
  const QByteArray before = fileBytes();
  TdlgParametersUser d(*db, nullptr, file);
  d.show();
  EXPECT_EQ(d.dirBackupFolder1->text(), "/srv/backup");
  EXPECT_EQ(d.edBackupDepth->value(), 3);
  EXPECT_TRUE(d.rbPlanScrollRooms->isChecked());
  EXPECT_EQ(d.edEmailClient->text(), "/usr/bin/thunderbird");
  EXPECT_TRUE(d.edEmailClient->isReadOnly());
  EXPECT_EQ(d.edUserName->text(), "User");
  d.FillPrinters({"Laser", "PDF"});
  EXPECT_EQ(d.cbxPrinterPdf->currentText(), "PDF");
  EXPECT_EQ(d.cbxPrinter->currentIndex(), -1);  // "Gone Laser" is not installed any more
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Only the uninstalled printer changed: it is stored empty; every other byte is as it was.
  QByteArray expected = before;
  expected.replace("Printer=Gone Laser", "Printer=");
  EXPECT_EQ(fileBytes(), expected);
  EXPECT_EQ(EmailClient, "/usr/bin/thunderbird");
  EXPECT_EQ(lockHolders(), QStringList({"User", "User", "Άλλος"}));
}

TEST_F(UserSettingsDialog, OkStoresTheEditsAndRenamesTheLockRows) {
  TdlgParametersUser d(*db, nullptr, file);
  d.show();
  d.FillPrinters({"Laser", "PDF"});
  d.cbxPrinter->setCurrentIndex(0);
  d.edUserName->setText("  Μαρία  ");
  d.rbPlanScrollDays->setChecked(true);
  d.cbAutoLogin->setChecked(true);
  d.edBackupDepth->setValue(4);
  ScriptedDialogs::instance().files.enqueue("/media/usb");
  d.findChild<QToolButton*>("dirBackupFolder2Pick")->click();
  EXPECT_EQ(d.dirBackupFolder2->text(), "/media/usb");
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(CurrentUserName, "Μαρία");
  EXPECT_EQ(lockHolders(), QStringList({"Μαρία", "Μαρία", "Άλλος"}));

  // What the next start reads.
  ForgetReadUserSettings();
  PrinterName.clear();
  ASSERT_TRUE(ReadUserSettings(file));
  EXPECT_EQ(PrinterName, "Laser");
  EXPECT_EQ(CurrentUserName, "Μαρία");
  EXPECT_FALSE(PlanScrollRooms);
  EXPECT_TRUE(LoginAuto);
  EXPECT_EQ(BackupDepth, 4);
  EXPECT_EQ(BackupFolder2, "/media/usb");
}

TEST_F(UserSettingsDialog, AFailedSaveLeavesTheSettingsAndTheLockRowsAsTheyWere) {
  TdlgParametersUser d(*db, nullptr, file);
  // User.ini can no longer be written: a folder stands where the file was.
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QDir().mkdir(file));
  d.edUserName->setText("Μαρία");
  d.cbBackupOnExit->setChecked(true);
  d.btOk->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].startsWith("Οι ρυθμίσεις δεν αποθηκεύτηκαν:\n"))
      << ScriptedDialogs::instance().messages[0].toStdString();
  EXPECT_EQ(CurrentUserName, "User");
  EXPECT_FALSE(BackupOnExit);
  EXPECT_EQ(lockHolders(), QStringList({"User", "User", "Άλλος"}));
  EXPECT_EQ(d.edUserName->text(), "Μαρία");
}

// A new user name whose commit fails on the way: User.ini names the new user only once the lock
// rows carry the name for certain. Not stored: the file keeps the old name, and the user is told
// so. Outcome unknown: the user is told that, never "not saved", and the file keeps the name the
// program runs under; OK once more settles it, and file and rows then name the new user.
TEST_F(UserSettingsDialog, TheFileNamesTheNewUserOnlyOnceTheRowsDo) {
  const struct {
    const char* what;
    std::function<void(TestProxy&)> fault;
    const char* said;  // the message starts with it; empty: none
    bool stored;       // the rows carry the new name at once
  } cases[] = {
      {"commit cut", [](TestProxy& p) { p.cutAt("COMMIT"); }, "Οι ρυθμίσεις δεν αποθηκεύτηκαν:\n", false},
      {"commit's outcome lost", [](TestProxy& p) { p.loseCommitOutcome(); }, "Η σύνδεση με τη βάση δεδομένων χάθηκε",
       true},
      {"commit's reply lost, found stored", [](TestProxy& p) { p.dropReplyTo("COMMIT"); }, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs::instance().reset();
    TestProxy proxy(settings().port, 120);
    DbConnection desk("desk");
    desk.open(proxy.through(settings()));
    takeDesksLocks(desk);
    if (HasFatalFailure()) return;
    const QByteArray before = fileBytes();
    TdlgParametersUser d(desk, nullptr, file);
    typeNewName(d);
    ASSERT_EQ(d.edUserName->text(), "Μαρία");
    c.fault(proxy);
    d.btOk->click();
    EXPECT_GE(proxy.faults(), 1);
    const QStringList& said = ScriptedDialogs::instance().messages;
    if (QString(c.said).isEmpty()) {
      EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_TRUE(fileBytes().contains("UserName=Μαρία\r\n"));
      EXPECT_EQ(lockHolders(), QStringList({"Μαρία", "Μαρία", "Άλλος"}));
      continue;
    }
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(c.said)) << said[0].toStdString();
    if (c.stored) EXPECT_FALSE(said[0].contains("δεν αποθηκεύτηκαν")) << said[0].toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // In doubt, the file notes the name the rows may carry (for a start after a program that
    // ends before its link is back), and nothing else.
    EXPECT_TRUE(fileBytes() == (c.stored ? before + "LockNameInDoubt=Μαρία\r\n" : before)) << fileBytes().toStdString();
    EXPECT_EQ(CurrentUserName, "User");
    // Rows the commit may have renamed are handed back to the name the desk runs under as soon as
    // the keeper's link takes the statement, which may be before this look or after it.
    const QStringList kept({"User", "User", "Άλλος"});
    EXPECT_TRUE(RunEventsUntil([&] { return lockHolders() == kept; }, 10000)) << lockHolders().join('|').toStdString();

    // OK once more, the link whole: the file and the rows name the new user.
    d.btOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(CurrentUserName, "Μαρία");
    EXPECT_TRUE(fileBytes().contains("UserName=Μαρία\r\n"));
    EXPECT_EQ(lockHolders(), QStringList({"Μαρία", "Μαρία", "Άλλος"}));
    // The next case starts from the old name again.
    CurrentUserName = "User";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    ForgetReadUserSettings();
    LockNameInDoubt.clear();
    ASSERT_TRUE(ReadUserSettings(file));
  }
}

// A new user name whose commit's outcome nobody can learn: the desk and User.ini keep the old
// name, and once the link is back (the desk's program runs on, its session keeper fires) the
// lock rows name it too.
TEST_F(UserSettingsDialog, ARenameInDoubtEndsWithTheFileAndTheRowsNamingOneUser) {
  TestProxy proxy(settings().port, 120);
  DbConnection desk("desk");
  desk.open(proxy.through(settings()));
  takeDesksLocks(desk);
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray before = fileBytes();
  TdlgParametersUser d(desk, nullptr, file);
  typeNewName(d);
  proxy.loseCommitOutcome();
  d.btOk->click();
  ASSERT_GE(proxy.faults(), 1);
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  const QStringList kept({"User", "User", "Άλλος"});
  const QDeadlineTimer deadline(20000);
  while (lockHolders() != kept && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  EXPECT_EQ(lockHolders(), kept);
  EXPECT_EQ(CurrentUserName, "User");
  EXPECT_TRUE(fileBytes() == before + "LockNameInDoubt=Μαρία\r\n") << fileBytes().toStdString();
  LockNameInDoubt.clear();
}

// The same rename in doubt, but the desk's program ends before its link is back: the rows it
// held may carry either name. The next start, under the name the file keeps, removes them
// under both, so no other desk is refused those records.
TEST_F(UserSettingsDialog, AStartAfterARenameInDoubtRemovesTheEndedRowsUnderEitherName) {
  auto proxy = std::make_unique<TestProxy>(settings().port, 120);
  {
    DbConnection desk("desk");
    desk.open(proxy->through(settings()));
    takeDesksLocks(desk);
    ASSERT_FALSE(HasFatalFailure());
    TdlgParametersUser d(desk, nullptr, file);
    typeNewName(d);
    proxy->loseCommitOutcome();
    d.btOk->click();
    ASSERT_GE(proxy->faults(), 1);
    proxy.reset();  // the program ends before its link comes back
  }
  // The server ends the desk's sessions once it reads the end of their links; a start that looks
  // before then finds the rows live, as a running desk's are, which this test is not about.
  EXPECT_TRUE(RunEventsUntil(
      [&] {
        return QueryRows(*db,
                         "SELECT COUNT(*) FROM lock_status WHERE user_name <> 'Άλλος' AND "
                         "IS_USED_LOCK(holder_session) IS NOT NULL")
                   .value(0) == "0";
      },
      10000));
  // The start reads and writes User.ini in its working folder.
  const ScopedWorkingFolder working(dir.path());
  ASSERT_TRUE(working.moved());
  ForgetReadUserSettings();
  LockNameInDoubt.clear();
  ASSERT_TRUE(ReadUserSettings(file));
  EXPECT_EQ(CurrentUserName, "User");
  EXPECT_EQ(LockNameInDoubt, "Μαρία");
  {
    // A start closed before its grace is over removes nothing and keeps the note for the next.
    const std::unique_ptr<TEndedLocksSweep> closedSoon = ReleaseUserLocks(*db, CurrentUserName);
    EXPECT_TRUE(RunEventsUntil([&] { return closedSoon->looked(); }, 10000));
    EXPECT_EQ(closedSoon->noted(), 2);
  }
  EXPECT_EQ(LockNameInDoubt, "Μαρία");
  EXPECT_TRUE(fileBytes().contains("LockNameInDoubt=Μαρία")) << fileBytes().toStdString();
  EXPECT_EQ(ReleaseUserLocksToTheEnd(*db, CurrentUserName), 2);
  EXPECT_EQ(lockHolders(), QStringList({"Άλλος"}));
  EXPECT_TRUE(LockNameInDoubt.isEmpty());
  EXPECT_FALSE(fileBytes().contains("LockNameInDoubt=Μαρία")) << fileBytes().toStdString();
  DbConnection other("other_desk_" + database_->name());
  other.open(settings());
  EXPECT_TRUE(TRecordLocks(other, "Άλλος").LockRecord("bookings", 5, ""));
}

TEST_F(UserSettingsDialog, BothPrinterListsOfferTheBuiltInPdfPrinter) {
  PdfPrinterName = BuiltinPdfPrinterName();
  TdlgParametersUser d(*db, nullptr, file);
  d.show();
  for (QComboBox* list : {d.cbxPrinter, d.cbxPrinterPdf}) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    EXPECT_EQ(items, PrinterChoices()) << list->objectName().toStdString();
  }
  EXPECT_EQ(d.cbxPrinterPdf->currentText(), BuiltinPdfPrinterName());
  d.cbxPrinter->setCurrentIndex(d.cbxPrinter->findText(BuiltinPdfPrinterName()));
  d.btOk->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(PrinterName, BuiltinPdfPrinterName());
  EXPECT_TRUE(fileBytes().contains("Printer=Lumarin PDF\r\nPrinterPDF=Lumarin PDF\r\n"));
}

TEST_F(UserSettingsDialog, LockRowsFollowTheNameAsTheyKeepIt) {
  // Lock rows keep the first 40 characters of a name: two names alike in those are one holder.
  const QString longName = QString(40, QChar(0x03B1));  // 40 Greek letters, 80 bytes
  exec("UPDATE lock_status SET user_name = '" + longName + "' WHERE user_name = 'User'");
  EXPECT_EQ(RenameLockHolder(*db, longName + "β", longName + "γ"), 0);
  EXPECT_EQ(RenameLockHolder(*db, longName + "β", "Νίκος"), 2);
  EXPECT_EQ(lockHolders(), QStringList({"Νίκος", "Νίκος", "Άλλος"}));
}

TEST_F(UserSettingsDialog, AnotherRunningDeskOfTheOldNameKeepsItsLocks) {
  // Only this desk's own locks follow the new name; the lock of another desk under the old name
  // stays its own, running or ended (its session may only look ended for a moment).
  DbConnection other("other_desk_" + database_->name());
  other.open(settings());
  ASSERT_TRUE(TRecordLocks(other, "User").LockRecord("bookings", 7, ""));
  exec("INSERT INTO lock_status (table_name, record_id, room_number, user_name) VALUES ('bookings', 9, '', 'User')");
  ASSERT_TRUE(TRecordLocks(*db, "User").LockRecord("bookings", 8, ""));
  EXPECT_EQ(RenameLockHolder(*db, "User", "Μαρία"), 3);
  EXPECT_EQ(QueryRows(*db, "SELECT record_id, room_number, user_name FROM lock_status ORDER BY record_id, room_number"),
            QStringList({"-1|101|Μαρία", "5||Μαρία", "6||Άλλος", "7||User", "8||Μαρία", "9||User"}));
}

TEST_F(UserSettingsDialog, ALongerStoredUserNameIsKeptWhole) {
  CurrentUserName = "Reception desk, ground floor";  // 28 characters, more than the edit offers
  TdlgParametersUser d(*db, nullptr, file);
  d.show();
  d.btOk->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(CurrentUserName, "Reception desk, ground floor");
}

TEST_F(UserSettingsDialog, AnEmptyUserNameCannotBeLeftNorStored) {
  TdlgParametersUser d(*db, nullptr, file);
  d.show();
  d.edUserName->setText("   ");
  EXPECT_FALSE(d.edUserNameExit());
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  d.btOk->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({EmptyUserNameMessage}));
  EXPECT_EQ(CurrentUserName, "User");
  EXPECT_EQ(lockHolders(), QStringList({"User", "User", "Άλλος"}));
}

TEST_F(UserSettingsDialog, TheEmailProgramComesFromTheFileChooser) {
  TdlgParametersUser d(*db, nullptr, file);
  d.show();
  ScriptedDialogs::instance().files.enqueue("/usr/bin/evolution");
  d.edEmailClientEnter();
  EXPECT_EQ(d.edEmailClient->text(), "/usr/bin/evolution");
  ScriptedDialogs::instance().files.enqueue("");  // cancelled: the field keeps its program
  d.edEmailClientEnter();
  EXPECT_EQ(d.edEmailClient->text(), "/usr/bin/evolution");
}

TEST_F(UserSettingsDialog, ClosingOtherwiseChangesNothing) {
  const QByteArray before = fileBytes();
  {
    TdlgParametersUser d(*db, nullptr, file);
    d.show();
    d.edUserName->setText("Κώστας");
    d.cbBackupOnExit->setChecked(true);
    d.reject();
  }
  EXPECT_EQ(CurrentUserName, "User");
  EXPECT_FALSE(BackupOnExit);
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(lockHolders(), QStringList({"User", "User", "Άλλος"}));
}

}  // namespace
