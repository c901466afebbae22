// A desk keeps the lock of the booking its change window stands open on, and never overwrites
// unseen what another desk saved. Desk ΜΑΡΙΑ holds booking 11 open under its lock when its session
// ends at the server: the server restarts, the session idles past the server's wait_timeout, or
// its link is cut. A desk of the same user name starts (it removes its user's ended lock rows),
// a desk of another user opens the booking, changes the lead name and saves, and then ΜΑΡΙΑ saves
// her change of that same name. Every round's outcome is checked: the other desk was refused the
// booking and ΜΑΡΙΑ's change is stored, or ΜΑΡΙΑ is told in Greek that the booking changed
// elsewhere and the other desk's change stays.
#include "bookings/BookingModify.h"
#include "bookings/OpenBookingModify.h"
#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "data/Startup.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "platform/ui/WidgetModal.h"
#include "support/EndedLocks.h"
#include "support/Aside.h"
#include "support/PrivateServer.h"
#include "support/PrivateHotel.h"
#include "support/RunningDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {
enum class SessionEnd { Restart, Idle, Cut };

constexpr int KeptRounds = 20;
// The server's idle limit in the idle rounds (8 hours by default: a window left open overnight).
constexpr int WaitTimeoutSeconds = 3;

const QString ChangedElsewhere = QStringLiteral(
    "Η εγγραφή ανοίχτηκε και ίσως άλλαξε σε άλλον σταθμό εργασίας όσο ήταν ανοιχτή εδώ, γιατί το κλείδωμά της "
    "χάθηκε με τη σύνδεση. Ανοίξτε την ξανά για να κάνετε την αλλαγή.");

class LockKeptWhileTheWindowStands : public ::testing::TestWithParam<SessionEnd> {
protected:
  void SetUp() override {
    server.start();
    admin = std::make_unique<DbConnection>(QStringLiteral("kept_admin"));
    StartPrivateHotel(server, *admin);
    if (HasFatalFailure()) return;
    if (GetParam() == SessionEnd::Idle)
      DbQuery(*admin, QStringLiteral("SET GLOBAL wait_timeout = %1").arg(WaitTimeoutSeconds)).execute();
    if (GetParam() == SessionEnd::Cut) proxy = std::make_unique<TestProxy>(settings().port, 600);
  }
  void TearDown() override {
    admin.reset();
    proxy.reset();
  }
  DbSettings settings() const { return server.settings(QStringLiteral("lumarin")); }
  QString value(const QString& sql) { return QueryRows(*admin, sql).value(0); }
  bool sessionLives(qint64 id) {
    return value(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1").arg(id)) == "1";
  }
  // The program runs on while the test waits: its timers fire.
  static void runAWhile() { RunAWhile(); }

  // Ends the session of the desk, as the round's cause does, and comes back once the server is
  // through with it.
  void endSession(qint64 session) {
    switch (GetParam()) {
      case SessionEnd::Restart: {
        const QString holder = value("SELECT holder_session FROM lumarin.lock_status");
        server.kill();
        server.start();
        // The desk runs on: its session keeper finds the server back and takes its name up again.
        const QDeadlineTimer deadline(20000);
        while (value(QStringLiteral("SELECT IS_USED_LOCK('%1') IS NULL").arg(holder)) == "1") {
          ASSERT_FALSE(deadline.hasExpired()) << "the desk's keeper did not come back after the restart";
          runAWhile();
        }
        return;
      }
      case SessionEnd::Idle: {
        // Until the server ended the idle session, or it would have done so by now.
        QDeadlineTimer past((WaitTimeoutSeconds + 1) * 1000);
        while (sessionLives(session) && !past.hasExpired()) runAWhile();
        return;
      }
      case SessionEnd::Cut: {
        proxy->cutAll();
        const QDeadlineTimer deadline(20000);
        while (sessionLives(session)) {
          ASSERT_FALSE(deadline.hasExpired()) << "the server keeps the session of the cut link";
          runAWhile();
        }
        return;
      }
    }
  }

  TPrivateServer server;
  std::unique_ptr<DbConnection> admin;
  std::unique_ptr<TestProxy> proxy;
};

TEST_P(LockKeptWhileTheWindowStands, AnotherDesksChangeIsNeverOverwrittenUnseen) {
  QStringList& messages = ScriptedDialogs::instance().messages;
  int othersSaved = 0;
  for (int round = 0; round < KeptRounds; ++round) {
    SCOPED_TRACE(round);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    DbQuery(*admin, "UPDATE lumarin.bookings SET lead_name = 'ΑΡΧΙΚΟ' WHERE booking_id = 11").execute();
    messages.clear();

    // ΜΑΡΙΑ's change window, open under the booking's lock.
    DbConnection maria(QStringLiteral("kept_maria_%1").arg(round));
    maria.open(proxy ? proxy->through(settings()) : settings());
    TRecordLocks mariasLocks(maria, QStringLiteral("ΜΑΡΙΑ"));
    ASSERT_TRUE(mariasLocks.LockRecord("bookings", 11, ""));
    TBooking asRead;
    ASSERT_TRUE(ReadRecordByKey(maria, BookingTable(), 11, asRead));
    endSession(maria.connectionId());
    if (HasFailure()) return;

    // Another desk of her user name starts, and removes what it takes for ended rows of hers.
    {
      DbConnection desk(QStringLiteral("kept_desk_%1").arg(round));
      desk.open(settings());
      EXPECT_GE(ReleaseUserLocksToTheEnd(desk, QStringLiteral("ΜΑΡΙΑ")), 0);
    }
    // Another user opens the booking, changes its lead name and saves.
    bool otherSaved = false;
    {
      DbConnection other(QStringLiteral("kept_other_%1").arg(round));
      other.open(settings());
      TRecordLocks othersLocks(other, QStringLiteral("ΝΙΚΟΣ"));
      if (othersLocks.LockRecord("bookings", 11, "")) {
        TBooking theirs;
        ASSERT_TRUE(ReadRecordByKey(other, BookingTable(), 11, theirs));
        TBooking changed = theirs;
        changed.lead_name = QStringLiteral("ΤΟΥ ΝΙΚΟΥ");
        SaveModifiedBooking(other, theirs, changed);
        othersLocks.UnlockRecord("bookings", 11, "");
        otherSaved = true;
      } else {
        EXPECT_EQ(messages, QStringList(QStringLiteral("Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη ΜΑΡΙΑ.")));
      }
    }
    // ΜΑΡΙΑ saves her change and closes the window.
    TBooking hers = asRead;
    hers.lead_name = QStringLiteral("ΤΗΣ ΜΑΡΙΑΣ");
    QString refusal;
    try {
      SaveModifiedBooking(maria, asRead, hers);
    } catch (const DbError& e) {
      refusal = e.text();
    }
    mariasLocks.UnlockRecord("bookings", 11, "");

    const QString stored = value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11");
    if (otherSaved) {
      ++othersSaved;
      EXPECT_EQ(stored, "ΤΟΥ ΝΙΚΟΥ");
      EXPECT_EQ(refusal, ChangedElsewhere);
    } else {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(stored, "ΤΗΣ ΜΑΡΙΑΣ");
    }
    // Each desk's release removed its own row, and only that, once her program ran on.
    EXPECT_TRUE(KeeperSettled(maria));
    EXPECT_EQ(value("SELECT COUNT(*) FROM lumarin.lock_status"), "0");
  }
  // A session kept alive through a night is no race: the other desk never gets the booking.
  if (GetParam() == SessionEnd::Idle) EXPECT_EQ(othersSaved, 0);
}

INSTANTIATE_TEST_SUITE_P(SessionEnds, LockKeptWhileTheWindowStands,
                         ::testing::Values(SessionEnd::Restart, SessionEnd::Idle, SessionEnd::Cut),
                         [](const ::testing::TestParamInfo<SessionEnd>& info) {
                           switch (info.param) {
                             case SessionEnd::Restart: return std::string("AfterAServerRestart");
                             case SessionEnd::Idle: return std::string("AfterANightIdle");
                             case SessionEnd::Cut: return std::string("AfterACutLink");
                           }
                           return std::string();
                         });

// One desk of user ΜΑΡΙΑ whose program runs on (its session keeper fires) through the faults of a
// link and a server: the rows it holds, releases or asked for in doubt, and its thread.
class KeptDesk : public ::testing::Test {
protected:
  void SetUp() override {
    server.start();
    admin = std::make_unique<DbConnection>(QStringLiteral("desk_admin"));
    StartPrivateHotel(server, *admin);
    if (HasFatalFailure()) return;
    looks = std::make_unique<TAsideConnection>(QStringLiteral("desk_looks"));
    looks->open(settings());
    proxy = std::make_unique<TestProxy>(settings().port, 600);
    ScriptedDialogs::instance().messages.clear();
  }
  void TearDown() override {
    looks.reset();
    admin.reset();
    proxy.reset();
  }
  DbSettings settings() const { return server.settings(QStringLiteral("lumarin")); }
  // The test's look at the server, on a thread of its own: never timed as the desk's.
  QString value(const QString& sql) { return looks->value(sql); }
  int rows() { return value("SELECT COUNT(*) FROM lumarin.lock_status").toInt(); }
  bool nameHeld(const QString& holder) {
    return value(QStringLiteral("SELECT IS_USED_LOCK('%1') IS NOT NULL").arg(holder)) == "1";
  }
  static void runAWhile() { RunAWhile(); }
  static void runFor(int ms) { RunFor(ms); }
  static bool runUntil(const std::function<bool()>& done, int ms = 20000) { return RunUntil(done, ms); }
  // ΜΑΡΙΑ's change window on booking 11, open under its lock through the proxy.
  struct THerWindow {
    std::unique_ptr<DbConnection> db;
    std::unique_ptr<TRecordLocks> locks;
    TBooking asRead;
    QString holder;  // the name her rows carry, which her keeper holds
  };
  THerWindow opensHerWindow(const QString& connectionName) {
    THerWindow w;
    w.db = std::make_unique<DbConnection>(connectionName);
    w.db->open(proxy->through(settings()));
    w.locks = std::make_unique<TRecordLocks>(*w.db, QStringLiteral("ΜΑΡΙΑ"));
    EXPECT_TRUE(w.locks->LockRecord("bookings", 11, ""));
    EXPECT_TRUE(ReadRecordByKey(*w.db, BookingTable(), 11, w.asRead));
    w.holder = value("SELECT holder_session FROM lumarin.lock_status WHERE record_id = 11");
    return w;
  }
  // ΜΑΡΙΑ saves her change of the lead name over the booking as she read it: what she is told, or
  // nothing when it is stored.
  static QString savesHerChange(DbConnection& maria, const TBooking& asRead) {
    TBooking hers = asRead;
    hers.lead_name = QStringLiteral("ΤΗΣ ΜΑΡΙΑΣ");
    try {
      SaveModifiedBooking(maria, asRead, hers);
    } catch (const DbError& e) {
      return e.text();
    }
    return {};
  }
  // Another user's desk asks for the lock and lets it go again; the refusal it met, if any.
  QString anotherDeskAsks(const QString& table, int recordId) {
    QStringList& messages = ScriptedDialogs::instance().messages;
    messages.clear();
    DbConnection other(QStringLiteral("desk_other"));
    other.open(settings());
    TRecordLocks locks(other, QStringLiteral("ΝΙΚΟΣ"));
    if (!locks.LockRecord(table, recordId, "")) return messages.value(0, QStringLiteral("refused unsaid"));
    locks.UnlockRecord(table, recordId, "");
    return {};
  }

