// Program start: the data module connects with slot 0 of the profiles; an empty or wrong
// profile shows why in Greek, leaves ProfileName empty and the main window still opens,
// offering only the connection window.
#include "MainWindowFixture.h"

#include "app/AppDayView.h"
#include "data/Backup.h"
#include "data/Locks.h"
#include "data/SchemaUpgrade.h"
#include "support/TestProxy.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <thread>

using Startup = MainWindowTest;

TEST_F(Startup, EmptySlotZeroShowsTheErrorAndOffersOnlyTheConnectionWindow) {
  ConnectionProfiles = {};
  ConnectionProfiles[1] = {"Άλλο", "x", "y", "z", "127.0.0.1"};
  CreateForms();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(ProfileName.isEmpty());
  EXPECT_FALSE(dmLumarin->UniLumarin.isOpen());
  AppLumarin->show();
  EXPECT_TRUE(AppLumarin->isVisible());
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : ");
  EXPECT_FALSE(AppLumarin->StartedUp());
  EXPECT_TRUE(AppLumarin->mnFileConnection->isEnabled());
  EXPECT_FALSE(AppLumarin->mnToDo->isEnabled());
  EXPECT_FALSE(AppLumarin->mnQuick->menuAction()->isEnabled());
  EXPECT_FALSE(AppLumarin->mnBackup->isEnabled());
  // The day's buttons wait for a connection, and no colour was applied before it was read.
  EXPECT_FALSE(AppLumarin->DayView->isEnabled());
  QWidget* dates = AppLumarin->DayView->findChild<QWidget*>("pnlDates");
  ASSERT_TRUE(dates);
  EXPECT_NE(dates->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(AppLumarin->mnRestore->isEnabled());
  // Nothing was read, so nothing may be written back over the real settings.
  EXPECT_THROW(WriteParameters(*db), ParamsNotRead);
  AppLumarin->close();
  EXPECT_EQ(exitBackups, 0);
}

TEST_F(Startup, SlotZeroConnectsAndNamesTheWindow) {
  storeColors();
  CreateForms();
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  EXPECT_TRUE(dmLumarin->UniLumarin.isOpen());
  EXPECT_EQ(ProfileName, "Ακρογιάλι");
  AppLumarin->show();
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : Ακρογιάλι");
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_TRUE(AppLumarin->mnToDo->isEnabled());
}

TEST_F(Startup, WrongPasswordIsSaidInGreekWithTheServersTextAsADetail) {
  ConnectionProfiles[0].Password = "not the password";
  CreateForms();
  ASSERT_EQ(messages().size(), 1);
  const QStringList lines = messages()[0].split(u'\n');
  ASSERT_EQ(lines.size(), 2) << messages()[0].toStdString();
  EXPECT_TRUE(lines[0].startsWith("Λάθος όνομα χρήστη ή κωδικός πρόσβασης")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("Λεπτομέρειες: Access denied")) << lines[1].toStdString();
  EXPECT_TRUE(ProfileName.isEmpty());
}

TEST_F(Startup, ARestoreLeftPendingIsSettledBeforeTheDatabaseIsUsed) {
  // A mark left beside a safety copy (the default backup folder is the working folder) by a
  // restore whose server went away. The database has been loaded completely since, so the
  // start says so, loads nothing over it and forgets the mark.
  storeColors();
  exec("INSERT INTO notes (`lines`) VALUES ('νεότερη')");
  const QString safety = QDir(workDir_.path()).filePath("Akrogiali_05-03-26_10-00-00_before_restore.sql");
  QFile copy(safety);
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write("-- Dump completed\n");
  copy.close();
  const DbSettings s = settings();
  {
    QSettings marker(safety + ".pending", QSettings::IniFormat);
    marker.setValue("Restore/Server", s.server);
    marker.setValue("Restore/Port", s.port);
    marker.setValue("Restore/Database", s.database);
    marker.setValue("Restore/Id", QString(32, u'a'));
  }
  start();
  ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_TRUE(messages()[0].contains("είναι πλήρης") && messages()[0].contains(safety)) << messages()[0].toStdString();
  EXPECT_FALSE(QFile::exists(safety + ".pending"));
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_EQ(count("SELECT COUNT(*) FROM notes WHERE `lines` = 'νεότερη'"), 1);
}

TEST_F(Startup, ADatabaseOfTheFirstVersionIsUpgradedAtTheFirstStart) {
  // Under the general lock after a copy into the working folder (no backup folder is set), and
  // said so; the start goes on.
  const std::unique_ptr<TestDatabase> v1 = std::make_unique<TestDatabase>(FixtureText("schema-v1.sql"));
  DbConnection old("v1_" + v1->name());
  old.open(v1->settings());
  storeColors(&old);
  DbQuery(old,
          "INSERT INTO cleaning (room_number, cleaning_date, cleaning_action) VALUES "
          "('101', '2026-07-11', 0), ('101', '2026-07-11', 1)")
      .execute();
  ConnectionProfiles[0].Database = v1->name();
  start();
  ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("ενημερώθηκε"))) << messages()[0].toStdString();
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_EQ(DatabaseSchemaVersion(old), ProgramSchemaVersion());
  EXPECT_EQ(QueryRows(old, "SELECT cleaning_action FROM cleaning"), QStringList{"1"});
  EXPECT_TRUE(QueryRows(old, "SELECT * FROM lock_status").isEmpty());
  const QStringList copies = QDir(workDir_.path()).entryList({"*_before_upgrade.sql"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(messages()[0].contains(copies[0])) << messages()[0].toStdString();
  FreeForms();  // its connection goes before the database
}

TEST_F(Startup, ADatabaseOfANewerProgramEndsTheStart) {
  storeColors();
  exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(ProgramSchemaVersion() + 1));
  start();
  ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("νεότερη έκδοση"))) << messages()[0].toStdString();
  EXPECT_FALSE(AppLumarin->StartedUp());
  EXPECT_FALSE(AppLumarin->mnToDo->isEnabled());
  EXPECT_EQ(DatabaseSchemaVersion(*db), ProgramSchemaVersion() + 1);
}

