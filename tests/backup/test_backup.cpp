// Backups with the real dump tool against the test server, and restores of them: the data comes
// back exactly, the generations rotate by depth, a failed dump never costs an earlier copy, and
// a file that cannot be used never touches the live database.
#include "data/Backup.h"
#include "platform/db/DbScript.h"
#include "data/ConnectionProfiles.h"
#include "data/DumpNames.h"
#include "data/dmLumarin.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "common/UserSettings.h"
#include "support/PrivateServer.h"
#include "support/BackupWatcher.h"
#include "support/RunningDesk.h"
#include "support/ScreenUser.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProxy.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <iostream>
#include <memory>

#include <sys/stat.h>

namespace {
// Every table of the installation's schema.
int SchemaTableCount() {
  QFile f(QString::fromLocal8Bit(qgetenv("LUMARIN_SCHEMA")));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(QString::fromUtf8(f.readAll()).count(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive));
}

const QString Kept = "Τα προηγούμενα αντίγραφα ασφαλείας έμειναν ως είχαν.";
const QString Unchanged = "Η επαναφορά δεν έγινε· η βάση δεδομένων δεν άλλαξε.";
const QString Warning = "Η τωρινή βάση δεδομένων θα διαγραφή!\n\rΘέλετε να συνεχίσω;";
const QString Done = "Η επαναφορά τελείωσε.\rΘα γίνει επανεκκίνηση του προγράμματος.";
const QDate Day(2026, 3, 5);

QByteArray readFile(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& data) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  f.write(data);
}

// A small shell wrapper around the real dump tool: a limit or a recorder before it, and what
// happens to its file after it (then the tool is not the last command).
QString wrapper(const QString& dir, const QString& name, const QString& before, const QString& after = {}) {
  const QString path = QDir(dir).filePath(name);
  const QString run = "'" + FindDumpTool() + "' \"$@\"";
  writeFile(path,
            ("#!/bin/sh\n" + before + "\n" + (after.isEmpty() ? "exec " + run : run + " || exit $?\n" + after) + "\n")
                .toUtf8());
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

// The permission bits of a file (0600: its owner may read and write it, nobody else anything).
int modeOf(const QString& name) {
  struct stat st {};
  return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A file last changed `age` seconds ago.
void writeOldFile(const QString& name, const QByteArray& data, int age) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  f.write(data);
  f.flush();  // else the write at closing would make it new again
  ASSERT_TRUE(f.setFileTime(RealNow().addSecs(-age), QFileDevice::FileModificationTime));
}

// Runs statements as the test server's administrator (accounts of a test's own).
void execAsAdmin(const QString& sql) {
  DbConnection admin("admin_" + QUuid::createUuid().toString(QUuid::Id128).left(8));
  admin.open(TestServerAdminSettings());
  DbScript(admin).execute(sql);
}

// CHECKSUM TABLE of every table of the connection's database, by table name.
QMap<QString, QString> checksumsOf(DbConnection& db) {
  QMap<QString, QString> out;
  QStringList tables;
  db.run([&](QSqlQuery& q) {
    if (!q.exec("SHOW TABLES")) return false;
    while (q.next()) tables << q.value(0).toString();
    return true;
  });
  for (const QString& t : tables)
    db.run([&](QSqlQuery& q) {
      if (!q.exec("CHECKSUM TABLE `" + t + "`")) return false;
      if (q.next()) out[t] = q.value(1).toString();
      return true;
    });
  return out;
}

// The rows the backup tests start from, on any database made from the schema.
const char* const FixtureRows =
    "INSERT INTO notes (`lines`) VALUES ('Σημείωση με ελληνικά: «καλημέρα»'), ('δεύτερη; με ερωτηματικό');"
    "INSERT INTO countries (country, code) VALUES ('Ελλάδα', 'GR'), ('Deutschland', 'DE');"
    "INSERT INTO payments (saizon, touroper_id, ammount, payment_date, payment_type) "
    "  VALUES (2026, 3, 1234.5678, '2026-03-05', 2), (2026, 4, -0.0001, '1899-12-30', 0);"
    "INSERT INTO params (key_name, value_int, value_str) VALUES ('Key', 1, 'a'), ('key', 2, 'β');"
    "INSERT INTO bar_users (user_name) VALUES ('Νίκος');"
    "INSERT INTO rooms (room_number) VALUES ('101'), ('102');";

// The safety copy that a restore's message names.
QString safetyFileIn(const QString& message) {
  static const QRegularExpression file(R"((/\S*_before_restore(?:_\d+)?\.sql))");
  return file.match(message).captured(1);
}

class BackupTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_TRUE(folder.isValid() && folder2.isValid() && work.isValid());
    ASSERT_FALSE(FindDumpTool().isEmpty()) << "mariadb-dump or mysqldump is needed";
    backup.BackupFolder1 = folder.path();
    backup.BackupDepth = 4;
    hooks.restart = [this] { ++restarts; };
    exec(QString(FixtureRows) + "CREATE PROCEDURE count_notes() SELECT COUNT(*) FROM notes;");
  }

  TDumpSource source() const { return {settings(), "Main Hotel", {}}; }
  // The same over the proxy, with a read timeout of 3 s on its link.
  TDumpSource sourceThrough(const TestProxy& proxy) const {
    TDumpSource s = source();
    s.connection = proxy.through(s.connection);
    s.connection.readTimeout = 3;
    return s;
  }
  QString generation(const QString& dir, int g) const {
    return BackupGenerationFile(BackupBaseName(dir, "Main Hotel", Day), g);
  }

  QMap<QString, QString> checksums() { return checksumsOf(*db); }

  QString scalar(const QString& sql) {
    QString v;
    db->run([&](QSqlQuery& q) {
      if (!q.exec(sql)) return false;
      if (q.next()) v = q.value(0).toString();
      return true;
    });
    return v;
  }

  // Answers for a restore that goes all the way: Yes, the file, Yes.
  void answerRestore(const QString& file) {
    dialogs.answers << TMsgButton::Yes << TMsgButton::Yes;
    dialogs.files << file;
  }

  // Generations _1.._4 of the day holding "g1".."g4", and a file of the day before.
  void seedGenerations(const QString& dir) {
    for (int g = 1; g <= 4; ++g) writeFile(generation(dir, g), "g" + QByteArray::number(g));
    writeFile(BackupGenerationFile(BackupBaseName(dir, "Main Hotel", Day.addDays(-1)), 1), "yesterday");
  }
  void expectGenerationsKept(const QString& dir) {
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(readFile(generation(dir, g)), "g" + QByteArray::number(g)) << g;
    EXPECT_EQ(filesIn(dir).size(), 5) << filesIn(dir).join(", ").toStdString();
  }

  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  QTemporaryDir folder, folder2, work;
  TBackupSettings backup;
  TRestoreHooks hooks;
  int restarts = 0;
};