  // An account of the hotel's database alone, as a desk has (the server's read-only mode binds
  // it, and a limit of its connections can be set), with booking 13 beside booking 11.
  DbSettings deskAccount() {
    DbQuery(*admin, "CREATE USER IF NOT EXISTS 'desk'@'127.0.0.1' IDENTIFIED BY 'γραφείο'").execute();
    DbQuery(*admin, "GRANT ALL ON lumarin.* TO 'desk'@'127.0.0.1'").execute();
    DbQuery(*admin,
            "INSERT IGNORE INTO lumarin.bookings (booking_id, booking_number, lead_name, arrival, departure, "
            "booking_status) VALUES (13, '13', 'ΤΡΙΤΗ', '2027-07-01', '2027-07-08', 0)")
        .execute();
    DbSettings s = settings();
    s.user = "desk";
    s.password = "γραφείο";
    return s;
  }
  // Her keeper's session is ended, and another desk of her account takes the connection it gave
  // back, before her keeper's next tick: her account's last one (null when never given back).
  std::unique_ptr<DbConnection> takesTheKeepersConnection(qint64 keeper, const DbSettings& desk) {
    DbQuery(*admin, QStringLiteral("KILL CONNECTION %1").arg(keeper)).execute();
    const QDeadlineTimer deadline(10000);
    for (;;) {
      auto other = std::make_unique<DbConnection>(QStringLiteral("desk_other"));
      try {
        other->open(desk);
        return other;
      } catch (const DbError&) {
        if (deadline.hasExpired()) {
          ADD_FAILURE() << "the killed session's connection was never given back";
          return nullptr;
        }
        QThread::msleep(10);
      }
    }
  }
  int rowsOf(int recordId) {
    return value(QStringLiteral("SELECT COUNT(*) FROM lumarin.lock_status WHERE record_id = %1").arg(recordId)).toInt();
  }
  // What a desk is told when it asks for a lock: nothing when granted (and let go again at once),
  // the refusal's message, or what was thrown.
  static std::string asksFor(TRecordLocks& locks, int recordId, const QString& table = QStringLiteral("bookings")) {
    QStringList& messages = ScriptedDialogs::instance().messages;
    messages.clear();
    try {
      if (!locks.LockRecord(table, recordId, ""))
        return messages.value(0, QStringLiteral("refused unsaid")).toStdString();
    } catch (const DbError& e) {
      return e.text().toStdString();
    }
    locks.UnlockRecord(table, recordId, "");
    return messages.join(u'|').toStdString();
  }

