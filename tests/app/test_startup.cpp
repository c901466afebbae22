// Program start: the data module connects with slot 0 of the profiles; an empty or wrong
// profile shows why in Greek, leaves ProfileName empty and the main window still opens,
// offering only the connection window.
#include "MainWindowFixture.h"

#include "app/AppDayView.h"
#include "data/SchemaUpgrade.h"

#include <QMenu>
#include <QSettings>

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