TEST_F(BackupTest, RestoreGivesBackTheDataOfTheBackup) {
  ASSERT_TRUE(RunBackup(backup, source(), Day)) << dialogs.messages.join("\n").toStdString();
  const QString file = generation(folder.path(), 1);
  ASSERT_TRUE(QFile::exists(file));
  const auto before = checksums();

  exec(
      "UPDATE payments SET ammount = ammount + 1;"
      "DELETE FROM countries WHERE code = 'GR';"
      "INSERT INTO notes (`lines`) VALUES ('νέα');"
      "UPDATE params SET value_str = 'άλλο' WHERE key_name = 'key';"
      "DROP TABLE bar_users;"
      "DROP PROCEDURE count_notes;"
      "CREATE TABLE extra (x INT);");
  ASSERT_NE(checksums(), before);

  answerRestore(file);
  int seriesReads = 0;
  hooks.readSeries = [&] { ++seriesReads; };
  ASSERT_TRUE(RunRestore(*db, backup, source(), hooks)) << dialogs.messages.join("\n").toStdString();
  EXPECT_EQ(checksums(), before);
  EXPECT_EQ(seriesReads, 1);
  EXPECT_EQ(dialogs.titles, (QStringList{"Επαναφορά βάσης δεδομένων", "Μή αναστρέψιμη λειτουργία"}));
  EXPECT_EQ(scalar("SELECT value_str FROM params WHERE key_name = 'key'"), "β");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = DATABASE() "
                   "AND routine_name = 'count_notes'"),
            "1");
  EXPECT_EQ(scalar("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.schemata "
                   "WHERE schema_name = DATABASE()"),
            "utf8mb4");
  EXPECT_EQ(restarts, 1);
  ASSERT_FALSE(dialogs.messages.isEmpty());
  EXPECT_EQ(dialogs.messages.last(), Done);
  // The live database was kept aside before it was dropped, under a name outside the generations.
  const QStringList files = filesIn(folder.path());
  ASSERT_EQ(files.size(), 2) << files.join(", ").toStdString();
  EXPECT_TRUE(files.filter("_before_restore.sql").size() == 1) << files.join(", ").toStdString();
}