  TPrivateServer server;
  std::unique_ptr<DbConnection> admin;
  std::unique_ptr<TAsideConnection> looks;
  std::unique_ptr<TestProxy> proxy;
};

// The window closes 0.3 s into a 2 s cut: its release is left with the keeper, and the row names
// the desk's kept lock, which its keeper takes up again with the link. The row must go once the
// link is back, whoever asks first: the keeper, or the desk itself for the record it closed.
TEST_F(KeptDesk, AReleaseDuringACutLeavesNoRowOnceTheLinkIsBack) {
  const struct {
    const char* what;
    const char* table;
    int recordId;
    bool deskAsksAtOnce;
  } cases[] = {
      {"a booking's lock, the keeper", "bookings", 11, false},
      {"the general lock, the keeper", "", -1, false},
      {"a booking's lock, asked for again by the desk as the link returns", "bookings", 11, true},
      {"the general lock, asked for again by the desk as the link returns", "", -1, true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbConnection maria(QStringLiteral("desk_maria_%1").arg(round++));
    maria.open(proxy->through(settings()));
    TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
    ASSERT_TRUE(locks.LockRecord(c.table, c.recordId, ""));
    const QString holder = value("SELECT holder_session FROM lumarin.lock_status");

    proxy->refuse();
    proxy->cutAll();
    runFor(300);
    EXPECT_NO_THROW(locks.UnlockRecord(c.table, c.recordId, ""));
    runFor(1700);
    proxy->accept();

    if (c.deskAsksAtOnce) {
      ScriptedDialogs::instance().messages.clear();
      EXPECT_TRUE(locks.LockRecord(c.table, c.recordId, ""))
          << ScriptedDialogs::instance().messages.join('|').toStdString();
      locks.UnlockRecord(c.table, c.recordId, "");
    }
    // The keeper is back (it holds the desk's name again) and the row is gone.
    EXPECT_TRUE(runUntil([&] { return nameHeld(holder) && rows() == 0; }))
        << "rows: " << rows() << ", name held: " << nameHeld(holder);
    EXPECT_EQ(anotherDeskAsks(c.table, c.recordId), "");
    ASSERT_EQ(rows(), 0);
  }
}

// The lock's statement reaches the server and its row is stored, but its reply is lost, and no new
// link can be had to ask again: the desk is told the outcome is unknown and opens nothing. Once the
// link is back the row is gone, and the booking is nobody's.
TEST_F(KeptDesk, ALockWhoseOutcomeIsLostLeavesNoRefusedRecord) {
  DbConnection maria(QStringLiteral("desk_maria"));
  maria.open(proxy->through(settings()));
  TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
  // Her keeper's link and her name are there before.
  ASSERT_TRUE(locks.LockRecord("bookings", 12, ""));
  locks.UnlockRecord("bookings", 12, "");
  ASSERT_TRUE(runUntil([&] { return rows() == 0; }));
  proxy->refuse();
  proxy->dropReplyTo("INSERT INTO lock_status");
  bool inDoubt = false;
  try {
    locks.LockRecord("bookings", 11, "");
  } catch (const DbError& e) {
    inDoubt = e.inDoubt();
  }
  proxy->accept();
  EXPECT_TRUE(inDoubt);
  EXPECT_GE(proxy->faults(), 1);
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  EXPECT_EQ(anotherDeskAsks("bookings", 11), "");
  // The desk itself gets it when it asks again.
  EXPECT_TRUE(locks.LockRecord("bookings", 11, ""));
  locks.UnlockRecord("bookings", 11, "");
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
}

// The server restarts twice while ΜΑΡΙΑ's change window stands open. The first outage ends with
// her own action, the second lasts until the keeper's out-of-reach notice shows, and the notice
// is left standing while the server comes back. A desk of her user name starts 0, 1 or 2 s after
// the server answers, its program running beside hers. Nobody else takes the booking, so her save
// is never refused; how long her name stayed free is measured.
TEST_F(KeptDesk, ASameNamedDeskStartingAfterARestartNeverTakesTheLiveDesksLock) {
  for (const int startAfterMs : {0, 1000, 2000}) {
    SCOPED_TRACE(startAfterMs);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    DbQuery(*admin, "UPDATE lumarin.bookings SET lead_name = 'ΑΡΧΙΚΟ' WHERE booking_id = 11").execute();
    DbConnection maria(QStringLiteral("desk_maria_%1").arg(startAfterMs));
    maria.open(settings());
    TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
    ASSERT_TRUE(locks.LockRecord("bookings", 11, ""));
    TBooking asRead;
    ASSERT_TRUE(ReadRecordByKey(maria, BookingTable(), 11, asRead));
    const QString holder = value("SELECT holder_session FROM lumarin.lock_status");

    // An earlier outage that her own statement ends.
    server.kill();
    runFor(4000);
    server.start();
    maria.connectionId();

    server.kill();
    bool noticed = false;
    qint64 gapMs = -1;
    QString refusal = QStringLiteral("not saved");
    maria.setOutOfReachHandler([&](const QString&) {
      // The notice stands (its box's event loop runs the program on) while all this happens.
      noticed = true;
      server.start();
      QElapsedTimer since;
      since.start();
      std::unique_ptr<DbConnection> starting;
      std::unique_ptr<TEndedLocksSweep> sweep;
      while (!(sweep && sweep->done()) || gapMs < 0) {
        if (gapMs < 0 && nameHeld(holder)) gapMs = since.elapsed();
        if (!starting && since.elapsed() >= startAfterMs) {
          // Its program's loop runs beside hers, as on another computer.
          starting = std::make_unique<DbConnection>(QStringLiteral("desk_starting"));
          starting->open(settings());
          sweep = ReleaseUserLocks(*starting, QStringLiteral("ΜΑΡΙΑ"));
        }
        if (since.elapsed() > 40000) break;
        runAWhile();
      }
      EXPECT_TRUE(sweep && sweep->done());
      sweep.reset();
      starting.reset();
      refusal = savesHerChange(maria, asRead);
    });
    EXPECT_TRUE(runUntil([&] { return noticed; }, 60000));
    maria.setOutOfReachHandler({});
    std::cout << "name free for " << gapMs << " ms after the server answered (desk started after " << startAfterMs
              << " ms)\n";
    EXPECT_GE(gapMs, 0) << "the keeper never took the name up again";
    EXPECT_LT(gapMs, 10000);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11"), "ΤΗΣ ΜΑΡΙΑΣ");
    locks.UnlockRecord("bookings", 11, "");
    EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  }
}

// ΜΑΡΙΑ's change window stands open and she does nothing while the server's process stops, or
// her link stops passing anything, for 8 s, and her keeper pings meanwhile: the desk's thread is
// never held (a timer of hers fires throughout), and once the server answers again her session
// and its name are there and her save is stored.
TEST_F(KeptDesk, AFrozenServerOrAStalledLinkNeverHoldsAnIdleDesksThread) {
  // Pinged after 3 s idle; a session lives 9 s idle, longer than the freeze.
  DbQuery(*admin, "SET GLOBAL wait_timeout = 9").execute();
  const struct {
    const char* what;
    bool serverStops;
  } cases[] = {{"the server's process stops", true}, {"the link stops passing anything", false}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbQuery(*admin, "UPDATE lumarin.bookings SET lead_name = 'ΑΡΧΙΚΟ' WHERE booking_id = 11").execute();
    const THerWindow maria = opensHerWindow(QStringLiteral("desk_maria_%1").arg(round++));
    ASSERT_FALSE(HasFailure());
    const QString heldBy = value(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(maria.holder));

    THeartbeat beat;
    if (c.serverStops) server.freeze();
    else proxy->freeze(60);
    runFor(8000);
    if (c.serverStops) server.thaw();
    else proxy->thaw();
    std::cout << c.what << ": the longest the thread was held: " << beat.longestMs() << " ms\n";
    EXPECT_LT(beat.longestMs(), 1000);

    EXPECT_EQ(value(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(maria.holder)), heldBy);
    EXPECT_EQ(savesHerChange(*maria.db, maria.asRead), "");
    EXPECT_EQ(value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11"), "ΤΗΣ ΜΑΡΙΑΣ");
    maria.locks->UnlockRecord("bookings", 11, "");
    EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  }
  DbQuery(*admin, "SET GLOBAL wait_timeout = 28800").execute();
}

// The server's replies reach ΜΑΡΙΑ 1.5 s late (a remote desk over a poor VPN, a server slowed by
// a backup) while her change window stands open and she does nothing. Her keeper's pings are
// answered late, but answered: the same session holds her name throughout, no notice is given,
// a desk of her user name that starts meanwhile removes nothing, and her save is stored.
TEST_F(KeptDesk, ALinkWhoseRepliesComeLateKeepsAnIdleDesksSessionAndRows) {
  // Pinged after 2 s idle.
  DbQuery(*admin, "SET GLOBAL wait_timeout = 6").execute();
  const THerWindow maria = opensHerWindow(QStringLiteral("desk_maria"));
  ASSERT_FALSE(HasFailure());
  int notices = 0;
  maria.db->setOutOfReachHandler([&](const QString&) { ++notices; });
  const QString heldBy = value(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(maria.holder));
  ASSERT_NE(heldBy, "");

  proxy->delayReplies(1500);
  QStringList holders;
  const QDeadlineTimer idle(8000);
  while (!idle.hasExpired()) {
    holders << value(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(maria.holder));
    runFor(500);
  }
  EXPECT_EQ(holders.filter(heldBy).size(), holders.size()) << holders.join(' ').toStdString();

  {
    DbConnection starting(QStringLiteral("desk_starting"));
    starting.open(settings());
    const std::unique_ptr<TEndedLocksSweep> sweep = ReleaseUserLocks(starting, QStringLiteral("ΜΑΡΙΑ"));
    EXPECT_TRUE(runUntil([&] { return sweep->done(); }));
    EXPECT_EQ(sweep->noted(), 0);
  }
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(savesHerChange(*maria.db, maria.asRead), "");
  EXPECT_EQ(value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11"), "ΤΗΣ ΜΑΡΙΑΣ");
  EXPECT_EQ(notices, 0);
  proxy->delayReplies(0);
  maria.locks->UnlockRecord("bookings", 11, "");
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  DbQuery(*admin, "SET GLOBAL wait_timeout = 28800").execute();
}

// ΜΑΡΙΑ closes the change window of booking 11 while her link passes nothing (packets dropped, no
// reset), as a slow, stalled or cut network does. The window closes at once and her program
// answers throughout (a timer of hers fires); once the link passes again her row goes, and only
// hers: another user's row and the row of another desk of hers stay.
TEST_F(KeptDesk, ClosingTheChangeWindowOnAStalledLinkNeverHoldsTheDesk) {
  DbQuery(*admin,
          "INSERT INTO lumarin.bookings (booking_id, booking_number, lead_name, arrival, departure, booking_status) "
          "VALUES (12, '12', 'ΑΛΛΗ', '2027-07-01', '2027-07-08', 0), (13, '13', 'ΤΡΙΤΗ', '2027-07-01', "
          "'2027-07-08', 0)")
      .execute();
  DbConnection other(QStringLiteral("desk_other"));
  other.open(settings());
  ASSERT_TRUE(TRecordLocks(other, QStringLiteral("ΝΙΚΟΣ")).LockRecord("bookings", 12, ""));
  DbConnection herOtherDesk(QStringLiteral("desk_maria_other"));
  herOtherDesk.open(settings());
  ASSERT_TRUE(TRecordLocks(herOtherDesk, QStringLiteral("ΜΑΡΙΑ")).LockRecord("bookings", 13, ""));

  const QString user = std::exchange(CurrentUserName, QStringLiteral("ΜΑΡΙΑ"));
  DbConnection maria(QStringLiteral("desk_maria"));
  maria.open(proxy->through(settings()));
  // The heartbeat starts once the window is built and shown: it times the stall and the close.
  std::optional<THeartbeat> beat;
  int lockedWhileShown = -1;
  qint64 closeTook = -1;
  QElapsedTimer closing;
  SetModalHandler([&](QDialog& d) {
    lockedWhileShown = value("SELECT COUNT(*) FROM lumarin.lock_status WHERE record_id = 11").toInt();
    d.show();
    beat.emplace();
    proxy->freeze(60);
    runFor(1000);  // the window stands a while on the stalled link, and she closes it
    closing.start();
    return int(QDialog::Rejected);
  });
  OpenBookingModify(nullptr, maria, 11, true);
  closeTook = closing.elapsed();
  SetModalHandler({});
  CurrentUserName = user;
  runFor(3000);  // the link passes nothing still
  ASSERT_TRUE(beat);
  const qint64 longest = beat->longestMs();
  std::cout << "the window closed in " << closeTook << " ms; the thread was held " << longest << " ms at most\n";
  EXPECT_EQ(lockedWhileShown, 1);
  EXPECT_LT(closeTook, 1000);
  EXPECT_LT(longest, 1000);
  EXPECT_EQ(rows(), 3);

  proxy->thaw();
  QElapsedTimer back;
  back.start();
  EXPECT_TRUE(runUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status WHERE record_id = 11") == "0"; }))
      << "rows: " << rows();
  std::cout << "her row went " << back.elapsed() << " ms after the link passed again\n";
  EXPECT_EQ(QueryRows(*admin, "SELECT user_name, record_id FROM lumarin.lock_status ORDER BY record_id"),
            QStringList({"ΝΙΚΟΣ|12", "ΜΑΡΙΑ|13"}));
}

// The server takes the desk's own session but refuses its second one, the session keeper's (its
// limit of connections, or the account's): the lock she asks for is refused with what the server
// said, she hears once what the server does, and never that it does not answer. Once the server
// takes the second session, the lock is granted.
TEST_F(KeptDesk, AServerThatRefusesTheKeepersSessionIsToldForWhatItDoes) {
  DbQuery(*admin, "CREATE USER 'desk'@'127.0.0.1' IDENTIFIED BY 'γραφείο'").execute();
  DbQuery(*admin, "GRANT ALL ON lumarin.* TO 'desk'@'127.0.0.1'").execute();
  // The server's smallest limit: ten sessions, the admin's, hers and four other desks' two each.
  DbQuery(*admin, "SET GLOBAL max_connections = 10").execute();
  const struct {
    const char* what;
    int otherSessions;
    const char* accountLimit;
    QString cause;   // in Greek
    QString reason;  // the server's own text
  } cases[] = {
      {"the server's limit of connections", 8, "MAX_USER_CONNECTIONS 0",
       "δεν δέχεται άλλες συνδέσεις: έφτασε το όριο συνδέσεών του", "Too many connections"},
      {"the account's limit of connections", 0, "MAX_USER_CONNECTIONS 1",
       "δεν δέχεται άλλες συνδέσεις του χρήστη «desk»", "max_user_connections"},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbQuery(*admin, QStringLiteral("ALTER USER 'desk'@'127.0.0.1' WITH %1").arg(c.accountLimit)).execute();
    DbSettings s = settings();
    s.user = "desk";
    s.password = "γραφείο";
    DbConnection maria(QStringLiteral("desk_maria_%1").arg(round++));
    maria.open(s);
    QStringList notices;
    maria.setOutOfReachHandler([&](const QString& notice) { notices << notice; });
    std::list<DbConnection> others;
    for (int i = 0; i < c.otherSessions; ++i)
      others.emplace_back(QStringLiteral("desk_other_%1").arg(i)).open(settings());

    QString refused;
    try {
      TRecordLocks(maria, QStringLiteral("ΜΑΡΙΑ")).LockRecord("bookings", 11, "");
    } catch (const DbError& e) {
      refused = e.text();
    }
    EXPECT_TRUE(refused.contains(c.cause)) << refused.toStdString();
    EXPECT_TRUE(refused.contains(c.reason)) << refused.toStdString();
    EXPECT_EQ(rows(), 0);
    // The server answers her all the while; her program runs on past the time after which a
    // server that answers nothing is said so.
    runFor(17000);
    EXPECT_EQ(QueryRows(maria, "SELECT COUNT(*) FROM bookings"), QStringList("1"));
    ASSERT_EQ(notices.size(), 1) << notices.join(" / ").toStdString();
    EXPECT_TRUE(notices[0].contains(c.cause)) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(c.reason)) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains("δεν απαντά")) << notices[0].toStdString();

    others.clear();
    DbQuery(*admin, "ALTER USER 'desk'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 0").execute();
    EXPECT_TRUE(TRecordLocks(maria, QStringLiteral("ΜΑΡΙΑ")).LockRecord("bookings", 11, ""));
    TRecordLocks(maria, QStringLiteral("ΜΑΡΙΑ")).UnlockRecord("bookings", 11, "");
    EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  }
  DbQuery(*admin, "SET GLOBAL max_connections = 151").execute();
}

// ΜΑΡΙΑ closes booking 13, and the server answers her release without doing it: another
// session holds the row FOR UPDATE and the release is killed (KILL QUERY on the keeper's
// session) or runs out of its time (max_statement_time), the server is read-only for a second, or
// it refuses the keeper's session (her account's limit of connections, whose last one another
// desk took while her keeper's session was lost; her own link works).
// Her general lock, released while the server is read-only, is the same. Asking for the record
// again meanwhile, she is told what holds it, never that it is hers or that there is no
// connection. Once the server allows it, her row is gone: another desk gets the record, and she
// gets it again, without a word.
TEST_F(KeptDesk, AReleaseTheServerAnswersWithAnErrorIsDoneOnceTheServerAllowsIt) {
  enum class Refusal { KillQuery, StatementTime, ReadOnly, KeeperRefused };
  const struct {
    const char* what;
    Refusal refusal;
    bool rowHeld;       // another session holds the row meanwhile
    const char* table;  // her lock: booking 13's, or the general lock
    int recordId;
    const char* toldMeanwhile;  // what she is told when she asks for it again meanwhile
  } cases[] = {
      {"killed while it waits for the row (1317)", Refusal::KillQuery, true, "bookings", 13,
       "Η εγγραφή κρατιέται αυτή τη στιγμή από εργασία άλλου σταθμού εργασίας."},
      {"out of its time while it waits for the row (1969)", Refusal::StatementTime, true, "bookings", 13,
       "Λεπτομέρειες: Query execution was interrupted (max_statement_time exceeded)"},
      {"the server read-only for a second (1290)", Refusal::ReadOnly, false, "bookings", 13,
       "Λεπτομέρειες: The MariaDB server is running with the --read-only option"},
      {"the general lock, the server read-only for a second (1290)", Refusal::ReadOnly, false, "", -1,
       "Ο διακομιστής δεν έχει δεχτεί ακόμη να αφεθεί το κλείδωμα"},
      {"the keeper's session refused, her own link working", Refusal::KeeperRefused, false, "bookings", 13,
       "Ο σταθμός δεν απέκτησε τη δεύτερη σύνδεσή του"},
  };
  const DbSettings desk = deskAccount();
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    // Set before her sessions open: each binds a session from its start.
    if (c.refusal == Refusal::StatementTime) DbQuery(*admin, "SET GLOBAL max_statement_time = 1").execute();
    if (c.refusal == Refusal::KeeperRefused)
      DbQuery(*admin, "ALTER USER 'desk'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 2").execute();
    DbConnection maria(QStringLiteral("desk_maria_%1").arg(round++));
    maria.open(desk);
    QStringList notices;
    maria.setOutOfReachHandler([&](const QString& notice) { notices << notice; });
    TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
    ASSERT_TRUE(locks.LockRecord(c.table, c.recordId, ""));
    const qint64 keeper = maria.keptNamesSession();
    ASSERT_GT(keeper, 0);

    DbConnection holder(QStringLiteral("desk_holder"));
    holder.open(settings());
    if (c.rowHeld) {
      holder.startTransaction();
      QueryRows(holder,
                QStringLiteral("SELECT lock_id FROM lock_status WHERE record_id = %1 FOR UPDATE").arg(c.recordId));
    }
    if (c.refusal == Refusal::ReadOnly) DbQuery(*admin, "SET GLOBAL read_only = 1").execute();
    std::unique_ptr<DbConnection> otherDesk;
    if (c.refusal == Refusal::KeeperRefused) {
      otherDesk = takesTheKeepersConnection(keeper, desk);
      ASSERT_TRUE(otherDesk);
      ASSERT_TRUE(runUntil([&] { return !notices.isEmpty(); })) << "the keeper's refused session was not told";
    }

    locks.UnlockRecord(c.table, c.recordId, "");
    switch (c.refusal) {
      case Refusal::KillQuery:
        ASSERT_TRUE(runUntil([&] {
          return value(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1 AND info "
                                      "LIKE '%DELETE FROM lock_status%'")
                           .arg(keeper)) == "1";
        })) << "the release never waited for the row";
        DbQuery(*admin, QStringLiteral("KILL QUERY %1").arg(keeper)).execute();
        runFor(300);
        break;
      case Refusal::StatementTime: runFor(1500); break;
      case Refusal::ReadOnly: runFor(1000); break;
      case Refusal::KeeperRefused: break;
    }
    const std::string told = asksFor(locks, c.recordId, c.table);
    EXPECT_NE(told.find(c.toldMeanwhile), std::string::npos) << told;
    // The server allows it now (with the keeper refused, her own link allowed it all along).
    if (c.rowHeld) holder.rollback();
    if (c.refusal == Refusal::ReadOnly) DbQuery(*admin, "SET GLOBAL read_only = 0").execute();
    if (c.refusal == Refusal::StatementTime) DbQuery(*admin, "SET GLOBAL max_statement_time = 0").execute();
    EXPECT_TRUE(runUntil([&] { return rowsOf(c.recordId) == 0; })) << "her row stays";
    EXPECT_EQ(anotherDeskAsks("bookings", c.recordId < 0 ? 11 : c.recordId).toStdString(), "");
    if (c.refusal == Refusal::KeeperRefused) {
      otherDesk.reset();
      DbQuery(*admin, "ALTER USER 'desk'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 0").execute();
    }
    EXPECT_EQ(asksFor(locks, c.recordId, c.table), "");
    EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  }
}

// The server refuses ΜΑΡΙΑ's keeper's session (her account's limit of connections, whose last one
// another desk took), and then her own link stalls. She closes booking 13: the close, the keeper's
// ticks with nobody acting, and the end of her program never hold her desk. A refused connect is
// no answer of her own link: the release waits for the link, as on a lost one.
TEST_F(KeptDesk, TheKeeperRefusedAndHerOwnLinkStalledNeverHoldTheDesk) {
  const DbSettings desk = deskAccount();
  DbQuery(*admin, "ALTER USER 'desk'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 2").execute();
  auto maria = std::make_unique<DbConnection>(QStringLiteral("desk_maria"));
  maria->open(proxy->through(desk));
  QStringList notices;
  maria->setOutOfReachHandler([&](const QString& notice) { notices << notice; });
  auto locks = std::make_unique<TRecordLocks>(*maria, QStringLiteral("ΜΑΡΙΑ"));
  ASSERT_TRUE(locks->LockRecord("bookings", 13, ""));
  std::unique_ptr<DbConnection> otherDesk = takesTheKeepersConnection(maria->keptNamesSession(), desk);
  ASSERT_TRUE(otherDesk);
  ASSERT_TRUE(runUntil([&] { return !notices.isEmpty(); })) << "the keeper's refused session was not told";
  const int port = ServerSidePort(*maria);
  runFor(1000);
  proxy->stallLinkAt(port);

  THeartbeat beat;
  QElapsedTimer closing;
  closing.start();
  locks->UnlockRecord("bookings", 13, "");
  locks.reset();
  const qint64 closeTook = closing.elapsed();
  runFor(3000);  // the keeper's ticks, nobody acting
  QElapsedTimer ending;
  ending.start();
  maria.reset();
  const qint64 endTook = ending.elapsed();
  std::cout << "the close took " << closeTook << " ms, the end " << endTook << " ms; the thread was held "
            << beat.longestMs() << " ms at most\n";
  EXPECT_LT(closeTook, 1000);
  EXPECT_LT(endTook, 2000);
  EXPECT_LT(beat.longestMs(), 2000);
  EXPECT_EQ(rowsOf(13), 1);  // left for her next start, as by a program that ended on a lost link

  proxy->thaw();
  otherDesk.reset();
  DbQuery(*admin, "ALTER USER 'desk'@'127.0.0.1' WITH MAX_USER_CONNECTIONS 0").execute();
}

// ΜΑΡΙΑ's link stops passing anything as she closes booking 11 (its release is left with her
// keeper, under way on the stalled link), and she asks for booking 13 two seconds on. She is told
// within one timeout of her link (three seconds here) and a second, that the server does not
// answer: her release, the keeper's new link and her own statements do not wait one after the
// other.
TEST_F(KeptDesk, ALockAskedOnAStalledLinkIsToldWithinOneTimeoutOfTheLink) {
  deskAccount();  // booking 13
  DbSettings s = proxy->through(settings());
  s.connectTimeout = s.readTimeout = s.writeTimeout = 3;
  DbConnection maria(QStringLiteral("desk_maria"));
  maria.open(s);
  TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
  ASSERT_TRUE(locks.LockRecord("bookings", 11, ""));
  proxy->freeze(60);
  locks.UnlockRecord("bookings", 11, "");
  runFor(2000);
  QElapsedTimer asking;
  asking.start();
  const std::string told = asksFor(locks, 13);
  std::cout << "told after " << asking.elapsed() << " ms: " << told << "\n";
  EXPECT_LT(asking.elapsed(), 4000);
  EXPECT_NE(told.find("δεν απαντά"), std::string::npos) << told;
  proxy->thaw();
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
}

// Another desk's work holds booking 13's lock row (FOR UPDATE) for over a minute, while ΜΑΡΙΑ
// closes the booking. Her release waits and is tried again; the server answers all the while, so
// she is never told that it does not answer, and the lock she asks for meanwhile is told as held
// by another desk's work, not as no connection. A minute on she is told, once, which record stays
// held. Once the other work ends her row goes and the booking is hers again.
TEST_F(KeptDesk, AReleaseHeldByAnotherDesksRowLockIsToldAsHeldNeverAsNoAnswer) {
  const DbSettings desk = deskAccount();
  DbConnection maria(QStringLiteral("desk_maria"));
  maria.open(desk);
  QStringList notices;
  maria.setOutOfReachHandler([&](const QString& notice) { notices << notice; });
  TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
  ASSERT_TRUE(locks.LockRecord("bookings", 13, ""));
  DbConnection holder(QStringLiteral("desk_holder"));
  holder.open(settings());
  holder.startTransaction();
  QueryRows(holder, "SELECT lock_id FROM lock_status WHERE record_id = 13 FOR UPDATE");

  locks.UnlockRecord("bookings", 13, "");
  QElapsedTimer since;
  since.start();
  runFor(17000);
  EXPECT_TRUE(notices.isEmpty()) << notices.join(" / ").toStdString();
  QElapsedTimer asking;
  asking.start();
  EXPECT_EQ(asksFor(locks, 13),
            "Η εγγραφή κρατιέται αυτή τη στιγμή από εργασία άλλου σταθμού εργασίας. Δοκιμάστε ξανά σε λίγο.");
  std::cout << "the lock asked behind the release was told after " << asking.elapsed() << " ms\n";
  qint64 toldAt = -1;
  runUntil(
      [&] {
        if (toldAt < 0 && !notices.isEmpty()) toldAt = since.elapsed();
        return since.elapsed() >= 63000;
      },
      63000);
  std::cout << "the record still held was told " << toldAt << " ms after the close\n";
  ASSERT_EQ(notices.size(), 1) << notices.join(" / ").toStdString();
  EXPECT_TRUE(notices[0].startsWith("Το κλείδωμα της κράτησης με εσωτερικό κωδικό 13 μένει ακόμη στη βάση δεδομένων"))
      << notices[0].toStdString();
  EXPECT_TRUE(notices[0].contains("Λεπτομέρειες: Lock wait timeout exceeded")) << notices[0].toStdString();
  EXPECT_EQ(rowsOf(13), 1);

  holder.rollback();
  EXPECT_TRUE(runUntil([&] { return rowsOf(13) == 0; })) << "her row stays";
  EXPECT_EQ(asksFor(locks, 13), "");
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  EXPECT_EQ(notices.size(), 1);
}

// ΜΑΡΙΑ closes booking 11 while her keeper's ping waits for its reply, and her program ends at
// once, before the keeper's next tick, as the reply comes: every round, the release reaches the
// server before the program is gone.
TEST_F(KeptDesk, AWindowClosedWhileThePingWaitsAndTheProgramEndingAtOnceLeavesNoRow) {
  // Her keeper pings after a second idle.
  DbQuery(*admin, "SET GLOBAL wait_timeout = 3").execute();
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    {
      DbConnection maria(QStringLiteral("desk_maria_%1").arg(round));
      maria.open(proxy->through(settings()));
      TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
      ASSERT_TRUE(locks.LockRecord("bookings", 11, ""));
      const int pings = proxy->pingsHeld();
      proxy->holdNextPingReply();
      ASSERT_TRUE(runUntil([&] { return proxy->pingsHeld() > pings; }, 10000)) << "her keeper never pinged";
      locks.UnlockRecord("bookings", 11, "");
      proxy->letHeldRepliesGo();
    }
    EXPECT_EQ(rows(), 0);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
  }
  DbQuery(*admin, "SET GLOBAL wait_timeout = 28800").execute();
}