// The set-up tool killed (SIGKILL) while it holds the general lock, its copy half written, as a
// lost terminal or a power cut leaves it: nobody is locked out. The next upgrade, by the tool or
// by a desk's start, takes the lock over and says that the earlier upgrade was interrupted and
// is now finished; no unfinished copy is left beside the copies, and the copy holds no lock rows.
class KilledUpgrade : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    v1 = std::make_unique<TestDatabase>(FixtureText("schema-v1.sql"));
    old = std::make_unique<DbConnection>("v1_" + v1->name());
    old->open(v1->settings());
    storeColors(old.get());
    ConnectionProfiles[0].Database = v1->name();
  }
  void TearDown() override {
    FreeForms();  // its connection goes before the database
    old.reset();
    v1.reset();
    MainWindowTest::TearDown();
  }
  QProcessEnvironment environment(const QString& pathFirst = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMARIN_DB_PASSWORD", v1->settings().password);
    if (!pathFirst.isEmpty()) env.insert("PATH", pathFirst + ":" + env.value("PATH"));
    return env;
  }
  void startTool(QProcess& tool, const QProcessEnvironment& env) {
    const DbSettings s = v1->settings();
    tool.setProcessEnvironment(env);
    tool.start(LUMARIN_SETUP_PROGRAM, {"upgrade", "--host", s.server, "--port", QString::number(s.port), "--user",
                                       s.user, "--database", s.database, "--backup-dir", backups.path()});
  }
  // Runs the tool to its end: its exit code, and what it said in said.
  int runTool(QString& said) {
    QProcess tool;
    startTool(tool, environment());
    EXPECT_TRUE(tool.waitForFinished(120000));
    said = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitCode();
  }
  // A dump program that writes part of the copy, leaves its process id in marker() and waits.
  void writeStalledDump() {
    QFile script(standIn.filePath("mariadb-dump"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\n"
                       "for a in \"$@\"; do case \"$a\" in --result-file=*) f=\"${a#--result-file=}\";; esac; done\n"
                       "printf -- '-- half a copy\\n' > \"$f\"\n"
                       "echo $$ > '%1.new' && mv '%1.new' '%1'\n"
                       "exec sleep 120\n")
            .arg(marker())
            .toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
  }
  QString marker() const { return standIn.filePath("dumping"); }
  void killStalledDump() {
    QFile pid(marker());
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    ::kill(pid_t(pid.readAll().trimmed().toLongLong()), SIGKILL);
  }
  // Starts the tool with a dump program that writes part of the copy and then waits, and kills
  // the tool once its copy is under way, so while it holds the general lock.
  void killToolWhileItHoldsTheLock() {
    const QString marker = this->marker();
    writeStalledDump();
    QProcess tool;
    startTool(tool, environment(standIn.path()));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(marker)) {
      ASSERT_NE(tool.state(), QProcess::NotRunning) << tool.readAllStandardError().toStdString();
      ASSERT_FALSE(deadline.hasExpired()) << "the tool never began its copy";
      tool.waitForFinished(20);
    }
    EXPECT_EQ(QueryRows(*old, "SELECT user_name, table_name, record_id FROM lock_status"),
              QStringList("lumarin_setup||-1"));
    tool.kill();
    EXPECT_TRUE(tool.waitForFinished(30000));
    killStalledDump();
    ASSERT_EQ(partFiles().size(), 1);  // the copy the killed run left unfinished
  }
  // A desk of user ΜΑΡΙΑ upgrading at its start is killed while it holds the general lock, its
  // copy under way, so before the step that lets lock rows name their sessions: its link goes,
  // and the server ends its session.
  void killADesksUpgradeWhileItHoldsTheLock() {
    writeStalledDump();
    TestProxy link(v1->settings().port);
    std::thread desk([&] {
      DbConnection c("desk_upgrade_" + v1->name());
      c.open(link.through(v1->settings()));
      UpgradeSchema(c, {QStringLiteral("ΜΑΡΙΑ"), backups.path(), "Hotel", standIn.filePath("mariadb-dump")});
    });
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(marker()) && !deadline.hasExpired()) QThread::msleep(20);
    const bool dumping = QFile::exists(marker());
    EXPECT_TRUE(dumping) << "the desk never began its copy";
    // Its program dies: nothing of it reaches the server again.
    link.refuse();
    link.cutAll();
    if (dumping) killStalledDump();
    desk.join();
    ASSERT_TRUE(dumping);
    const QDeadlineTimer ended(20000);
    while (QueryRows(*old, "SELECT IS_USED_LOCK(LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64)) IS NULL").value(0) !=
           "1") {
      ASSERT_FALSE(ended.hasExpired()) << "the server keeps the killed desk's session";
      QThread::msleep(20);
    }
    EXPECT_EQ(QueryRows(*old, "SELECT user_name, table_name, record_id FROM lock_status"),
              QStringList(QStringLiteral("ΜΑΡΙΑ||-1")));
    EXPECT_EQ(DatabaseSchemaVersion(*old), 1);
  }
  // The tool, run next, takes the lock over, says that the earlier upgrade was interrupted and
  // finishes it.
  void expectTheToolFinishesIt() {
    QString said;
    ASSERT_EQ(runTool(said), 0) << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("Μια προηγούμενη ενημέρωση της βάσης δεδομένων είχε διακοπεί πριν "
                                     "τελειώσει· ολοκληρώθηκε τώρα.")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("ενημερώθηκε"))) << said.toStdString();
    EXPECT_EQ(DatabaseSchemaVersion(*old), ProgramSchemaVersion());
    EXPECT_TRUE(QueryRows(*old, "SELECT * FROM lock_status").isEmpty());
  }
  QStringList partFiles() { return QDir(backups.path()).entryList({"*.part"}, QDir::Files); }
  // The copy kept before the upgrade: complete, with the lock table but none of its rows.
  void expectCopyWithoutLockRows(const QString& folder) {
    const QStringList copies = QDir(folder).entryList({"*_before_upgrade.sql"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QDir(folder).filePath(copies[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QString dump = QString::fromUtf8(copy.readAll());
    EXPECT_TRUE(DumpIsComplete(dump.right(200).toUtf8()));
    EXPECT_TRUE(dump.contains("CREATE TABLE `lock_status`"));
    EXPECT_FALSE(dump.contains("INSERT INTO `lock_status`"));
  }

  std::unique_ptr<TestDatabase> v1;
  std::unique_ptr<DbConnection> old;
  QTemporaryDir backups, standIn;
};

TEST_F(KilledUpgrade, TheToolRunAgainFinishesItAndADeskStarts) {
  killToolWhileItHoldsTheLock();
  expectTheToolFinishesIt();
  EXPECT_TRUE(partFiles().isEmpty());
  expectCopyWithoutLockRows(backups.path());

  start();
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  EXPECT_TRUE(AppLumarin->StartedUp());
}

TEST_F(KilledUpgrade, ADeskStartingNextFinishesItAndTheToolCleansUp) {
  killToolWhileItHoldsTheLock();
  start();
  ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Μια προηγούμενη ενημέρωση της βάσης δεδομένων είχε διακοπεί")))
      << messages()[0].toStdString();
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("ενημερώθηκε"))) << messages()[0].toStdString();
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_EQ(DatabaseSchemaVersion(*old), ProgramSchemaVersion());
  EXPECT_TRUE(QueryRows(*old, "SELECT * FROM lock_status").isEmpty());
  expectCopyWithoutLockRows(workDir_.path());

  // The tool's next run finds the database current and removes what its killed run left.
  QString said;
  ASSERT_EQ(runTool(said), 0) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("έχει ήδη τη μορφή"))) << said.toStdString();
  EXPECT_TRUE(partFiles().isEmpty());
}