TEST_F(BackupTest, RotationKeepsTheGenerationsOfTheDepth) {
  // What generations 1..4 hold after a backup ("new" = the new dump, "" = no file).
  const struct {
    int depth;
    QList<QByteArray> expected;
  } cases[] = {
      {4, {"new", "g1", "g2", "g3"}}, {3, {"new", "g1", "g2", ""}},   {2, {"new", "g1", "", ""}},
      {1, {"new", "", "", ""}},       {0, {"new", "g2", "g3", "g4"}}, {7, {"new", "g2", "g3", "g4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    QTemporaryDir dir;
    seedGenerations(dir.path());
    backup.BackupFolder1 = dir.path();
    backup.BackupDepth = c.depth;
    ASSERT_TRUE(RunBackup(backup, source(), Day)) << dialogs.messages.join("\n").toStdString();
    for (int g = 1; g <= 4; ++g) {
      const QString f = generation(dir.path(), g);
      if (c.expected[g - 1].isEmpty()) EXPECT_FALSE(QFile::exists(f)) << g;
      else if (c.expected[g - 1] == "new") EXPECT_TRUE(DumpIsComplete(readFile(f))) << g;
      else EXPECT_EQ(readFile(f), c.expected[g - 1]) << g;
    }
    // The day before is never touched, and no temporary file stays behind.
    EXPECT_EQ(readFile(BackupGenerationFile(BackupBaseName(dir.path(), "Main Hotel", Day.addDays(-1)), 1)),
              "yesterday");
    int expectedFiles = 1;
    for (const QByteArray& e : c.expected) expectedFiles += e.isEmpty() ? 0 : 1;
    EXPECT_EQ(filesIn(dir.path()).size(), expectedFiles) << filesIn(dir.path()).join(", ").toStdString();
  }
}

// The day of the clock names the backup, and its day and time the safety dump, on either side of
// midnight and on 29 February.
TEST_F(BackupTest, TheClockNamesTheBackupAndTheSafetyDumpOverMidnight) {
  struct Case {
    QDateTime now;
    const char* backup;
    const char* safety;
  };
  const Case cases[] = {
      {{{2027, 12, 31}, {23, 59, 59}}, "MainHotel_31-12-27_1.sql", "MainHotel_31-12-27_23-59-59_before_restore.sql"},
      {{{2028, 1, 1}, {0, 0, 0}}, "MainHotel_01-01-28_1.sql", "MainHotel_01-01-28_00-00-00_before_restore.sql"},
      {{{2028, 2, 29}, {8, 30, 5}}, "MainHotel_29-02-28_1.sql", "MainHotel_29-02-28_08-30-05_before_restore.sql"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    TClockPin pin(c.now);
    ASSERT_TRUE(RunBackup(backup, source()));
    EXPECT_TRUE(filesIn(folder.path()).contains(c.backup)) << filesIn(folder.path()).join(", ").toStdString();
    EXPECT_EQ(QFileInfo(SafetyDumpName(folder.path(), "Main Hotel", "restore")).fileName(), c.safety);
  }
}

TEST_F(BackupTest, EachFolderGetsItsOwnDumpAndNoFirstFolderMeansNoBackup) {
  EXPECT_EQ(BackupBaseName("/b", "Main Hotel", Day), "/b/MainHotel_05-03-26");
  backup.BackupFolder2 = folder2.path();
  ASSERT_TRUE(RunBackup(backup, source(), Day));
  EXPECT_EQ(filesIn(folder.path()), QStringList{"MainHotel_05-03-26_1.sql"});
  EXPECT_EQ(filesIn(folder2.path()), QStringList{"MainHotel_05-03-26_1.sql"});
  const QByteArray dump = readFile(generation(folder2.path(), 1));
  EXPECT_TRUE(DumpIsComplete(dump));
  EXPECT_TRUE(dump.contains("Σημείωση με ελληνικά: «καλημέρα»"));
  EXPECT_TRUE(dialogs.messages.isEmpty());

  QTemporaryDir other;
  backup.BackupFolder1.clear();
  backup.BackupFolder2 = other.path();
  EXPECT_FALSE(RunBackup(backup, source(), Day));
  // The message says where the folder is set: the user's settings, by the caption of its box.
  EXPECT_EQ(dialogs.messages.last(),
            "Δεν υπάρχει φάκελος για αντίγραφα ασφαλείας!\nΟρίστε τον στο μενού Αρχεία → Παράμετροι → "
            "Ρυθμίσεις χρήστη, «Φάκελλος αντιγράφων ασφαλείας 1».");
  EXPECT_TRUE(filesIn(other.path()).isEmpty());
}

TEST_F(BackupTest, FailedDumpKeepsEveryGenerationAndSaysSo) {
  writeFile(QDir(work.path()).filePath("unused"), "a plain file, no folder can be under it");
  const struct {
    const char* name;
    std::function<void(TDumpSource&, QString& dir)> arrange;
    QString reason;
  } cases[] = {
      {"wrong password", [](TDumpSource& s, QString&) { s.connection.password = "not the password"; }, "Access denied"},
      {"missing tool", [&](TDumpSource& s, QString&) { s.tool = work.path() + "/no-such-dump"; }, "δεν ξεκίνησε"},
      {"folder that cannot be written", [&](TDumpSource&, QString& dir) { dir = work.path() + "/unused/sub"; },
       "Δεν γράφεται το αρχείο"},
      // The real tool under a file-size limit: the write fails part way, as on a full disk.
      {"full folder",
       [&](TDumpSource& s, QString&) { s.tool = wrapper(work.path(), "full.sh", "trap '' XFSZ\nulimit -f 8"); },
       "τελείωσε με σφάλμα"},
      // The tool reports success but the file lacks its end (a network folder that dropped it).
      {"cut file with success reported",
       [&](TDumpSource& s, QString&) {
         s.tool = wrapper(work.path(), "cut.sh", "",
                          "for a in \"$@\"; do case $a in --result-file=*) f=${a#--result-file=};; esac; done\n"
                          "truncate -s 3000 \"$f\"");
       },
       "είναι ελλιπές"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.reset();
    QTemporaryDir dir;
    seedGenerations(dir.path());
    TDumpSource s = source();
    QString target = dir.path();
    c.arrange(s, target);
    backup.BackupFolder1 = target;
    backup.BackupFolder2 = dir.path() == target ? QString() : dir.path();  // the unwritable case: a good second folder
    const bool ok = RunBackup(backup, s, Day);
    if (backup.BackupFolder2.isEmpty()) {
      EXPECT_FALSE(ok);
      expectGenerationsKept(dir.path());
      ASSERT_EQ(dialogs.messages.size(), 1);
    } else {
      // The first folder failed; the second still got its backup, rotated as usual.
      EXPECT_FALSE(ok);
      EXPECT_TRUE(DumpIsComplete(readFile(generation(dir.path(), 1))));
      EXPECT_EQ(readFile(generation(dir.path(), 2)), "g1");
      ASSERT_EQ(dialogs.messages.size(), 1);
    }
    const QString& m = dialogs.messages.first();
    EXPECT_TRUE(m.contains(target)) << m.toStdString();
    EXPECT_TRUE(m.contains(c.reason)) << m.toStdString();
    EXPECT_TRUE(m.contains(Kept)) << m.toStdString();
  }

  // No dump tool on the search path at all.
  dialogs.reset();
  EXPECT_TRUE(FindDumpTool({work.path()}).isEmpty());
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", work.path().toUtf8());
  QTemporaryDir dir;
  seedGenerations(dir.path());
  backup.BackupFolder1 = dir.path();
  backup.BackupFolder2.clear();
  const bool ok = RunBackup(backup, source(), Day);
  qputenv("PATH", path);
  EXPECT_FALSE(ok);
  expectGenerationsKept(dir.path());
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains("Δεν βρέθηκε το πρόγραμμα αντιγράφων ασφαλείας"));
  EXPECT_TRUE(dialogs.messages[0].contains(Kept));
}

TEST_F(BackupTest, PasswordTravelsOnlyInAPrivateOptionFile) {
  // An account whose password holds what an option file would otherwise take apart.
  const QString user = "lt_bk_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
  const QString password = R"(p#1 "q" 'r' \s Ωμέγα; )";
  QString literal = password;
  literal.replace("\\", "\\\\").replace("'", "''");
  for (const char* host : {"127.0.0.1", "localhost"})
    execAsAdmin(QString("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'; GRANT ALL ON `%4`.* TO '%1'@'%2';"
                        "GRANT SELECT ON mysql.proc TO '%1'@'%2'")
                    .arg(user, host, literal, settings().database));
  TDumpSource s = source();
  s.connection.user = user;
  s.connection.password = password;
  const QString log = work.path();
  s.tool = wrapper(work.path(), "record.sh",
                   "printf '%s\\n' \"$@\" > '" + log +
                       "/args'\n"
                       "cnf=${1#--defaults-extra-file=}\n"
                       "echo \"$cnf\" > '" +
                       log +
                       "/cnf'\n"
                       "stat -c %a \"$cnf\" > '" +
                       log + "/mode'");
  const bool ok = RunBackup(backup, s, Day);
  for (const char* host : {"127.0.0.1", "localhost"}) execAsAdmin(QString("DROP USER '%1'@'%2'").arg(user, host));
  ASSERT_TRUE(ok) << dialogs.messages.join("\n").toStdString();

  const QString args = QString::fromUtf8(readFile(log + "/args"));
  EXPECT_TRUE(args.startsWith("--defaults-extra-file=")) << args.toStdString();
  EXPECT_FALSE(args.contains("Ωμέγα")) << args.toStdString();
  EXPECT_TRUE(args.contains("--user=" + user + "\n"));
  EXPECT_TRUE(args.contains("--port=" + QString::number(settings().port) + "\n"));
  EXPECT_EQ(readFile(log + "/mode").trimmed(), "600");
  EXPECT_FALSE(QFile::exists(QString::fromUtf8(readFile(log + "/cnf").trimmed())));
  EXPECT_TRUE(DumpIsComplete(readFile(generation(folder.path(), 1))));
}

TEST_F(BackupTest, UnusableFileLeavesTheLiveDatabaseUntouched) {
  const QString good = work.path() + "/good.sql";
  ASSERT_TRUE(DumpToFile(source(), good).ok);
  const QByteArray dump = readFile(good);
  // A real dump of another database, which restored would overwrite that one.
  TestDatabase otherDb;
  TDumpSource other = source();
  other.connection = otherDb.settings();
  const QString foreign = work.path() + "/other.sql";
  ASSERT_TRUE(DumpToFile(other, foreign).ok);

  // A dump of the other database made without --databases: only its header names the database.
  const QString noDatabases = work.path() + "/no-databases.sql";
  other.tool = wrapper(work.path(), "no-databases.sh",
                       "for a in \"$@\"; do shift; [ \"$a\" = --databases ] || set -- \"$@\" \"$a\"; done");
  ASSERT_TRUE(DumpToFile(other, noDatabases).ok);
  ASSERT_FALSE(readFile(noDatabases).contains("CREATE DATABASE"));

  QByteArray broken = dump;
  broken.insert(dump.indexOf("Σημείωση"), "\xff\xfe");
  writeFile(work.path() + "/cut.sql", dump.left(dump.size() / 2));
  writeFile(work.path() + "/broken.sql", broken);
  // Our own dump with one statement that reaches into the other database.
  const qsizetype notes = dump.indexOf("-- Table structure for table `notes`");
  ASSERT_GT(notes, 0);
  const QByteArray otherName = otherDb.name().toUtf8();
  writeFile(work.path() + "/plants.sql",
            QByteArray(dump).insert(notes, "CREATE TABLE `" + otherName + "`.`planted` (x INT);\n"));
  writeFile(work.path() + "/fills.sql",
            QByteArray(dump).insert(notes, "/*!40000 INSERT INTO " + otherName + ".notes VALUES (9, 'x') */;\n"));
  const struct {
    QString file;
    QString reason;
  } cases[] = {
      {work.path() + "/cut.sql", "λείπει η τελευταία γραμμή «-- Dump completed»"},
      {work.path() + "/broken.sql", "δεν είναι κείμενο UTF-8"},
      {foreign, "αντίγραφο άλλης βάσης δεδομένων («" + otherDb.name() + "»)"},
      {noDatabases, "αντίγραφο άλλης βάσης δεδομένων («" + otherDb.name() + "»)"},
      {work.path() + "/plants.sql", "αντίγραφο άλλης βάσης δεδομένων («" + otherDb.name() + "»)"},
      {work.path() + "/fills.sql", "αντίγραφο άλλης βάσης δεδομένων («" + otherDb.name() + "»)"},
      {work.path() + "/missing.sql", "δεν διαβάζεται"},
  };
  exec("UPDATE payments SET ammount = 7");
  const auto before = checksums();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    dialogs.reset();
    answerRestore(c.file);
    EXPECT_FALSE(RunRestore(*db, backup, source(), hooks));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().contains(c.reason)) << dialogs.messages.last().toStdString();
    EXPECT_TRUE(dialogs.messages.last().contains(Unchanged));
    EXPECT_FALSE(dialogs.messages.contains(Warning));  // refused before the question that drops
    EXPECT_EQ(checksums(), before);
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());  // not even a safety dump was needed
  }
  EXPECT_EQ(restarts, 0);
  // Nothing was planted in the other database either.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '" + otherDb.name() +
                   "' AND table_name = 'planted'"),
            "0");
}

