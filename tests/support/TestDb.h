#pragma once
// A fresh database for one test, made from db/schema.sql on the test server that scripts/test
// started (its address comes in LUMARIN_TEST_DB_* variables), and dropped afterwards.
//
// Use the fixture DbTest: it gives the test `db` (a connection to its own database) and
// settings() to open more connections to the same database (a second workstation).

#include "platform/db/DbConnection.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <memory>

// The server's address with no database chosen; fails the test when scripts/test did not set it.
DbSettings TestServerSettings();
// An account with every right on the test server (database "mysql"), for tests that play the
// database administrator; the program's own test account has rights on the tests' databases only.
DbSettings TestServerAdminSettings();

class TestDatabase {
public:
  TestDatabase();  // creates the database and runs the schema
  // Creates the database and runs the given script instead (an earlier version's schema).
  explicit TestDatabase(const QString& schemaScript);
  ~TestDatabase();  // drops it
  const QString& name() const { return name_; }
  DbSettings settings() const;

private:
  QString name_;
};

// The text of a file of tests/fixtures (empty when it cannot be read).
QString FixtureText(const QString& name);

// The rows a statement reads, each as its values joined by "|" (NULL as empty), for comparing
// whole tables before and after a change.
QStringList QueryRows(DbConnection& db, const QString& sql);

// The program runs on (its timers fire, its links are heard) until done() or ms have passed;
// tells which.
bool RunEventsUntil(const std::function<bool()>& done, int ms);
// The desk's program runs on until its session keeper has run the statements left with it (a
// closed window's release), as it does at once while its event loop runs; false when they are
// not done within ms.
bool KeeperSettled(DbConnection& db, int ms = 10000);

class DbTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  DbSettings settings() const { return database_->settings(); }
  // Runs statements straight on the test's connection (fixtures); fails the test on error.
  void exec(const QString& sql);

  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<DbConnection> db;
};
