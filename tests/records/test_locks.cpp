// Record locks between workstations: refusals name the holder, the general lock needs an empty
// table, and concurrent attempts from real connections yield exactly one holder. A row whose
// session has ended (a program killed, a server restarted) is told from a live one: a desk's
// start removes only its user's ended rows, and an upgrade takes over a general lock left so.
#include "data/Locks.h"
#include "data/ServerLock.h"
#include "data/Startup.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "support/EndedLocks.h"
#include "support/PrivateHotel.h"
#include "support/PrivateServer.h"
#include "support/Race.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <barrier>
#include <iostream>
#include <thread>

namespace {
const QString GeneralBy = QStringLiteral("Υπάρχει γενικό κλείδωμα από τον χρήστη %1.");
const QString EditedBy = QStringLiteral("Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη %1.");
const QString MsgLockTableBusyText = QStringLiteral("Ο πίνακας κλειδωμάτων είναι απασχολημένος. Δοκιμάστε ξανά.");

class RecordLocks : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    second = std::make_unique<DbConnection>(QStringLiteral("second_") + database_->name());
    second->open(settings());
  }
  void TearDown() override {
    second.reset();
    DbTest::TearDown();
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
  // Both desks' programs run on until their keepers have run the releases left with them.
  void settled() {
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_TRUE(KeeperSettled(*second));
  }
  // The rows once the desks' releases are done.
  int rows() {
    settled();
    DbQuery q(*db, "SELECT COUNT(*) AS n FROM lock_status");
    q.open();
    return int(q.asInt("n"));
  }
  // A desk that takes a lock and ends (its program killed): the server ends its session on its
  // own time, which the test waits for.
  void lockAndEnd(const QString& user, const QString& table, int recordId, const QString& room) {
    {
      DbConnection ended(QStringLiteral("ended_") + database_->name());
      ended.open(settings());
      ASSERT_TRUE(TRecordLocks(ended, user).LockRecord(table, recordId, room));
    }
    const QString session =
        QueryRows(*db, "SELECT holder_session FROM lock_status ORDER BY lock_id DESC LIMIT 1").value(0);
    const QDeadlineTimer deadline(10000);
    while (QueryRows(*db, "SELECT IS_USED_LOCK('" + session + "') IS NOT NULL").value(0) == "1") {
      ASSERT_FALSE(deadline.hasExpired()) << "the server keeps the ended session of " << user.toStdString();
      QThread::msleep(20);
    }
  }
  std::unique_ptr<DbConnection> second;
};