TEST_F(BackupTest, RestoreThatFailsPartWayPutsTheDatabaseBack) {
  const QString good = work.path() + "/good.sql";
  const TDumpResult made = DumpToFile(source(), good);
  ASSERT_TRUE(made.ok) << made.error.toStdString();
  const QByteArray dump = readFile(good);
  const qsizetype payments = dump.indexOf("-- Table structure for table `payments`");
  const qsizetype row = dump.indexOf("1234.5678");
  const qsizetype lastTable = dump.lastIndexOf("-- Table structure for table");
  ASSERT_GT(payments, 0);
  ASSERT_GT(row, payments);
  ASSERT_GT(lastTable, row);
  // Each file is complete and well formed at its ends, and fails on the server part way.
  const struct {
    const char* name;
    QByteArray file;
    QString reason;
  } cases[] = {
      {"a statement between two tables", QByteArray(dump).insert(payments, "INSERT INTO no_such_table VALUES (1);\n"),
       "no_such_table"},
      // Inside the table's data: the session holds LOCK TABLES `payments` WRITE when it fails.
      {"a damaged row inside a table's data", QByteArray(dump).replace(row, 4, "12x4"), "Εντολή "},
      {"a file cut in the middle of a table's data", dump.left(row + 6) + dump.mid(lastTable), "Εντολή "},
  };
  exec("UPDATE payments SET ammount = 7; DELETE FROM notes;");
  const auto before = checksums();
  ASSERT_EQ(before.size(), SchemaTableCount());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.reset();
    const QString file = work.path() + "/bad.sql";
    writeFile(file, c.file);
    answerRestore(file);
    EXPECT_FALSE(RunRestore(*db, backup, source(), hooks));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(checksums(), before);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const QString& m = dialogs.messages.last();
    EXPECT_TRUE(m.startsWith("Η επαναφορά απέτυχε:")) << m.toStdString();
    EXPECT_TRUE(m.contains(c.reason)) << m.toStdString();
    EXPECT_TRUE(m.contains("Η βάση δεδομένων επανήλθε όπως ήταν πριν από την επαναφορά.")) << m.toStdString();
    const QString safety = safetyFileIn(m);
    EXPECT_TRUE(safety.startsWith(folder.path())) << m.toStdString();
    EXPECT_TRUE(DumpIsComplete(readFile(safety)));
    // The connection goes on with a clean session, not with the half-run file's settings.
    EXPECT_EQ(scalar("SELECT @@foreign_key_checks"), "1");
    EXPECT_TRUE(scalar("SELECT @@sql_mode").contains("STRICT_TRANS_TABLES"));
  }
}