// ΜΑΡΙΑ saves her change over a link whose replies come 2.5 s late: the save takes half a minute
// and ends with the server's answer, while a question of her keeper's waits behind it (a start's
// look, a window's release). She is not told that the server does not answer.
TEST_F(KeptDesk, ALongSaveThatEndsWithAnAnswerIsNeverToldAsNoAnswer) {
  const THerWindow maria = opensHerWindow(QStringLiteral("desk_maria"));
  ASSERT_FALSE(HasFailure());
  QStringList notices;
  maria.db->setOutOfReachHandler([&](const QString& notice) { notices << notice; });
  proxy->delayReplies(2500);
  bool asked = false;
  maria.db->runInBackground("SELECT 1", {}, [&](bool ran, const QList<QList<QVariant>>&, qint64) { asked = ran; });
  QElapsedTimer saving;
  saving.start();
  EXPECT_EQ(savesHerChange(*maria.db, maria.asRead), "");
  std::cout << "the save took " << saving.elapsed() << " ms\n";
  EXPECT_TRUE(runUntil([&] { return asked; }));
  runFor(1000);
  EXPECT_TRUE(notices.isEmpty()) << notices.join(" / ").toStdString();
  proxy->delayReplies(0);
  maria.locks->UnlockRecord("bookings", 11, "");
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
}