TEST_F(RecordLocks, GeneralLockOnlyOnAnEmptyTableAndItBlocksEveryone) {
  TRecordLocks a(*db, "Άννα"), b(*second, "Βασίλης");
  ASSERT_TRUE(a.LockAll());
  DbQuery row(*db, "SELECT * FROM lock_status");
  row.open();
  EXPECT_EQ(row.asText("user_name"), QStringLiteral("Άννα"));
  EXPECT_EQ(row.asText("table_name"), "");
  EXPECT_EQ(row.asInt("record_id"), -1);
  EXPECT_EQ(row.asText("room_number"), "");

  EXPECT_FALSE(a.LockRecord("bookings", 17, ""));  // the holder's own general lock blocks too
  EXPECT_FALSE(b.LockRecord("rooms", -1, "101"));
  EXPECT_EQ(messages(), QStringList({GeneralBy.arg(QStringLiteral("Άννα")), GeneralBy.arg(QStringLiteral("Άννα"))}));
  messages().clear();
  EXPECT_FALSE(b.LockAll());
  EXPECT_EQ(messages(),
            QStringList(QStringLiteral("Γενικό κλείδωμα αδύνατο.\rΥπάρχει κάποιο κλείδωμα από άλλο χρήστη.")));

  b.UnlockAll();  // a release removes only the desk's own row
  EXPECT_EQ(rows(), 1);
  a.UnlockAll();
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(b.LockRecord("bookings", 17, ""));
  messages().clear();
  EXPECT_FALSE(a.LockAll());  // any row, even another user's booking lock, refuses it
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(RecordLocks, BookingAndRoomLocksNameTheirHolder) {
  TRecordLocks a(*db, "A"), b(*second, "B");
  ASSERT_TRUE(a.LockRecord("bookings", 17, ""));
  EXPECT_FALSE(a.LockRecord("bookings", 17, ""));
  EXPECT_TRUE(b.IsRecordLocked("bookings", 17, ""));
  EXPECT_EQ(messages(), QStringList({EditedBy.arg("A"), EditedBy.arg("A")}));
  EXPECT_TRUE(b.LockRecord("bookings", 18, ""));

  b.UnlockRecord("bookings", 17, "");  // not B's lock: nothing deleted
  EXPECT_EQ(rows(), 2);
  a.UnlockRecord("bookings", 17, "");
  EXPECT_EQ(rows(), 1);

  ASSERT_TRUE(a.LockRecord("rooms", -1, "101"));
  EXPECT_TRUE(b.LockRecord("guests", -1, "101"));  // another table name
  EXPECT_FALSE(b.LockRecord("rooms", -1, "101"));
  b.UnlockRecord("rooms", -1, "101");  // A's: nothing deleted
  EXPECT_EQ(rows(), 3);
  a.UnlockRecord("rooms", -1, "101");  // only A's row of room 101 goes
  settled();
  EXPECT_EQ(QueryRows(*db, "SELECT user_name, table_name, record_id, room_number FROM lock_status ORDER BY lock_id"),
            QStringList({"B|bookings|18|", "B|guests|-1|101"}));
}

TEST_F(RecordLocks, ALongUserNameIsCutOnceAndStillReleasesItsLocks) {
  const QString longName = QString(50, QChar(0x03A9));  // 50 Greek letters: the column holds 40
  TRecordLocks a(*db, longName);
  EXPECT_EQ(a.holderName(), QString(40, QChar(0x03A9)));
  EXPECT_EQ(LockHolderName(longName), a.holderName());
  ASSERT_TRUE(a.LockRecord("bookings", 3, ""));
  a.UnlockRecord("bookings", 3, "");
  ASSERT_TRUE(a.LockRecord("rooms", -1, "7"));
  a.UnlockRecord("rooms", -1, "7");
  EXPECT_EQ(rows(), 0);
}

TEST_F(RecordLocks, ARoomNumberDifferingOnlyInCaseIsRefusedLikeTheRoomItNames) {
  TRecordLocks a(*db, "A"), b(*second, "B");
  ASSERT_TRUE(a.LockRecord("rooms", -1, "12A"));
  EXPECT_FALSE(b.LockRecord("rooms", -1, "12a"));
  EXPECT_EQ(messages(), QStringList(EditedBy.arg("A")));
}

// Refusals come from many threads at once: count them under a mutex.
class CountingDialogs : public ScriptedDialogs {
public:
  void message(const QString&, TMsgKind) override {
    QMutexLocker lock(&mutex);
    ++count;
  }
  QMutex mutex;
  int count = 0;
};

TEST_F(RecordLocks, ConcurrentWorkstationsNeverBothGetALock) {
  constexpr int Workstations = 8;
  CountingDialogs counting;
  ScopedDialogs countingHere(counting);
  struct Round {
    QString table;
    int recordId;
    QString room;
    bool generalToo;
  };
  const Round rounds[] = {
      {"bookings", 17, "", false}, {"rooms", -1, "101", false}, {"", -1, "", false}, {"bookings", 5, "", true}};
  for (const Round& round : rounds) {
    exec("DELETE FROM lock_status");
    std::atomic<int> granted{0}, generalGranted{0}, recordGranted{0};
    std::barrier start(Workstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < Workstations; ++w) {
      threads.emplace_back([&, w] {
        DbConnection c(QStringLiteral("ws%1_%2").arg(w).arg(database_->name()));
        c.open(settings());
        TRecordLocks locks(c, QStringLiteral("user%1").arg(w));
        start.arrive_and_wait();
        // In the mixed round half the workstations ask for the general lock.
        if (round.generalToo && w % 2) {
          if (locks.LockAll()) ++generalGranted, ++granted;
        } else if (locks.LockRecord(round.table, round.recordId, round.room)) {
          ++recordGranted, ++granted;
        }
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(granted.load(), 1) << round.table.toStdString() << round.recordId;
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(generalGranted > 0 && recordGranted > 0);
  }
  EXPECT_EQ(counting.count, 4 * (Workstations - 1));
}

// Messages of desks on several threads, each with the thread that got it.
class MessagesByThread : public ScriptedDialogs {
public:
  void message(const QString& text, TMsgKind) override {
    QMutexLocker lock(&mutex);
    said.append({QThread::currentThread(), text});
  }
  QStringList of(QThread* thread) {
    QMutexLocker lock(&mutex);
    QStringList texts;
    for (const auto& [by, text] : std::as_const(said))
      if (by == thread) texts << text;
    return texts;
  }
  QMutex mutex;
  QList<std::pair<QThread*, QString>> said;
};

// A lock a desk asks for.
struct TLockAsked {
  QString table;
  int recordId;
  QString room;
};
// What a desk's lock came to: granted, or what she was told (a box or an error).
struct TAsked {
  bool granted = false;
  QString told;
};
TAsked Ask(TRecordLocks& locks, MessagesByThread& dialogs, const TLockAsked& lock) {
  TAsked asked;
  try {
    asked.granted = locks.LockRecord(lock.table, lock.recordId, lock.room);
  } catch (const DbError& e) {
    asked.told = e.text();
  }
  if (asked.told.isEmpty()) asked.told = dialogs.of(QThread::currentThread()).join(" / ");
  return asked;
}

// A desk behind a slow link asks for a lock; meanwhile a desk on a fast link asks for another
// row's lock, or for one that conflicts with it. The fast desk is answered within one round trip
// of the slow link and half a second, and is never told that the lock table is busy: a row nobody
// holds is granted, and of two desks at the same row (or a row and the general lock) exactly one
// gets it, the other told who holds it.
TEST(LocksOverASlowLink, ADeskOnASlowLinkNeverHoldsAnotherDesksLock) {
  // A server of the test's own: no other test's idle limit makes the desks' keepers look at their
  // links meanwhile.
  TPrivateServer server;
  server.start();
  // A clock that stands: the sessions follow it once, before the link turns slow.
  const TClockPin standing(Now());
  DbConnection admin(QStringLiteral("slow_admin"));
  StartPrivateHotel(server, admin);
  const DbSettings hotel = server.settings(QStringLiteral("lumarin"));
  DbConnection fastDesk(QStringLiteral("fast_desk")), watcher(QStringLiteral("slow_watcher"));
  fastDesk.open(hotel);
  watcher.open(hotel);
  MessagesByThread dialogs;
  ScopedDialogs here(dialogs);
  using Lock = TLockAsked;
  const Lock booking{"bookings", 17, ""}, otherBooking{"bookings", 18, ""}, room{"rooms", -1, "101"},
      otherRoom{"rooms", -1, "102"}, general{"", -1, ""};
  struct Pair {
    const char* what;
    Lock slow, fast;
    bool conflict;
  };
  const Pair pairs[] = {
      {"a booking, another booking", booking, otherBooking, false},
      {"a booking, the same booking", booking, booking, true},
      {"a room, another room", room, otherRoom, false},
      {"a room, the same room", room, room, true},
      {"the general lock, a booking", general, booking, true},
      {"the general lock, the general lock too", general, general, true},
  };
  // A round trip of the slow link: every reply that late (0.25, 1 and 2.5 s each way).
  for (const int lateMs : {500, 2000, 5000}) {
    for (const Pair& pair : pairs) {
      SCOPED_TRACE(std::to_string(lateMs) + " ms a round trip, " + pair.what);
      DbQuery(watcher, "DELETE FROM lock_status").execute();
      TestProxy proxy(hotel.port, 120);
      // The slow desk runs on a thread of its own: only the fast desk's wait is timed here. Its
      // link, its keeper's and the desk's name are there before the link turns slow.
      std::atomic<bool> ready{false}, go{false}, slowDone{false};
      TAsked slowAsked;
      qint64 slowMs = 0;
      std::jthread slow([&] {
        DbConnection desk(QStringLiteral("slow_desk"));
        desk.open(proxy.through(hotel));
        TRecordLocks locks(desk, "Αργός");
        if (locks.LockRecord("bookings", 999, "")) locks.UnlockRecord("bookings", 999, "");
        ready = true;
        const QDeadlineTimer goBy(60000);
        while (!go && !goBy.hasExpired()) QThread::msleep(1);
        QElapsedTimer took;
        took.start();
        slowAsked = Ask(locks, dialogs, pair.slow);
        slowMs = took.elapsed();
        slowDone = true;
      });
      // However the test ends, the slow desk is not left waiting.
      const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> goAtTheEnd(
          &go, [](std::atomic<bool>* g) { *g = true; });
      TRecordLocks fast(fastDesk, "Γρήγορος");
      ASSERT_TRUE(fast.LockRecord("bookings", 998, ""));
      fast.UnlockRecord("bookings", 998, "");
      EXPECT_TRUE(KeeperSettled(fastDesk));
      const QDeadlineTimer readyBy(20000);
      while (!ready && !readyBy.hasExpired()) QThread::msleep(1);
      ASSERT_TRUE(ready);
      proxy.delayReplies(lateMs);
      proxy.forgetCommands();
      go = true;
      // The slow desk's lock has gone out: its statement that takes the lock table's lock.
      const QDeadlineTimer sentBy(lateMs * 4 + 5000);
      const auto sent = [&] {
        for (const TestProxy::Command& c : proxy.commands())
          if ((c.kind == 0x03 || c.kind == 0x17) && c.text.contains("LEFT(CONCAT(")) return true;
        return false;
      };
      while (!sent() && !sentBy.hasExpired()) QThread::msleep(1);
      ASSERT_TRUE(sent());
      // Until the server has it, at most a moment.
      const QDeadlineTimer taken(50);
      while (!taken.hasExpired() &&
             QueryRows(watcher, "SELECT IS_USED_LOCK( LEFT(CONCAT('lumarin_lock_status_', DATABASE()), 64) ) IS NULL")
                     .value(0) == "1")
        QThread::msleep(5);
      ASSERT_FALSE(slowDone) << "the slow desk's lock was answered before the fast desk asked";
      QElapsedTimer waited;
      waited.start();
      const TAsked fastAsked = Ask(fast, dialogs, pair.fast);
      const qint64 fastMs = waited.elapsed();
      slow.join();
      EXPECT_LE(fastMs, lateMs + 500);
      // Her own lock costs her link one round trip.
      QStringList commands;
      for (const TestProxy::Command& c : proxy.commands()) commands << QString::fromUtf8(c.text.left(50));
      EXPECT_LE(slowMs, lateMs + 500) << commands.join(" / ").toStdString();
      EXPECT_FALSE(fastAsked.told.contains(MsgLockTableBusyText)) << fastAsked.told.toStdString();
      EXPECT_FALSE(slowAsked.told.contains(MsgLockTableBusyText)) << slowAsked.told.toStdString();
      EXPECT_EQ(int(fastAsked.granted) + int(slowAsked.granted), pair.conflict ? 1 : 2)
          << fastAsked.told.toStdString() << " / " << slowAsked.told.toStdString();
      // Refused a row or a room, she is told who holds it.
      if (pair.conflict && !fastAsked.granted && !pair.fast.table.isEmpty())
        EXPECT_TRUE(fastAsked.told.contains("Αργός")) << fastAsked.told.toStdString();
      std::cout << lateMs << " ms a round trip, " << pair.what << ": the other desk answered after " << fastMs
                << " ms (" << (fastAsked.granted ? "granted" : "refused") << "), hers after " << slowMs << " ms ("
                << (slowAsked.granted ? "granted" : "refused") << ")\n";
      if (fastAsked.granted) fast.UnlockRecord(pair.fast.table, pair.fast.recordId, pair.fast.room);
      EXPECT_TRUE(KeeperSettled(fastDesk));
      QMutexLocker lock(&dialogs.mutex);
      dialogs.said.clear();
    }
  }
}

// A lock and its release cost one round trip each, one on the desk's link and one on its keeper's,
// and so do the server's named lock of a kind of work asked for and let go: counted where the
// server answers them, once the desk's links and its name are there.
TEST_F(RecordLocks, ALockItsReleaseAndANamedLockCostOneRoundTripEach) {
  // A clock that stands: the desk's session follows it once, before the counting.
  const TClockPin standing(Now());
  TestProxy proxy(settings().port, 120);
  DbConnection desk(QStringLiteral("counted_") + database_->name());
  desk.open(proxy.through(settings()));
  TRecordLocks locks(desk, "Μετρημένη");
  ASSERT_TRUE(locks.LockRecord("bookings", 1, ""));
  locks.UnlockRecord("bookings", 1, "");
  ASSERT_TRUE(KeeperSettled(desk));
  struct Case {
    const char* what;
    std::function<void()> run;
    int roundTrips;
  };
  const Case cases[] = {
      {"a booking's lock", [&] { EXPECT_TRUE(locks.LockRecord("bookings", 2, "")); }, 1},
      {"its release", [&] { locks.UnlockRecord("bookings", 2, ""); }, 1},
      {"a room's lock", [&] { EXPECT_TRUE(locks.LockRecord("rooms", -1, "12A")); }, 1},
      {"its release", [&] { locks.UnlockRecord("rooms", -1, "12A"); }, 1},
      {"the general lock", [&] { EXPECT_TRUE(locks.LockAll()); }, 1},
      {"its release", [&] { locks.UnlockAll(); }, 1},
      {"a lock refused",
       [&] {
         ASSERT_TRUE(TRecordLocks(*second, "Άλλη").LockRecord("bookings", 3, ""));
         proxy.forgetCommands();
         EXPECT_FALSE(locks.LockRecord("bookings", 3, ""));
       },
       1},
      {"a named lock of the server asked for and let go",
       [&] { EXPECT_TRUE(TServerLock(desk, "lumarin_counted_", 1).held()); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    proxy.forgetCommands();
    c.run();
    ASSERT_TRUE(KeeperSettled(desk));
    QStringList sent;
    for (const TestProxy::Command& command : proxy.commands()) sent << QString::fromUtf8(command.text.left(60));
    EXPECT_EQ(sent.size(), c.roundTrips) << sent.join(" / ").toStdString();
  }
}

TEST_F(RecordLocks, ADesksStartRemovesOnlyTheLocksOfItsUsersEndedSessions) {
  // Two desks of one user name: the one still running keeps every lock; what an ended program
  // of that name left goes; another user's rows stay, ended or not.
  ASSERT_TRUE(TRecordLocks(*second, "Ρεσεψιόν").LockAll());
  const QString liveSession = QueryRows(*db, "SELECT holder_session FROM lock_status").value(0);
  EXPECT_EQ(ReleaseUserLocksToTheEnd(*db, "Ρεσεψιόν"), 0);
  EXPECT_EQ(QueryRows(*db, "SELECT user_name, table_name, record_id FROM lock_status"), QStringList({"Ρεσεψιόν||-1"}));
  exec("DELETE FROM lock_status");

  ASSERT_TRUE(TRecordLocks(*second, "Ρεσεψιόν").LockRecord("bookings", 17, ""));
  lockAndEnd("Ρεσεψιόν", "bookings", 18, "");
  lockAndEnd("Άλλος", "rooms", -1, "101");
  EXPECT_EQ(ReleaseUserLocksToTheEnd(*db, "Ρεσεψιόν"), 1);
  EXPECT_EQ(QueryRows(*db, "SELECT user_name, record_id, room_number, holder_session = '" + liveSession +
                               "' FROM lock_status ORDER BY lock_id"),
            QStringList({"Ρεσεψιόν|17||1", "Άλλος|-1|101|0"}));
}

TEST_F(RecordLocks, ADeskWhoseSessionWasLostKeepsItsLocksAfterItsReconnect) {
  // The desk's sessions are ended under it (as the server ends a cut or idle link): the one of
  // its statements and its keeper's, which held the desk's name. Its next statement finds a new
  // session, and its keeper takes the name up again at its next tick: another desk of the same
  // user name starting meanwhile must not take the desk's rows for an ended program's.
  ASSERT_TRUE(TRecordLocks(*second, "Ρεσεψιόν").LockRecord("bookings", 17, ""));
  const qint64 lost = second->connectionId();
  const qint64 keeper = second->keptNamesSession();
  ASSERT_NE(keeper, 0);
  exec(QStringLiteral("KILL CONNECTION %1").arg(lost));
  exec(QStringLiteral("KILL CONNECTION %1").arg(keeper));
  EXPECT_NE(second->connectionId(), lost);
  EXPECT_EQ(ReleaseUserLocksToTheEnd(*db, "Ρεσεψιόν"), 0);
  EXPECT_NE(second->keptNamesSession(), keeper);
  EXPECT_EQ(QueryRows(*db, "SELECT user_name, record_id FROM lock_status"), QStringList({"Ρεσεψιόν|17"}));
  // And it still releases them itself.
  TRecordLocks(*second, "Ρεσεψιόν").UnlockRecord("bookings", 17, "");
  EXPECT_EQ(rows(), 0);
}

TEST_F(RecordLocks, ADeskWhoseSessionLooksEndedKeepsItsRowsFromItsNamesakes) {
  // Desk A's session that holds its name ends under it and nothing of it reaches the server
  // before a desk of the same user name renames its user: only that desk's own rows follow the
  // new name. A's row stays A's, and A's release removes it, under whichever name.
  ASSERT_TRUE(TRecordLocks(*second, "ΜΑΡΙΑ").LockRecord("bookings", 11, ""));
  ASSERT_TRUE(TRecordLocks(*db, "ΜΑΡΙΑ").LockRecord("bookings", 12, ""));
  const QString session = QueryRows(*db, "SELECT holder_session FROM lock_status WHERE record_id = 11").value(0);
  exec(QStringLiteral("KILL CONNECTION %1").arg(second->keptNamesSession()));
  const QDeadlineTimer deadline(10000);
  while (QueryRows(*db, "SELECT IS_USED_LOCK('" + session + "') IS NULL").value(0) != "1") {
    ASSERT_FALSE(deadline.hasExpired());
    QThread::msleep(20);
  }
  EXPECT_EQ(RenameLockRows(*db, "ΜΑΡΙΑ", "ΝΕΟ ΟΝΟΜΑ"), 1);
  EXPECT_EQ(QueryRows(*db, "SELECT user_name, record_id FROM lock_status ORDER BY record_id"),
            QStringList({"ΜΑΡΙΑ|11", "ΝΕΟ ΟΝΟΜΑ|12"}));
  TRecordLocks(*second, "ΜΑΡΙΑ").UnlockRecord("bookings", 11, "");
  TRecordLocks(*db, "ΝΕΟ ΟΝΟΜΑ").UnlockRecord("bookings", 12, "");
  EXPECT_EQ(rows(), 0);
}

TEST_F(RecordLocks, NoRowIsTakenWhileAnEarlierSessionOfTheDeskHoldsItsName) {
  // The desk's session is lost while an earlier session still holds the desk's name (a cut
  // link that the server has not ended yet, played by another connection taking the name as
  // the session ends): a row inserted now would look ended to every other desk. The lock is
  // refused and says why; once the name is free the desk takes it up and locks again.
  ASSERT_TRUE(TRecordLocks(*second, "Ρεσεψιόν").LockRecord("bookings", 17, ""));
  const QString name = QueryRows(*db, "SELECT holder_session FROM lock_status").value(0);
  exec(QStringLiteral("KILL CONNECTION %1").arg(second->keptNamesSession()));
  const QDeadlineTimer deadline(10000);
  while (QueryRows(*db, "SELECT GET_LOCK('" + name + "', 0)").value(0) != "1") {
    ASSERT_FALSE(deadline.hasExpired()) << "the killed session keeps the desk's name";
    QThread::msleep(20);
  }
  messages().clear();
  EXPECT_FALSE(TRecordLocks(*second, "Ρεσεψιόν").LockRecord("bookings", 18, ""));
  EXPECT_EQ(messages(), QStringList(QStringLiteral(
                            "Η προηγούμενη σύνδεση αυτού του σταθμού με τον διακομιστή δεν έχει τερματιστεί ακόμη, "
                            "οπότε το κλείδωμα δεν μπορεί να δοθεί. Δοκιμάστε ξανά σε λίγο.")));
  EXPECT_EQ(QueryRows(*db, "SELECT record_id FROM lock_status"), QStringList("17"));
  exec("DO RELEASE_LOCK('" + name + "')");
  EXPECT_TRUE(TRecordLocks(*second, "Ρεσεψιόν").LockRecord("bookings", 18, ""));
  EXPECT_EQ(QueryRows(*db, "SELECT record_id, IS_USED_LOCK(holder_session) = " +
                               QString::number(second->keptNamesSession()) + " FROM lock_status ORDER BY record_id"),
            QStringList({"17|1", "18|1"}));
}

TEST_F(RecordLocks, AWriteUnderALockChecksItsRowWhicheverWayTheLockWasTaken) {
  // The desk takes a lock, writes under it, then loses its row to another desk that takes the
  // same lock: the next write under it is refused and writes nothing, however the lock was
  // taken (an upgrade's general lock names the upgrade's lock, not the desk's).
  // Each write that goes through counts one.
  const auto probes = [&] {
    return QueryRows(*db, "SELECT SUM(value_int) FROM params WHERE key_name = 'probe'").value(0);
  };
  const auto probe = [&] {
    exec(
        "INSERT INTO params (key_name, value_int, value_str) VALUES ('probe', 1, '') "
        "ON DUPLICATE KEY UPDATE value_int = value_int + 1");
  };
  const struct {
    const char* how;
    std::function<std::shared_ptr<void>()> take;  // what holds the lock until the case ends
    TRecordLock lock;
    QString lost;
  } cases[] = {
      {"a booking's lock",
       [&] {
         EXPECT_TRUE(TRecordLocks(*db, "Μαρία").LockRecord("bookings", 17, ""));
         return std::shared_ptr<void>();
       },
       TRecordLock::Booking(17), MsgRecordChangedElsewhere},
      {"a room's lock",
       [&] {
         EXPECT_TRUE(TRecordLocks(*db, "Μαρία").LockRecord("guests", -1, "101"));
         return std::shared_ptr<void>();
       },
       TRecordLock{"guests", -1, "101"}, MsgRecordChangedElsewhere},
      {"the general lock",
       [&] {
         EXPECT_TRUE(TRecordLocks(*db, "Μαρία").LockAll());
         return std::shared_ptr<void>();
       },
       TRecordLock::General(), MsgGeneralLockLost},
      {"an upgrade's general lock",
       [&] {
         auto upgrade = std::make_shared<TUpgradeLock>(*db, "lumarin_setup");
         EXPECT_TRUE(upgrade->held());
         return std::shared_ptr<void>(upgrade);
       },
       TRecordLock::General(), MsgGeneralLockLost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    exec("DELETE FROM params WHERE key_name = 'probe'");
    const std::shared_ptr<void> held = c.take();
    WriteUnderLock(*db, {c.lock}, probe);
    EXPECT_EQ(probes(), "1");

    // Another desk's start removed the row while the desk's session looked ended, and that
    // desk took the record (or the general lock) since.
    DbQuery(*second, "DELETE FROM lock_status").execute();
    ASSERT_TRUE(TRecordLocks(*second, "Νίκος").LockRecord(c.lock.table, c.lock.recordId, c.lock.roomNumber));
    try {
      WriteUnderLock(*db, {c.lock}, probe);
      ADD_FAILURE() << "a write under a lock that is another desk's went through";
    } catch (const DbError& e) {
      EXPECT_EQ(e.text(), c.lost);
    }
    EXPECT_EQ(probes(), "1");
    TRecordLocks(*second, "Νίκος").UnlockRecord(c.lock.table, c.lock.recordId, c.lock.roomNumber);
    TRecordLocks(*db, "Μαρία").UnlockRecord(c.lock.table, c.lock.recordId, c.lock.roomNumber);
    settled();
  }

  // A lock the desk does not hold is not looked at: an editor that takes none, a check-out under
  // either the booking's lock or the general lock.
  exec("DELETE FROM params WHERE key_name = 'probe'");
  ASSERT_TRUE(TRecordLocks(*second, "Νίκος").LockRecord("bookings", 17, ""));
  WriteUnderLock(*db, {TRecordLock::Booking(17)}, probe);
  EXPECT_EQ(probes(), "1");
  TRecordLocks(*second, "Νίκος").UnlockRecord("bookings", 17, "");
  settled();
  ASSERT_TRUE(TRecordLocks(*db, "Μαρία").LockAll());
  exec("DELETE FROM params WHERE key_name = 'probe'");
  WriteUnderLock(*db, {TRecordLock::Booking(17), TRecordLock::General()}, probe);
  EXPECT_EQ(probes(), "1");
  TRecordLocks(*db, "Μαρία").UnlockAll();
  EXPECT_EQ(rows(), 0);
}

TEST_F(RecordLocks, AnUpgradeTakesOverOnlyAGeneralLockWhoseHolderIsGone) {
  const QString upgradeSession = "LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64)";
  const struct {
    const char* what;
    std::function<void()> leave;
    bool taken;
    bool upgrade;      // an interrupted upgrade's lock was among them
    const char* from;  // the holder of another ended program's (refused: who holds the lock)
  } cases[] = {
      {"an ended desk's general lock", [&] { lockAndEnd("Μαρία", "", -1, ""); }, true, false, "Μαρία"},
      {"the set-up tool's, from before rows named their sessions",
       [&] {
         exec(
             "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
             "VALUES ('lumarin_setup', '', -1, '')");
       },
       true, true, ""},
      {"an upgrade's whose session ended",
       [&] {
         exec(
             "INSERT INTO lock_status (user_name, table_name, record_id, room_number, holder_session) "
             "VALUES ('Νίκος', '', -1, '', " +
             upgradeSession + ")");
       },
       true, true, ""},
      {"a desk's upgrade's, from before rows named their sessions",
       [&] {
         exec(
             "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
             "VALUES ('Νίκος', '', -1, 'lumarin_upgrade')");
       },
       true, true, ""},
      {"a desk's that still runs", [&] { ASSERT_TRUE(TRecordLocks(*second, "Μαρία").LockAll()); }, false, false,
       "Μαρία"},
      {"a desk's of the earlier version, which may still run",
       [&] {
         exec(
             "INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
             "VALUES ('Μαρία', '', -1, '')");
       },
       false, false, "Μαρία"},
      {"an ended desk's booking lock", [&] { lockAndEnd("Μαρία", "bookings", 4, ""); }, true, false, ""},
      {"ended desks' locks beside a running desk's",
       [&] {
         lockAndEnd("Μαρία", "bookings", 4, "");
         ASSERT_TRUE(TRecordLocks(*second, "Νίκος").LockRecord("bookings", 5, ""));
       },
       false, false, "Νίκος"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM lock_status");
    messages().clear();
    c.leave();
    const QStringList before = QueryRows(*db, "SELECT * FROM lock_status");
    {
      TUpgradeLock lock(*db, "ΡΕΣΕΨΙΟΝ");
      EXPECT_EQ(lock.held(), c.taken);
      EXPECT_EQ(lock.tookOverUpgrade(), c.upgrade);
      EXPECT_TRUE(messages().isEmpty());
      if (c.taken) {
        EXPECT_EQ(lock.tookOverFrom(), QString::fromUtf8(c.from));
        EXPECT_EQ(QueryRows(*db, "SELECT user_name, table_name, record_id, holder_session = " + upgradeSession +
                                     " FROM lock_status"),
                  QStringList({"ΡΕΣΕΨΙΟΝ||-1|1"}));
      } else {
        EXPECT_EQ(lock.heldBy(), QStringList(QString::fromUtf8(c.from)));
        EXPECT_EQ(QueryRows(*db, "SELECT * FROM lock_status"), before);
      }
    }
    EXPECT_EQ(rows(), c.taken ? 0 : before.size());
  }
}

TEST_F(RecordLocks, TwoUpgradesMeetingALockLeftBehindTakeItOverOnce) {
  // Every round a general lock of a session that has ended waits; both stations start an
  // upgrade's lock at once. Each holds it alone or is refused; the lock left behind is taken
  // over exactly once, whoever does it.
  constexpr int Rounds = 30;
  CountingDialogs counting;
  ScopedDialogs countingHere(counting);
  const auto station = [](const QString& user) {
    return [user](DbConnection& c, int) -> QString {
      TUpgradeLock lock(c, user);
      if (!lock.held()) return QStringLiteral("refused");
      const QStringList held = QueryRows(c, "SELECT user_name, table_name, record_id FROM lock_status");
      if (held != QStringList{user + "||-1"}) return "not alone: " + held.join(", ");
      return lock.tookOverUpgrade() ? QStringLiteral("took over") : QStringLiteral("held");
    };
  };
  const TRaceResult r = Race(settings(), Rounds, station("Α"), station("Β"), [&](int round) {
    if (round > 0) EXPECT_EQ(rows(), 0) << "round " << round - 1;
    exec("DELETE FROM lock_status");
    exec(
        "INSERT INTO lock_status (user_name, table_name, record_id, room_number, holder_session) VALUES "
        "('lumarin_setup', '', -1, '', LEFT(CONCAT('lumarin_upgrade_', DATABASE()), 64))");
  });
  ASSERT_EQ(r.first.size(), Rounds);
  ASSERT_EQ(r.second.size(), Rounds);
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    const QStringList both = {r.first[round], r.second[round]};
    for (const QString& outcome : both)
      EXPECT_TRUE(outcome == "took over" || outcome == "held" || outcome == "refused") << outcome.toStdString();
    EXPECT_EQ(both.count("took over"), 1) << both.join(" / ").toStdString();
  }
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(counting.count, 0);
}

// A server restart ends every session and hands their numbers out again: a lock row of a
// session before the restart is an ended one, even where a session after it has the same number.
TEST(LocksAcrossARestart, RowsOfSessionsBeforeTheRestartHaveEnded) {
  TPrivateServer server;
  server.start();
  {
    DbConnection admin("restart_admin");
    admin.open(server.settings("mysql"));
    DbScript(admin).execute("CREATE DATABASE lumarin CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci; USE lumarin;");
    QFile schema(LUMARIN_SOURCE_DIR "/db/schema.sql");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    DbScript(admin).execute(QString::fromUtf8(schema.readAll()));
  }
  qint64 number = 0;
  DbConnection before("restart_before");
  before.open(server.settings("lumarin"));
  ASSERT_TRUE(TRecordLocks(before, "Ρεσεψιόν").LockAll());
  number = before.keptNamesSession();
  server.kill();
  // The desk that took it does not come back.
  before.close();
  server.start();

  // Sessions after the restart until one has the number of the one that held the lock's name.
  std::vector<std::unique_ptr<DbConnection>> after;
  for (int i = 0; i < 50 && (after.empty() || after.back()->connectionId() != number); ++i) {
    after.push_back(std::make_unique<DbConnection>(QStringLiteral("restart_after_%1").arg(i)));
    after.back()->open(server.settings("lumarin"));
  }
  ASSERT_EQ(after.back()->connectionId(), number) << "no session after the restart got the number again";
  DbConnection& desk = *after.back();
  EXPECT_EQ(ReleaseUserLocksToTheEnd(desk, "Ρεσεψιόν"), 1);
  EXPECT_TRUE(QueryRows(desk, "SELECT * FROM lock_status").isEmpty());

  ASSERT_TRUE(TRecordLocks(desk, "Ρεσεψιόν").LockAll());
  server.kill();
  server.start();
  DbConnection upgrade("restart_upgrade");
  upgrade.open(server.settings("lumarin"));
  TUpgradeLock lock(upgrade, "lumarin_setup");
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(lock.tookOverFrom(), "Ρεσεψιόν");
}
}  // namespace