TEST_F(BackupTest, DeclinedRestoreChangesNothing) {
  const QString file = work.path() + "/good.sql";
  ASSERT_TRUE(DumpToFile(source(), file).ok);
  exec("UPDATE payments SET ammount = 7");
  const auto before = checksums();
  const struct {
    const char* name;
    QList<TMsgButton> answers;
    QStringList files;
    bool reachesWarning;
  } cases[] = {
      {"No to the first question", {TMsgButton::No}, {file}, false},
      {"file dialog cancelled", {TMsgButton::Yes}, {}, false},
      {"No to the warning", {TMsgButton::Yes, TMsgButton::No}, {file}, true},
      {"first box closed without an answer", {TMsgButton::Cancel}, {file}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.reset();
    for (TMsgButton b : c.answers) dialogs.answers.enqueue(b);
    for (const QString& f : c.files) dialogs.files.enqueue(f);
    EXPECT_FALSE(RunRestore(*db, backup, source(), hooks));
    EXPECT_EQ(dialogs.messages.contains(Warning), c.reachesWarning);
    EXPECT_EQ(checksums(), before);
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
  }
  EXPECT_EQ(restarts, 0);
}

// The backup is of the connection the program works on, named after its profile, whatever the
// profile file names meanwhile (another hotel chosen in a change of connection that did not
// happen, slot 0 edited).
TEST_F(BackupTest, MenuBackupUsesTheWorkstationSettingsAndTheConnectionInUse) {
  TdmLumarin dm;
  dm.UniLumarin.open(settings());
  ProfileName = "Main Hotel";
  ConnectionProfiles = {};
  ConnectionProfiles[0] = {"Other Hotel", "lumarin_other", "other", "secret", "other-host"};
  BackupFolder1 = folder.path();
  BackupFolder2 = folder2.path();
  BackupDepth = 2;
  BackupOnExit = false;
  RunExitBackup();
  EXPECT_TRUE(filesIn(folder.path()).isEmpty());
  BackupOnExit = true;
  RunExitBackup();
  EXPECT_TRUE(RunBackup());
  const QString base = BackupBaseName(folder2.path(), "Main Hotel", Today());
  EXPECT_TRUE(DumpIsComplete(readFile(BackupGenerationFile(base, 1))));
  EXPECT_TRUE(readFile(BackupGenerationFile(base, 1)).contains("Database: " + settings().database.toUtf8()));
  EXPECT_TRUE(DumpIsComplete(readFile(BackupGenerationFile(base, 2))));
  EXPECT_EQ(filesIn(folder.path()).size(), 2);
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();

  // Without a connection there is nothing to dump: told, the copies kept.
  dm.UniLumarin.close();
  EXPECT_FALSE(RunBackup());
  EXPECT_EQ(dialogs.messages,
            QStringList({"Δεν υπάρχει σύνδεση με τη βάση δεδομένων.\nΤα προηγούμενα αντίγραφα ασφαλείας έμειναν ως "
                         "είχαν."}));
  EXPECT_EQ(filesIn(folder.path()).size(), 2);
  BackupFolder1.clear();
  BackupFolder2.clear();
  BackupDepth = 1;
  BackupOnExit = false;
  ConnectionProfiles = {};
  ProfileName.clear();
}

TEST(BackupFiles, DeleteOnlyOnYesAndOpenEachFolderThatIsSet) {
  ScriptedDialogs::instance().reset();
  QTemporaryDir one, two;
  for (const QString& f : {one.filePath("Demo_01-07-26_1.sql"), one.filePath("other.SQL"), one.filePath("keep.txt"),
                           two.filePath("Demo_01-07-26_2.sql")}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TBackupSettings s;
  s.BackupFolder1 = one.path();
  s.BackupFolder2 = two.path();

  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  EXPECT_FALSE(DeleteBackupFiles(s));
  EXPECT_EQ(QDir(one.path()).entryList(QDir::Files).size(), 3);
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Διαγραφή αρχείων");

  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  EXPECT_TRUE(DeleteBackupFiles(s));
  EXPECT_EQ(QDir(one.path()).entryList(QDir::Files), QStringList({"keep.txt"}));
  EXPECT_TRUE(QDir(two.path()).entryList(QDir::Files).isEmpty());

  s.BackupFolder2.clear();
  OpenBackupFolders(s);
  EXPECT_EQ(ScriptedDialogs::instance().opened, QStringList({one.path()}));
}

TEST_F(BackupTest, BackupsAndSafetyDumpsAreReadableByTheirOwnerOnly) {
  backup.BackupFolder2 = folder2.path();
  ASSERT_TRUE(RunBackup(backup, source(), Day)) << dialogs.messages.join("\n").toStdString();
  ASSERT_TRUE(RunBackup(backup, source(), Day)) << dialogs.messages.join("\n").toStdString();
  answerRestore(generation(folder.path(), 1));
  ASSERT_TRUE(RunRestore(*db, backup, source(), hooks)) << dialogs.messages.join("\n").toStdString();
  QStringList files;
  for (const QString& dir : {folder.path(), folder2.path()})
    for (const QString& f : filesIn(dir)) files << QDir(dir).filePath(f);
  ASSERT_EQ(files.size(), 5) << files.join(", ").toStdString();  // 2 + 2 generations, 1 safety dump
  for (const QString& f : files) EXPECT_EQ(modeOf(f), 0600) << f.toStdString();
}

TEST_F(BackupTest, WhatADeadRunLeftBehindGoesAtTheNextBackup) {
  // A run that died during its dump: its option file (with the password) and its unfinished
  // dump. Files just written may belong to a run that is still going and stay.
  const QString stalePart = generation(folder.path(), 1) + ".0123456789ab.part";
  const QString freshPart = generation(folder.path(), 1) + ".ba9876543210.part";
  const QString otherPart = folder.path() + "/download.part";
  const QString staleOptions = QDir(QDir::tempPath()).filePath("lumarin-Zq81xT.cnf");
  const QString freshOptions = QDir(QDir::tempPath()).filePath("lumarin-Zq81xU.cnf");
  writeOldFile(stalePart, "-- MariaDB dump", 3600);
  writeOldFile(freshPart, "-- MariaDB dump", 10);
  writeOldFile(otherPart, "not ours", 3600);
  writeOldFile(staleOptions, "[client]\npassword=\"secret\"\n", 3600);
  writeOldFile(freshOptions, "[client]\npassword=\"secret\"\n", 10);

  ASSERT_TRUE(RunBackup(backup, source(), Day)) << dialogs.messages.join("\n").toStdString();
  EXPECT_FALSE(QFile::exists(stalePart));
  EXPECT_FALSE(QFile::exists(staleOptions));
  EXPECT_TRUE(QFile::exists(freshPart));
  EXPECT_TRUE(QFile::exists(freshOptions));
  EXPECT_TRUE(QFile::exists(otherPart));
  QFile::remove(freshOptions);

  // At start the same is done for the workstation's folders.
  writeOldFile(stalePart, "-- MariaDB dump", 3600);
  RemoveStaleBackupFiles(backup);
  EXPECT_FALSE(QFile::exists(stalePart));
}

TEST_F(BackupTest, TheProgramsAccountReachesItsOwnDatabasesOnly) {
  // The test account is set up as the program's account is (scripts/lib.sh ensure_app_user):
  // rights on its databases, nothing on any other and nothing server-wide.
  const QString name = "other_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
  const struct {
    const char* what;
    QString sql;
  } refused[] = {
      {"a database outside its own", "CREATE DATABASE `" + name + "`"},
      {"a table in the server's own database", "CREATE TABLE mysql.planted (x INT)"},
      {"reading the server's accounts", "SELECT COUNT(*) FROM mysql.user"},
      {"an account of its own", "CREATE USER '" + name + "'@'localhost'"},
      {"another session's rights", "GRANT SELECT ON `" + settings().database + "`.* TO 'nobody'@'localhost'"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(db->run([&](QSqlQuery& q) { return q.exec(c.sql); }), DbError);
  }
  // Its own: what a restore does.
  const QString own = settings().database + "_restored";
  exec("CREATE DATABASE `" + own + "`; DROP DATABASE `" + own + "`;");
}

TEST(RestoreFile, HeaderNamesTheDumpsDatabase) {
  EXPECT_EQ(DumpHeaderDatabase("-- MariaDB dump 10.19  Distrib 10.11.6-MariaDB\n--\n"
                               "-- Host: 127.0.0.1    Database: lt_1_2\n-- -----\n"),
            "lt_1_2");
  EXPECT_EQ(DumpHeaderDatabase("-- MariaDB dump\n--\n-- Host: localhost    Database: \n"), "");
  EXPECT_TRUE(DumpHeaderDatabase("CREATE TABLE t (x INT);\n").isNull());
}

TEST(RestoreFile, StatementsThatReachAnotherDatabase) {
  const struct {
    const char* statement;
    const char* foreign;  // nullptr: none
  } cases[] = {
      {"CREATE TABLE `notes` (id INT)", nullptr},
      {"CREATE TABLE `other`.`t` (x INT)", "other"},
      {"CREATE TABLE IF NOT EXISTS other.t (x INT)", "other"},
      {"/*!40101 CREATE TABLE `other`.`t` (x INT) */", "other"},
      {"CREATE TABLE t LIKE other.t", "other"},
      {"CREATE TABLE t AS SELECT * FROM other.t", "other"},
      {"INSERT INTO `ours`.`notes` VALUES (1,'other.t'),(2,'USE other')", nullptr},
      {"INSERT INTO other.notes VALUES (1)", "other"},
      {"INSERT INTO notes SELECT * FROM ours.notes, other.notes", "other"},
      {"REPLACE LOW_PRIORITY INTO `other`.`notes` (id) VALUES (1)", "other"},
      {"LOCK TABLES `notes` WRITE, `other`.`t` WRITE", "other"},
      {"DROP TABLE IF EXISTS `notes`, `other`.`t`", "other"},
      {"RENAME TABLE notes TO other.notes", "other"},
      {"ALTER TABLE notes RENAME TO other.notes", "other"},
      {"TRUNCATE TABLE other.t", "other"},
      {"UPDATE other.t SET x = 1", "other"},
      {"DELETE FROM other.t", "other"},
      {"USE `other`", "other"},
      {"USE ours", nullptr},
      {"CREATE DATABASE /*!32312 IF NOT EXISTS*/ `other` /*!40100 DEFAULT CHARACTER SET utf8mb4 */", "other"},
      {"DROP DATABASE IF EXISTS `ours`", nullptr},
      {"CREATE DEFINER=`u`@`localhost` TRIGGER tr BEFORE INSERT ON other.t FOR EACH ROW SET NEW.x = 1", "other"},
      {"CREATE DEFINER=`u`@`%` PROCEDURE p() BEGIN INSERT INTO other.t VALUES (1); END", "other"},
      {"CREATE ALGORITHM=UNDEFINED DEFINER=`u`@`%` SQL SECURITY DEFINER VIEW `v` AS select `notes`.`id` AS `id` "
       "from `notes` join `rooms` on `notes`.`id` = `rooms`.`floor`",
       nullptr},
      {"CREATE VIEW v AS SELECT EXTRACT(YEAR FROM b.arrival) AS y FROM bookings b", nullptr},
      {"-- USE other\nSELECT 1", nullptr},
      {"SELECT 'CREATE TABLE other.t' # USE other", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    const QString found = ForeignDatabaseIn(QString::fromUtf8(c.statement), "ours");
    if (c.foreign) EXPECT_EQ(found, QString::fromUtf8(c.foreign));
    else EXPECT_TRUE(found.isNull()) << found.toStdString();
  }
}

// Her link to the server stops passing anything while she makes a backup into two folders. The
// desk answers throughout (a timer of its thread beats), a window says the backup runs with the
// time so far; she stops it, or the server stays silent past the link's read timeout. Either
// way the tool ends, its unfinished file goes, every generation stays, the second folder gets
// no dump, and she is told: at once, also while another box stands over the backup's window
// (as the desk's own about the link does), which she answers only later.
TEST_F(BackupTest, ABackupOnAStalledLinkNeverHoldsTheDeskAndKeepsTheLastGoodCopy) {
  const struct {
    const char* name;
    bool stop;
    QString told;
    qint64 atLeastMs, atMostMs;
    bool otherBox;
  } cases[] = {
      {"stopped by her", true, "Το αντίγραφο ασφαλείας διακόπηκε.", 2500, 4000, false},
      {"the server silent", false, "Ο διακομιστής δεν απάντησε για 3 δευτερόλεπτα· το πρόγραμμα", 3000, 6000, false},
      {"the server silent under another box", false, "Ο διακομιστής δεν απάντησε για 3 δευτερόλεπτα· το πρόγραμμα",
       7000, 12000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProxy proxy(settings().port, 120);
    const TDumpSource s = sourceThrough(proxy);
    QTemporaryDir dir, dir2;
    seedGenerations(dir.path());
    seedGenerations(dir2.path());
    backup.BackupFolder1 = dir.path();
    backup.BackupFolder2 = dir2.path();
    proxy.freeze(120);

    ScreenWithoutDesktop screen;
    BackupWatcher she(c.stop ? c.atLeastMs : -1);
    THeartbeat beat;
    // When the backup's window, its unfinished file and the box standing over it went, and when
    // she was told (ms since the start; -1: not yet).
    qint64 windowGone = -1, partGone = -1, otherGone = -1, told = -1;
    bool windowSeen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      bool standing = false;
      for (QWidget* w : QApplication::topLevelWidgets())
        standing = standing || (w->objectName() == QLatin1String("dlgWorkRunning") && w->isVisible());
      if (standing && !windowSeen && c.otherBox)
        QTimer::singleShot(0, [&] {
          QDialog other;
          other.setObjectName("otherBox");
          QTimer::singleShot(8000, &other, &QDialog::reject);
          other.exec();
          otherGone = she.elapsed();
        });
      windowSeen = windowSeen || standing;
      if (windowSeen && !standing && windowGone < 0) windowGone = she.elapsed();
      if (windowSeen && partGone < 0 && QDir(dir.path()).entryList({"*.part"}, QDir::Files).isEmpty())
        partGone = she.elapsed();
      if (!she.seen.isEmpty() && told < 0) told = she.elapsed();
    });
    look.start(20);
    EXPECT_FALSE(RunBackup(backup, s, Day));
    look.stop();
    const qint64 took = she.elapsed();
    if (c.otherBox) {
      std::cout << c.name << ": the window went after " << windowGone << " ms, the unfinished file after " << partGone
                << " ms, told after " << told << " ms, the other box went after " << otherGone << " ms\n";
      EXPECT_GT(otherGone, 0);
      for (const qint64 at : {windowGone, partGone, told}) {
        EXPECT_GE(at, 3000);
        EXPECT_LT(at, 6000);
        EXPECT_LT(at, otherGone);
      }
    }
    std::cout << c.name << ": ended after " << took << " ms, the thread held " << beat.longestMs() << " ms at most\n";
    EXPECT_LT(beat.longestMs(), 1000);
    EXPECT_GE(took, c.atLeastMs);
    EXPECT_LT(took, c.atMostMs);
    if (!c.otherBox) {  // else the other box stands over the time shown from the start
      EXPECT_EQ(she.timesShown.value(0), "Χρόνος μέχρι τώρα: 0:00");
      EXPECT_TRUE(she.timesShown.contains("Χρόνος μέχρι τώρα: 0:01")) << she.timesShown.join(", ").toStdString();
    }
    expectGenerationsKept(dir.path());
    expectGenerationsKept(dir2.path());
    const QStringList& seen = she.seen;
    ASSERT_EQ(seen.size(), 2) << seen.join("\n").toStdString();
    EXPECT_TRUE(seen[0].contains(dir.path()) && seen[0].contains(c.told) && seen[0].contains(Kept))
        << seen[0].toStdString();
    EXPECT_TRUE(seen[1].contains(dir2.path()) && seen[1].contains("Δεν ξεκίνησε") && seen[1].contains(Kept))
        << seen[1].toStdString();
  }
}

// While a dump runs, a box comes up over its window: the desk's own notice about the link, or a
// question, from a part of the program that goes on meanwhile. The dump's window is the active
// window then, so the box stands on it. The dump ends under the box: complete over a slow link, or
// stopped once a stalled link has been silent past its read timeout. At once the dump's window
// goes and its file is put in place or removed, a failure told; the box stays until she answers
// it, and gives her answer. The menu's backup, and the copy a restore keeps of the database as it
// stands (then the restore goes on, or does not happen).
TEST_F(BackupTest, ABoxOverTheDumpsWindowOutlivesItsEndAndTheFileIsFinishedOrRemoved) {
  enum TJob { Backup, Restore };
  const struct {
    const char* name;
    TJob job;
    bool stalled;
    bool question;  // the box standing: a question, else a message
  } cases[] = {
      {"the backup, a slow link, a message over it", Backup, false, false},
      {"the backup, a slow link, a question over it", Backup, false, true},
      {"the backup, a stalled link, a message over it", Backup, true, false},
      {"the backup, a stalled link, a question over it", Backup, true, true},
      {"the restore's copy, a slow link, a message over it", Restore, false, false},
      {"the restore's copy, a slow link, a question over it", Restore, false, true},
      {"the restore's copy, a stalled link, a message over it", Restore, true, false},
      {"the restore's copy, a stalled link, a question over it", Restore, true, true},
  };
  // The restore's own questions answered «Ναι» and its file chosen at once; the rest on the screen.
  class Screen : public ScreenWithoutDesktop {
  public:
    QString file;
    TMsgButton question(const QString&, const QList<TMsgButton>&, const QString&) override { return TMsgButton::Yes; }
    QString openFileName(const QString&, const QString&, const QString&) override { return file; }
  };
  const QString notice = "Ο διακομιστής της βάσης δεδομένων δεν απαντά (καμία απάντηση σε 15 δευτερόλεπτα).";
  const QString asked = "Να ανοίξει ξανά η λίστα;";
  const QString restoreFile = work.path() + "/good.sql";
  ASSERT_TRUE(DumpToFile(source(), restoreFile).ok);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProxy proxy(settings().port, 120);
    const TDumpSource s = sourceThrough(proxy);
    QTemporaryDir dir;
    seedGenerations(dir.path());
    backup.BackupFolder1 = dir.path();
    backup.BackupFolder2.clear();
    restarts = 0;
    if (c.stalled) proxy.freeze(120);
    else proxy.delayReplies(10);
    const auto dumpsWindowStands = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("dlgWorkRunning") && w->isVisible()) return true;
      return false;
    };

    Screen screen;
    screen.file = restoreFile;
    bool boxAsked = false, boxReturned = false;
    TMsgButton answer = TMsgButton::None;
    QStringList told;           // the messages she read, but the box standing
    QStringList filesAnswered;  // the folder's files as she answered the box
    bool dumpsWindowSeen = false, toldBeforeAnswered = false;
    QPointer<QMessageBox> standing;
    QTimer she;
    QObject::connect(&she, &QTimer::timeout, [&] {
      QWidget* top = QApplication::activeModalWidget();
      if (!boxAsked && top && top->objectName() == QLatin1String("dlgWorkRunning") && top->isVisible()) {
        // Over the active window, as the desk's own notice and the questions of the program come.
        boxAsked = dumpsWindowSeen = true;
        QTimer::singleShot(0, [&] {
          if (c.question) answer = screen.TScreenDialogs::question(asked, {TMsgButton::Yes, TMsgButton::No}, {});
          else screen.TScreenDialogs::message(notice, TMsgKind::Warning);
          boxReturned = true;
        });
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible()) return;
      if (box->text() == (c.question ? asked : notice)) standing = box;
      if (box != standing) {
        if (told.isEmpty() || told.last() != box->text()) told << box->text();
        QTimer::singleShot(0, box, [box] { box->buttons().constFirst()->click(); });
        return;
      }
      // She answers the box once the dump's window went and its file was dealt with.
      if (dumpsWindowStands() || !QDir(dir.path()).entryList({"*.part"}, QDir::Files).isEmpty()) return;
      if (c.stalled && told.isEmpty()) return;
      toldBeforeAnswered = !told.isEmpty();
      filesAnswered = filesIn(dir.path());
      QAbstractButton* button = box->button(c.question ? QMessageBox::No : QMessageBox::Ok);
      QTimer::singleShot(0, button, [button] { button->click(); });
    });
    she.start(50);
    QElapsedTimer took;
    took.start();
    bool ok = false;
    if (c.job == Backup) ok = RunBackup(backup, s, Day);
    else ok = RunRestore(*db, backup, s, hooks);
    she.stop();
    std::cout << c.name << ": over after " << took.elapsed() << " ms, told: " << told.join(" | ").toStdString() << "\n";

    EXPECT_TRUE(dumpsWindowSeen);
    EXPECT_TRUE(boxReturned) << "the box did not give her answer";
    EXPECT_FALSE(filesAnswered.isEmpty()) << "the box did not stand until the dump was over";
    if (c.question) EXPECT_EQ(answer, TMsgButton::No);
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.part"}, QDir::Files).isEmpty());
    const QStringList safety = filesAnswered.filter("_before_restore.sql");
    if (c.stalled) {
      EXPECT_FALSE(ok);
      expectGenerationsKept(dir.path());
      EXPECT_TRUE(toldBeforeAnswered);
      ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
      EXPECT_TRUE(told[0].contains("Ο διακομιστής δεν απάντησε για 3 δευτερόλεπτα")) << told[0].toStdString();
      EXPECT_TRUE(told[0].contains(c.job == Backup ? Kept : Unchanged)) << told[0].toStdString();
      EXPECT_TRUE(safety.isEmpty()) << filesAnswered.join(", ").toStdString();
      EXPECT_EQ(restarts, 0);
    } else if (c.job == Backup) {
      // Put in place, the generations rotated, before she answered.
      EXPECT_TRUE(ok);
      EXPECT_TRUE(told.isEmpty()) << told.join("\n").toStdString();
      EXPECT_EQ(filesAnswered, filesIn(dir.path()));
      EXPECT_TRUE(DumpIsComplete(readFile(generation(dir.path(), 1))));
      EXPECT_EQ(readFile(generation(dir.path(), 2)), "g1");
    } else {
      // The copy complete before she answered; then the restore went on.
      EXPECT_TRUE(ok);
      ASSERT_EQ(safety.size(), 1) << filesAnswered.join(", ").toStdString();
      EXPECT_TRUE(DumpIsComplete(readFile(QDir(dir.path()).filePath(safety[0]))));
      EXPECT_EQ(told, QStringList({QString(Done).replace(u'\r', u'\n')}));
      EXPECT_EQ(restarts, 1);
    }
  }
}