// A desk of ΜΑΡΙΑ's starts on a link whose replies come 2.5 s late (a remote desk over a poor
// VPN) after a desk of hers was killed with booking 12 open, while another desk of hers works on
// with booking 11. The start's sweep removes the killed desk's row within the grace and a few of
// its looks, keeps the live desk's, and never holds the starting desk's thread.
TEST_F(KeptDesk, AStartOnASlowLinkEndsItsSweepAndKeepsTheLiveDesksRow) {
  constexpr int LateMs = 2500;
  // A look is a statement of the keeper's: two replies of the server, its preparing and its rows.
  constexpr int LookMs = 2 * LateMs;
  {
    DbConnection killed(QStringLiteral("desk_killed"));
    killed.open(settings());
    ASSERT_TRUE(TRecordLocks(killed, QStringLiteral("ΜΑΡΙΑ")).LockRecord("bookings", 12, ""));
  }
  const QString killedHolder = value("SELECT holder_session FROM lumarin.lock_status WHERE record_id = 12");
  ASSERT_TRUE(runUntil([&] { return !nameHeld(killedHolder); }));
  DbConnection live(QStringLiteral("desk_live"));
  live.open(settings());
  ASSERT_TRUE(TRecordLocks(live, QStringLiteral("ΜΑΡΙΑ")).LockRecord("bookings", 11, ""));

  DbConnection starting(QStringLiteral("desk_starting"));
  starting.open(proxy->through(settings()));
  proxy->delayReplies(LateMs);
  THeartbeat beat;
  const std::unique_ptr<TEndedLocksSweep> sweep = ReleaseUserLocks(starting, QStringLiteral("ΜΑΡΙΑ"));
  qint64 lookedAt = -1;
  EXPECT_TRUE(runUntil(
      [&] {
        if (lookedAt < 0 && sweep->looked()) lookedAt = beat.sinceStartMs();
        return sweep->done();
      },
      60000));
  const qint64 doneAt = beat.sinceStartMs();
  std::cout << "first look answered after " << lookedAt << " ms, the sweep done after " << doneAt
            << " ms; the thread was held " << beat.longestMs() << " ms at most, and waited " << beat.machineHeldMs()
            << " ms for a processor (over a second last at " << beat.lastMachineHoldAt() << " ms)\n";
  EXPECT_GE(lookedAt, 0);
  // A look answered much later than the link's pace starts the grace again, as when the machine
  // gave the thread no processor for a while: the grace and three looks count from then.
  EXPECT_LT(doneAt - qMax(lookedAt, beat.lastMachineHoldAt()), EndedLockGraceMs + 3 * LookMs);
  EXPECT_LT(beat.longestMs(), 1000);
  EXPECT_EQ(sweep->noted(), 1);
  EXPECT_EQ(sweep->removed(), 1);
  EXPECT_EQ(QueryRows(*admin, "SELECT record_id FROM lumarin.lock_status"), QStringList("11"));
  proxy->delayReplies(0);
}

