/*
 * Gives each test a database of its own and the helpers to fill, read and wait on it. The
 * constructor of TestDatabase creates the database over a connection to information_schema and
 * runs the schema over a second one; its destructor drops it. DbTest ties this to the life of a
 * test and turns a DbError into a test failure. Server addresses and accounts come from
 * environment variables read at each call, while the schema text is read once.
 */
#include "support/TestDb.h"

#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "support/ScriptedDialogs.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

namespace {
QString schemaText() {
  // The first call decides for the whole process: a later change of LUMARIN_SCHEMA has no effect,
  // and a failed read stays an empty text, which SetUp() reports.
  static const QString text = [] {
    QString path = qEnvironmentVariable("LUMARIN_SCHEMA");
    if (path.isEmpty()) path = QStringLiteral(LUMARIN_SOURCE_DIR "/db/schema.sql");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
  }();
  return text;
}

QAtomicInt counter;
}  // namespace

DbSettings TestServerSettings() {
  DbSettings s;
  s.server = qEnvironmentVariable("LUMARIN_TEST_DB_HOST");
  s.port = qEnvironmentVariable("LUMARIN_TEST_DB_PORT").toInt();
  s.user = qEnvironmentVariable("LUMARIN_TEST_DB_USER");
  s.password = qEnvironmentVariable("LUMARIN_TEST_DB_PASSWORD");
  return s;
}

DbSettings TestServerAdminSettings() {
  DbSettings s = TestServerSettings();
  s.user = qEnvironmentVariable("LUMARIN_TEST_DB_ADMIN_USER");
  s.password = qEnvironmentVariable("LUMARIN_TEST_DB_ADMIN_PASSWORD");
  s.database = QStringLiteral("mysql");
  return s;
}

TestDatabase::TestDatabase() : TestDatabase(schemaText()) {}

QString FixtureText(const QString& name) {
  QFile f(QStringLiteral(LUMARIN_SOURCE_DIR "/tests/fixtures/") + name);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

TestDatabase::TestDatabase(const QString& schemaScript) {
  // Process 4242 names its first database lt_4242_0_ followed by eight hex digits. The counter
  // separates databases within a process, the random part those of a process that gets the same id
  // later.
  name_ = QStringLiteral("lt_%1_%2_%3")
              .arg(QCoreApplication::applicationPid())
              .arg(counter.fetchAndAddRelaxed(1))
              .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  // The program's test account makes and drops its own databases (its rights cover the names
  // lt_...); information_schema is the one database every account may enter.
  DbSettings admin = TestServerSettings();
  if (admin.server.isEmpty() || admin.port == 0)
    throw DbError(QStringLiteral("LUMARIN_TEST_DB_* not set: run the tests through scripts/test"));
  admin.database = QStringLiteral("information_schema");
  {
    DbConnection c(QStringLiteral("admin_") + name_);
    c.open(admin);
    c.run([&](QSqlQuery& q) {
      return q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name_));
    });
  }
  DbConnection c(QStringLiteral("schema_") + name_);
  c.open(settings());
  DbScript(c).execute(schemaScript);
}

TestDatabase::~TestDatabase() {
  // An exception that left a destructor would end the whole test program, so a failed drop is
  // passed over.
  try {
    DbSettings admin = TestServerSettings();
    admin.database = QStringLiteral("information_schema");
    DbConnection c(QStringLiteral("drop_") + name_);
    c.open(admin);
    c.run([&](QSqlQuery& q) { return q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_)); });
  } catch (...) {}
}

DbSettings TestDatabase::settings() const {
  DbSettings s = TestServerSettings();
  s.database = name_;
  return s;
}

void DbTest::SetUp() {
  ScriptedDialogs::instance().reset();
  ASSERT_FALSE(schemaText().isEmpty()) << "db/schema.sql not found";
  try {
    database_ = std::make_unique<TestDatabase>();
    // The connection takes its name from the database, so it differs from test to test.
    db = std::make_unique<DbConnection>(QStringLiteral("test_") + database_->name());
    db->open(settings());
  } catch (const DbError& e) {
    FAIL() << e.text().toStdString();
  }
}

void DbTest::TearDown() {
  // The connection goes before the database it is open on is dropped.
  db.reset();
  database_.reset();
}

QStringList QueryRows(DbConnection& db, const QString& sql) {
  DbQuery q(db, sql);
  q.open();
  QStringList out;
  for (int r = 0; r < q.recordCount(); ++r) {
    QStringList cells;
    // A row of 1, NULL and x becomes "1||x".
    for (int c = 0; c < q.fieldNames().size(); ++c) cells << q.value(r, c).toString();
    out << cells.join('|');
  }
  return out;
}

bool RunEventsUntil(const std::function<bool()>& done, int ms) {
  const QDeadlineTimer deadline(ms);
  // The condition is asked before the deadline, so one that already holds succeeds even with ms at
  // 0. Each round may take some 30 ms, so the wait can run slightly past ms.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

bool KeeperSettled(DbConnection& db, int ms) {
  return RunEventsUntil([&] { return !db.hasPending(); }, ms);
}

void DbTest::exec(const QString& sql) {
  try {
    DbScript(*db).execute(sql);
  } catch (const DbError& e) {
    // FAIL() returns from this helper only: the test is marked as failed, but its body goes on
    // after the call.
    FAIL() << e.text().toStdString();
  }
}