TEST_F(KilledUpgrade, ADesksUpgradeKilledBeforeRowsNamedSessionsIsFinishedByTheTool) {
  killADesksUpgradeWhileItHoldsTheLock();
  expectTheToolFinishesIt();
}

TEST_F(KilledUpgrade, ADesksUpgradeKilledBeforeRowsNamedSessionsIsFinishedByAnotherUsersStart) {
  killADesksUpgradeWhileItHoldsTheLock();
  ASSERT_NE(LockHolderName(CurrentUserName), QStringLiteral("ΜΑΡΙΑ"));
  start();
  ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Μια προηγούμενη ενημέρωση της βάσης δεδομένων είχε διακοπεί")))
      << messages()[0].toStdString();
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_EQ(DatabaseSchemaVersion(*old), ProgramSchemaVersion());
  EXPECT_TRUE(QueryRows(*old, "SELECT * FROM lock_status").isEmpty());
}

TEST_F(KilledUpgrade, AnUpgradeKilledAfterItsLastStepLeavesNoLockBehind) {
  // Killed between its last step and the release: the database is current, the lock names the
  // upgrade, whose session is gone. The next start removes it and says so.
  ASSERT_EQ(UpgradeSchema(*old, {"lumarin_setup", backups.path(), "Hotel", {}}).outcome,
            TSchemaUpgradeResult::Outcome::Upgraded);
  DbQuery(*old,
          "INSERT INTO lock_status (user_name, table_name, record_id, room_number, holder_session) VALUES "
          "('lumarin_setup', '', -1, '', LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64))")
      .execute();
  start();
  EXPECT_EQ(messages(),
            QStringList(QStringLiteral(
                "Μια προηγούμενη ενημέρωση της βάσης δεδομένων είχε διακοπεί πριν τελειώσει· ολοκληρώθηκε τώρα.")));
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_TRUE(QueryRows(*old, "SELECT * FROM lock_status").isEmpty());
  ASSERT_TRUE(TRecordLocks(*old, "Νίκος").LockAll());  // the general lock can be had again
}
