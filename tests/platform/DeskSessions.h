#pragma once
// A desk on an account of the test's own that the server allows three sessions, as a hosting's
// max_user_connections does: her statements, the keeper's names and the reader's lists. The link
// to the server passes a proxy, with timeouts of two seconds.
#include "data/Locks.h"
#include "support/NotesList.h"
#include "support/RunningDesk.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QCoreApplication>

#include <memory>

class DeskSessions : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    admin = std::make_unique<DbConnection>(QStringLiteral("desk_sessions_admin"));
    admin->open(TestServerAdminSettings());
    account = QStringLiteral("desk_%1").arg(QCoreApplication::applicationPid());
    Sql(*admin, QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(account));
    Sql(*admin, QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'γραφείο' WITH MAX_USER_CONNECTIONS 3")
                    .arg(account));
    Sql(*admin, QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'127.0.0.1'").arg(settings().database, account));
  }
  void TearDown() override {
    list.reset();
    locks.reset();
    link.reset();
    proxy.reset();
    Sql(*admin, QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(account));
    admin.reset();
    DbTest::TearDown();
  }
  // A desk of the account, through a new proxy.
  void openDesk() {
    proxy = std::make_unique<TestProxy>(settings().port, 120);
    DbSettings s = proxy->through(settings());
    s.user = account;
    s.password = QStringLiteral("γραφείο");
    s.connectTimeout = s.readTimeout = s.writeTimeout = 2;
    link = std::make_unique<DbConnection>();
    link->open(s);
  }
  // A desk as the day has it, after whatever the one before left: the keeper holds its names (a
  // lock taken), the reader has read a list, so that the account's three places are taken.
  void openDayDesk() {
    list.reset();
    locks.reset();
    link.reset();
    proxy.reset();
    ASSERT_TRUE(RunUntil([&] { return sessions() == 0; }, 10000)) << "the case before left " << sessions();
    exec("DELETE FROM todo");
    exec("DELETE FROM lock_status");
    exec("INSERT INTO todo (note) VALUES ('α')");
    openDesk();
    locks = std::make_unique<TRecordLocks>(*link, QStringLiteral("Μαρία"));
    ASSERT_TRUE(locks->LockRecord("bookings", 1, ""));
    list = std::make_unique<TNotesList>(*link);
    list->refresh->Run();
    ASSERT_TRUE(RunUntil([&] { return list->fresh("α"); }, 10000)) << list->line.text().toStdString();
    ASSERT_TRUE(RunUntil([&] { return sessions() == 3; }, 5000)) << sessions();
  }
  // The account's sessions the server counts now.
  int sessions() {
    return QueryRows(
               *admin,
               QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE user = '%1'").arg(account))
        .value(0)
        .toInt();
  }
  bool alive(qint64 session) {
    return QueryRows(
               *admin,
               QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1").arg(session)) ==
           QStringList("1");
  }
  // The lock table's server lock, which a lock's section holds, is held by no session.
  bool lockTableFree() {
    return QueryRows(*admin, QStringLiteral("SELECT IS_FREE_LOCK(LEFT(CONCAT('lumarin_lock_status_', '%1'), 64))")
                                 .arg(settings().database)) == QStringList("1");
  }

  std::unique_ptr<DbConnection> admin;
  QString account;
  std::unique_ptr<TestProxy> proxy;
  std::unique_ptr<DbConnection> link;
  std::unique_ptr<TRecordLocks> locks;
  std::unique_ptr<TNotesList> list;
};
