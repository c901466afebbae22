// The reader of the lists read by nobody's action, as a server counts and keeps its sessions: a link
// the reader gives up leaves no session behind, and every session of the desk commits as it runs
// whatever the server's default.
#include "DeskSessions.h"

#include "platform/db/DbScript.h"
#include "support/PrivateServer.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>

#include <iostream>

class ReaderSessions : public DeskSessions {};

// The reader gives up its link: no reply within the link's timeout, or the link cut on the way with
// the server's side kept. Its session, which the server still counts, is ended at the server within
// a few seconds; the desk never holds more than its three sessions; her own session ended (killed,
// or by the server after a night) comes back at her next lock and save, never refused by the limit,
// also as the window comes back; and the lists are read again, never told that the account has no
// room. So also while her own work holds the program's thread as the window comes back, longer than
// a connect takes, as a machine busy with other work holds it.
TEST_F(ReaderSessions, ALinkTheReaderGivesUpLeavesNoSessionBehind) {
  enum class Way { Stalled, CutIdle, CutReading, EndedByTheServer };
  const struct {
    const char* what;
    Way way;
    bool night;   // her session and the keeper's were ended by the server before the list comes back
    bool atOnce;  // she locks and saves as the window comes back, before its event loop turns
    bool held;    // her long report holds the thread as the window comes back
  } cases[] = {
      {"the reader's link stalled", Way::Stalled, false, false, false},
      {"the reader's link cut while idle, the server's side kept", Way::CutIdle, false, false, false},
      {"the reader's link cut under its reading, the server's side kept", Way::CutReading, false, false, false},
      {"the reader's link cut while idle; her report holds the thread as the window comes back", Way::CutIdle, false,
       false, true},
      {"a night: her session and the keeper's ended, the reader's link stalled", Way::Stalled, true, false, false},
      {"a night, the reader's link cut, the server's side kept; she locks at once", Way::CutIdle, true, true, false},
      {"a night: every session of the desk ended by the server", Way::EndedByTheServer, true, false, false},
  };
  const QString limit = QStringLiteral("δεν δέχεται άλλες συνδέσεις");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openDayDesk();
    const qint64 reader = link->readerSession();
    const qint64 own = link->connectionId();
    ASSERT_NE(reader, 0);
    const int port = ServerSidePortOf(*admin, reader);
    ASSERT_NE(port, 0);

    int most = 0;
    QStringList lines;
    QElapsedTimer since;
    qint64 readAt = -1, endedAt = -1;  // since the fault, when first seen
    const auto watch = [&] {
      most = qMax(most, sessions());
      if (!list->line.text().isEmpty() && !lines.contains(list->line.text())) lines << list->line.text();
      if (readAt < 0 && list->shown.contains("β") && !list->refresh->Stale()) readAt = since.elapsed();
      if (endedAt < 0 && !alive(reader)) endedAt = since.elapsed();
    };
    since.start();
    if (c.way == Way::Stalled) proxy->stallLinkAt(port);
    if (c.way == Way::CutIdle) proxy->cutClientSideAt(port);
    if (c.way == Way::CutReading) {
      proxy->holdReplyTo("FROM todo");
      list->refresh->Run();
      ASSERT_TRUE(RunUntil([&] { return proxy->heldReplies() > 0; }, 5000));
      proxy->cutClientSideAt(port);
    }
    if (c.night) {
      Sql(*admin, QStringLiteral("KILL CONNECTION %1").arg(own));
      Sql(*admin, QStringLiteral("KILL CONNECTION %1").arg(link->keptNamesSession()));
    }
    if (c.way == Way::EndedByTheServer) {
      Sql(*admin, QStringLiteral("KILL CONNECTION %1").arg(reader));
      // The morning: the server's closes have passed the proxy to the desk's ends of the links.
      ASSERT_TRUE(RunUntil([&] { return sessions() == 0; }, 5000));
      RunFor(300);
      since.restart();
    }
    // Her lock and save, on her own link and with the keeper's names.
    const auto herWork = [&] {
      ScriptedDialogs::instance().reset();
      bool locked = false;
      QString refused;
      try {
        locked = locks->LockRecord("bookings", 18, "");
        DbQuery(*link, "INSERT INTO todo (note) VALUES ('γ')").execute();
      } catch (const DbError& e) {
        refused = e.text();
      }
      EXPECT_TRUE(locked) << ScriptedDialogs::instance().messages.join(" / ").toStdString();
      EXPECT_EQ(refused.toStdString(), "");
    };
    exec("INSERT INTO todo (note) VALUES ('β')");  // another desk's change
    list->refresh->Run();                          // the window comes back
    if (c.held) {
      // Statements the server takes over a second each: the thread stays with her report.
      Sql(*link, "DO SLEEP(1.2)");
      Sql(*link, "DO SLEEP(1.2)");
    }
    if (c.atOnce) herWork();
    RunUntil(
        [&] {
          watch();
          return readAt >= 0 && endedAt >= 0;
        },
        15000);
    EXPECT_GE(readAt, 0) << list->shown.toStdString() << ": " << lines.join(" / ").toStdString();
    EXPECT_GE(endedAt, 0) << "the reader's session " << reader << " lives on";
    EXPECT_LT(endedAt, 8000);

    // Her own session ends (killed, as by an administrator or after a night): her next lock and save
    // come on a new one.
    if (!c.night) {
      Sql(*admin, QStringLiteral("KILL CONNECTION %1").arg(own));
      // She acts a moment later, once the server's close has passed the proxy to her end of the
      // link; a statement already on its way would lose its section's server lock with it.
      ASSERT_TRUE(RunUntil([&] { return !alive(own); }, 5000));
      RunFor(300);
    }
    if (!c.atOnce) herWork();
    EXPECT_EQ(QueryRows(*db, "SELECT COUNT(*) FROM todo WHERE note = 'γ'"), QStringList("1"));
    list->refresh->Run();
    EXPECT_TRUE(RunUntil(
        [&] {
          watch();
          return list->fresh("α β γ");
        },
        10000))
        << list->shown.toStdString() << ": " << lines.join(" / ").toStdString();
    RunFor(1000);
    watch();
    std::cout << c.what << ": read again after " << readAt << " ms, the reader's session ended after " << endedAt
              << " ms (-1: never); at most " << most << " sessions, " << sessions()
              << " at the end; lines: " << lines.join(" / ").toStdString() << "\n";
    EXPECT_LE(most, 3);
    EXPECT_EQ(sessions(), 3);
    for (const QString& l : lines) EXPECT_FALSE(l.contains(limit)) << l.toStdString();
    proxy->thaw();
  }
}