// A desk of ΜΑΡΙΑ's is killed with booking 12 open. Another desk of hers works on with booking 11
// open, through a link that drops for a second near the end of the grace of a third desk of hers,
// which starts meanwhile; in the second case her link is also down as that desk starts, so that
// her row looks ended at its first look. The desk that starts answers all the while (a timer of
// its thread fires), the killed desk's row goes once the grace is over, and the live desk keeps
// its row and stores its save.
TEST_F(KeptDesk, AStartAfterACrashAnswersAtOnceAndRemovesOnlyTheKilledDesksRow) {
  const struct {
    const char* what;
    bool downAtTheStart;
  } cases[] = {{"the live desk's link drops near the end of the grace", false},
               {"the live desk's link is also down as the other starts", true}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    DbQuery(*admin, "UPDATE lumarin.bookings SET lead_name = 'ΑΡΧΙΚΟ' WHERE booking_id = 11").execute();
    {
      // Its program ends with the booking open; the server ends its sessions.
      DbConnection killed(QStringLiteral("desk_killed_%1").arg(round));
      killed.open(settings());
      ASSERT_TRUE(TRecordLocks(killed, QStringLiteral("ΜΑΡΙΑ")).LockRecord("bookings", 12, ""));
    }
    const QString killedHolder = value("SELECT holder_session FROM lumarin.lock_status WHERE record_id = 12");
    ASSERT_TRUE(runUntil([&] { return !nameHeld(killedHolder); }));

    const THerWindow maria = opensHerWindow(QStringLiteral("desk_maria_%1").arg(round++));
    ASSERT_FALSE(HasFailure());
    if (c.downAtTheStart) {
      proxy->refuse();
      proxy->cutAll();
      ASSERT_TRUE(runUntil([&] { return !nameHeld(maria.holder); }));
    }

    DbConnection starting(QStringLiteral("desk_starting_%1").arg(round));
    starting.open(settings());
    // Her link's faults come from a thread of their own, whatever the desks' thread does: back
    // 0.3 s after the start when it was down, down for a second around the end of the grace.
    QElapsedTimer sinceStart;
    sinceStart.start();
    std::thread faults([&] {
      const auto at = [&](qint64 ms) {
        while (sinceStart.elapsed() < ms) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      };
      if (c.downAtTheStart) {
        at(300);
        proxy->accept();
      }
      at(EndedLockGraceMs - 500);
      proxy->refuse();
      proxy->cutAll();
      at(EndedLockGraceMs + 500);
      proxy->accept();
    });
    THeartbeat beat;
    QElapsedTimer took;
    took.start();
    auto sweep = ReleaseUserLocks(starting, QStringLiteral("ΜΑΡΙΑ"));
    const qint64 startTook = took.elapsed();
    qint64 killedRowGoneAt = -1;
    runUntil(
        [&] {
          if (killedRowGoneAt < 0 && value("SELECT COUNT(*) FROM lumarin.lock_status WHERE record_id = 12") == "0")
            killedRowGoneAt = sinceStart.elapsed();
          return killedRowGoneAt >= 0 && sinceStart.elapsed() > EndedLockGraceMs + 1000;
        },
        EndedLockGraceMs + 15000);
    faults.join();
    std::cout << "the start took " << startTook << " ms; the killed desk's row went after " << killedRowGoneAt
              << " ms; the thread was held " << beat.longestMs() << " ms at most\n";
    EXPECT_LT(startTook, 1000);
    EXPECT_LT(beat.longestMs(), 1000);
    EXPECT_GE(killedRowGoneAt, EndedLockGraceMs);

    // Her keeper is back with her name, and her row was kept.
    EXPECT_TRUE(runUntil([&] { return nameHeld(maria.holder); }));
    EXPECT_EQ(value("SELECT COUNT(*) FROM lumarin.lock_status WHERE record_id = 11"), "1");
    EXPECT_EQ(savesHerChange(*maria.db, maria.asRead), "");
    EXPECT_EQ(value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11"), "ΤΗΣ ΜΑΡΙΑΣ");
    maria.locks->UnlockRecord("bookings", 11, "");
    EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  }
}

// Two desks work on for a minute through a link reset every 3 s, after which nobody reaches the
// server for a second: each opens its own booking,
// changes its lead name, saves and closes, again and again. At the end no lock row is left, no
// desk was ever refused its own booking, and every change a desk was told was saved is there
// (or a later one whose outcome it was told is unknown).
TEST_F(KeptDesk, LinkResetsUnderTwoWorkingDesksLeaveNoRowAndLoseNoChange) {
  DbQuery(*admin,
          "INSERT INTO lumarin.bookings (booking_id, booking_number, lead_name, arrival, departure, "
          "booking_status) VALUES (12, '12', 'ΑΡΧΙΚΟ', '2027-07-01', '2027-07-08', 0)")
      .execute();
  struct TDesk {
    QString user;
    int booking;
    std::unique_ptr<DbConnection> db;
    std::unique_ptr<TRecordLocks> locks;
    QString confirmed = QStringLiteral("ΑΡΧΙΚΟ");
    QStringList inDoubtSince;  // the saves in doubt after the last confirmed one
    int saves = 0;
  };
  TDesk desks[] = {{QStringLiteral("ΜΑΡΙΑ"), 11}, {QStringLiteral("ΝΙΚΟΣ"), 12}};
  for (TDesk& d : desks) {
    d.db = std::make_unique<DbConnection>(QStringLiteral("desk_") + QString::number(d.booking));
    d.db->open(proxy->through(settings()));
    d.locks = std::make_unique<TRecordLocks>(*d.db, d.user);
  }
  QStringList& messages = ScriptedDialogs::instance().messages;
  QStringList refusals;
  int change = 0;
  QElapsedTimer since;
  since.start();
  // The faults come from a thread of their own, so they meet the desks in the middle of what
  // they do: every 3 s the link is reset and nobody reaches the server for a second.
  std::mutex faultMutex;
  std::condition_variable faultStop;
  bool over = false;
  std::thread faults([&] {
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(faultMutex);
    for (;;) {
      next += std::chrono::seconds(2);
      if (faultStop.wait_until(lock, next, [&] { return over; })) break;
      proxy->refuse();
      proxy->resetAll();
      next += std::chrono::seconds(1);
      faultStop.wait_until(lock, next, [&] { return over; });
      proxy->accept();
    }
  });
  while (since.elapsed() < 60000) {
    for (TDesk& d : desks) {
      messages.clear();
      const QString name = QStringLiteral("ΑΛΛΑΓΗ %1").arg(++change);
      bool locked = false;
      try {
        locked = d.locks->LockRecord("bookings", d.booking, "");
        if (!locked) {
          refusals += messages;
          continue;
        }
        TBooking asRead;
        if (ReadRecordByKey(*d.db, BookingTable(), d.booking, asRead)) {
          TBooking changed = asRead;
          changed.lead_name = name;
          try {
            SaveModifiedBooking(*d.db, asRead, changed);
            d.confirmed = name;
            d.inDoubtSince.clear();
            ++d.saves;
          } catch (const DbError& e) {
            if (e.inDoubt()) d.inDoubtSince << name;
          }
        }
      } catch (const DbError&) {
        // The link was lost on the way: the desk tries again.
      }
      if (locked) {
        try {
          d.locks->UnlockRecord("bookings", d.booking, "");
        } catch (const DbError&) {
          // As a window that closes: the release is left with the connection.
        }
      }
      runAWhile();
    }
  }
  {
    std::lock_guard lock(faultMutex);
    over = true;
  }
  faultStop.notify_all();
  faults.join();
  proxy->accept();
  const QStringList ownRefused = refusals.filter(QStringLiteral("υπό επεξεργασία"));
  EXPECT_TRUE(ownRefused.isEmpty()) << ownRefused.size() << " times, first: " << ownRefused.value(0).toStdString();
  EXPECT_TRUE(runUntil([&] { return rows() == 0; })) << "rows: " << rows();
  for (const TDesk& d : desks) {
    SCOPED_TRACE(d.user.toStdString());
    EXPECT_GT(d.saves, 10);
    const QString stored =
        value(QStringLiteral("SELECT lead_name FROM lumarin.bookings WHERE booking_id = %1").arg(d.booking));
    EXPECT_TRUE(stored == d.confirmed || d.inDoubtSince.contains(stored))
        << stored.toStdString() << " / " << d.confirmed.toStdString();
  }
}
}  // namespace