// A database of the installation's schema with the fixture rows on a server of the test's own,
// a good backup of it in a folder apart, and the live data changed since (before: its checksums).
class RestoreOnAServerThatDies : public ::testing::Test {
protected:
  void SetUp() override {
    dialogs.reset();
    ASSERT_FALSE(FindDumpTool().isEmpty()) << "mariadb-dump or mysqldump is needed";
    server.start();
    {
      DbConnection root("dies_setup");
      root.open(server.settings("mysql"));
      DbScript(root).execute("CREATE DATABASE " + name + " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    }
    QFile schema(LUMARIN_SOURCE_DIR "/db/schema.sql");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    db = std::make_unique<DbConnection>("dies_program");
    db->open(server.settings(name));
    DbScript(*db).execute(QString::fromUtf8(schema.readAll()) + FixtureRows);
    backup.BackupFolder1 = folder.path();
    source = {server.settings(name), "Main Hotel", {}};
    ASSERT_TRUE(DumpToFile(source, file).ok);
    DbScript(*db).execute("UPDATE payments SET ammount = 7; DELETE FROM notes;");
    before = checksumsOf(*db);
  }

  // Answers for a restore of the good backup, and hooks that kill the server half-way through
  // it (and start it again when asked).
  TRestoreHooks restoreThatKillsTheServer(bool startAgain) {
    dialogs.answers << TMsgButton::Yes << TMsgButton::Yes;
    dialogs.files << file;
    killed = false;
    TRestoreHooks hooks;
    hooks.restart = [] {};
    hooks.recoverySeconds = 2;
    hooks.progress = [this, startAgain](int done, int total) {
      if (killed || done < total / 2) return;
      killed = true;
      server.kill();
      if (startAgain) server.start();
    };
    return hooks;
  }

  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  TPrivateServer server;
  const QString name = "lumarin_restore";
  std::unique_ptr<DbConnection> db;
  QTemporaryDir folder, work;
  TBackupSettings backup;
  TDumpSource source;
  const QString file = work.path() + "/good.sql";
  QMap<QString, QString> before;
  bool killed = false;
};

// The server dies in the middle of a restore. When it comes back, the failed restore loads the
// safety dump on a session of its own; when it stays away, the message names the safety dump,
// and that file brings the database back once the server is there again.
TEST_F(RestoreOnAServerThatDies, TheDatabaseComesBackOrTheSafetyFileIsNamed) {
  ASSERT_EQ(before.size(), SchemaTableCount());

  for (const bool startedAgain : {true, false}) {
    SCOPED_TRACE(startedAgain ? "killed and started again" : "killed and kept away");
    dialogs.reset();
    TRestoreHooks hooks = restoreThatKillsTheServer(startedAgain);
    EXPECT_FALSE(RunRestore(*db, backup, source, hooks));
    ASSERT_TRUE(killed);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const QString m = dialogs.messages.last();
    const QString safety = safetyFileIn(m);
    EXPECT_TRUE(DumpIsComplete(readFile(safety))) << m.toStdString();
    if (startedAgain) {
      EXPECT_TRUE(m.contains("Η βάση δεδομένων επανήλθε όπως ήταν πριν από την επαναφορά.")) << m.toStdString();
    } else {
      EXPECT_TRUE(m.contains("Η βάση δεδομένων ΔΕΝ επανήλθε")) << m.toStdString();
      EXPECT_TRUE(m.contains("θα φορτωθεί στην επόμενη εκκίνηση του προγράμματος")) << m.toStdString();
      EXPECT_TRUE(m.contains("να το φορτώσετε με «Επαναφορά βάσης δεδομένων»")) << m.toStdString();
      server.start();
      db->open(server.settings(name));
      dialogs.reset();
      dialogs.answers << TMsgButton::Yes << TMsgButton::Yes;
      dialogs.files << safety;
      hooks.progress = {};
      ASSERT_TRUE(RunRestore(*db, backup, source, hooks)) << dialogs.messages.join("\n").toStdString();
    }
    EXPECT_EQ(checksumsOf(*db), before);
  }
}

// A restore whose server stays away leaves a half-loaded database. The next start loads the
// safety copy as soon as the server answers, says so while it cannot, and never loads a copy
// over a database that a load completed since.
TEST_F(RestoreOnAServerThatDies, TheNextStartFinishesItOnceAndNeverOverNewerData) {
  EXPECT_FALSE(RunRestore(*db, backup, source, restoreThatKillsTheServer(false)));
  ASSERT_TRUE(killed);
  const QString safety = safetyFileIn(dialogs.messages.last());
  const QString marker = safety + ".pending";
  ASSERT_TRUE(QFile::exists(marker)) << dialogs.messages.last().toStdString();
  const QByteArray markerText = readFile(marker);
  db.reset();

  // Server still away: said at every start, and still pending.
  for (int start = 1; start <= 2; ++start) {
    const QStringList said = ResumePendingRestores(server.settings(name), {folder.path()});
    ASSERT_EQ(said.size(), 1) << start;
    EXPECT_TRUE(said[0].contains("δεν έχει επανέλθει") && said[0].contains(QDir::toNativeSeparators(safety)))
        << said[0].toStdString();
    EXPECT_TRUE(QFile::exists(marker));
  }
  // Another database's start has nothing to do with it.
  EXPECT_TRUE(ResumePendingRestores(server.settings("other"), {folder.path()}).isEmpty());

  server.start();
  {
    DbConnection look("pending_look");
    look.open(server.settings(name));
    EXPECT_NE(checksumsOf(look), before);  // half a restore: tables missing
  }
  QStringList said = ResumePendingRestores(server.settings(name), {folder.path(), folder.path()});
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains("φορτώθηκε τώρα")) << said[0].toStdString();
  EXPECT_FALSE(QFile::exists(marker));
  db = std::make_unique<DbConnection>("pending_program");
  db->open(server.settings(name));
  EXPECT_EQ(checksumsOf(*db), before);
  EXPECT_TRUE(ResumePendingRestores(server.settings(name), {folder.path()}).isEmpty());

  // A mark that outlived its load (put back by hand, or left by a run that died after the
  // load) meets a complete database with newer data: the copy is not loaded over it.
  DbScript(*db).execute("INSERT INTO notes (`lines`) VALUES ('νεότερη')");
  const auto newer = checksumsOf(*db);
  writeFile(marker, markerText);
  said = ResumePendingRestores(server.settings(name), {folder.path()});
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains("δεν φορτώθηκε ξανά")) << said[0].toStdString();
  EXPECT_FALSE(QFile::exists(marker));
  EXPECT_EQ(checksumsOf(*db), newer);
}

}  // namespace