// A server whose sessions start with autocommit off, by its global default or by an init_connect
// that every account without SUPER runs: every session of the desk states autocommit on. The reader
// reads another session's later change, her own reads hold no table against another session's
// LOCK TABLES, and a closed window's release left with the keeper is committed.
TEST(AutocommitOff, EverySessionOfTheDeskCommitsAsItRuns) {
  TPrivateServer server;
  server.start();
  DbConnection root(QStringLiteral("autocommit_root"));
  root.open(server.settings("mysql"));
  DbScript(root).execute(
      "CREATE DATABASE desk; CREATE TABLE desk.todo (todo_id INT AUTO_INCREMENT PRIMARY KEY, note VARCHAR(40)) "
      "ENGINE=InnoDB; CREATE USER 'desk'@'127.0.0.1' IDENTIFIED BY 'γραφείο'; "
      "GRANT ALL ON desk.* TO 'desk'@'127.0.0.1';");
  DbSettings deskSettings = server.settings("desk");
  deskSettings.user = QStringLiteral("desk");
  deskSettings.password = QStringLiteral("γραφείο");
  deskSettings.connectTimeout = deskSettings.readTimeout = deskSettings.writeTimeout = 10;
  // Another desk, or an administrator: a session that commits each statement by its own word.
  DbConnection other(QStringLiteral("autocommit_other"));
  other.open(server.settings("desk"));
  Sql(other, "SET SESSION autocommit = 1, lock_wait_timeout = 5");
  const auto count = [&](const QString& note) {
    return QueryRows(other, QStringLiteral("SELECT COUNT(*) FROM todo WHERE note = '%1'").arg(note)).value(0).toInt();
  };

  const struct {
    const char* what;
    const char* setting;
  } cases[] = {
      {"global autocommit = 0", "SET GLOBAL autocommit = 0, GLOBAL init_connect = ''"},
      {"init_connect = 'SET autocommit = 0'", "SET GLOBAL autocommit = 1, GLOBAL init_connect = 'SET autocommit = 0'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sql(other, "DELETE FROM todo");
    Sql(other, "INSERT INTO todo (note) VALUES ('α')");
    Sql(root, c.setting);
    {
      DbConnection desk(QStringLiteral("autocommit_desk"));
      desk.open(deskSettings);
      // Her own reading, and the list's by nobody's action.
      DbQuery own(desk, "SELECT COUNT(*) FROM todo");
      own.open();
      TNotesList list(desk);
      list.refresh->Run();
      ASSERT_TRUE(RunUntil([&] { return list.fresh("α"); }, 10000)) << list.line.text().toStdString();

      // Another session's change reaches the list read again, and her own reading.
      Sql(other, "INSERT INTO todo (note) VALUES ('β')");
      list.refresh->Run();
      EXPECT_TRUE(RunUntil([&] { return list.fresh("α β"); }, 5000))
          << list.shown.toStdString() << " " << list.line.text().toStdString();
      own.open();
      EXPECT_EQ(own.value(0, 0).toInt(), 2);

      // Nothing read holds the table: an administrator's LOCK TABLES is granted at once.
      QElapsedTimer waited;
      waited.start();
      QString lockError;
      try {
        Sql(other, "LOCK TABLES todo WRITE");
      } catch (const DbError& e) {
        lockError = e.text();
      }
      const qint64 lockMs = waited.elapsed();
      Sql(other, "UNLOCK TABLES");
      EXPECT_EQ(lockError, "");
      EXPECT_LT(lockMs, 2000);

      // A closed window's release, left with the keeper (its session open, holding a name of the
      // desk's), is committed for every other session.
      ASSERT_TRUE(desk.keepNamedLock(QStringLiteral("autocommit_desk_name")));
      desk.settleWhenLinked(QStringLiteral("todo:α"), QStringLiteral("DELETE FROM todo WHERE note = :note"),
                            {{QStringLiteral("note"), QStringLiteral("α")}});
      QElapsedTimer released;
      released.start();
      const bool committed = RunUntil([&] { return count("α") == 0; }, 5000);
      EXPECT_TRUE(committed);
      std::cout << c.what << ": LOCK TABLES granted after " << lockMs << " ms"
                << (lockError.isEmpty() ? "" : " (refused: " + lockError.toStdString() + ")") << "; the release "
                << (committed ? "seen committed" : "not seen") << " after " << released.elapsed() << " ms; the list "
                << list.shown.toStdString() << "\n";
    }
    Sql(root, "SET GLOBAL autocommit = 1, GLOBAL init_connect = ''");
  }
}
