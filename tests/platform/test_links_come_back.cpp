// A desk on a slow link (0.25 s or 1 s each way: every reply half a second or two late), on a
// server of the test's own and an account it allows the desk's three sessions. Whatever ends the
// desk's sessions while she does nothing (an administrator's KILL of the keeper's session and of
// the reader's, a restart of the server, the server's idle limit), every link of the desk comes
// back by itself in the link's own time: the keeper holds the desk's names again, a change window
// she closed meanwhile leaves no lock row, the reader's session is open again (kept through the
// idle limit, never ended by it), and another desk's change shows as her list is read again by
// nobody's action. The program's thread is never held long meanwhile: the test's own work (its
// administrator's statements, its server's restart) runs on a thread of its own.
#include "DeskSessions.h"

#include "platform/core/Clock.h"
#include "support/Aside.h"
#include "support/PrivateHotel.h"
#include "support/QuietReading.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

namespace {
constexpr int IdleLimitSeconds = 4;
// A busy machine (tests side by side on two processors) may hold a step for this long.
constexpr int BusyMarginMs = 2000;

class LinksComeBack : public ::testing::Test {
protected:
  void SetUp() override {
    server.start();
    admin = std::make_unique<TAsideConnection>(QStringLiteral("back_admin"));
    admin->with([&](DbConnection& c) { StartPrivateHotel(server, c); });
    if (HasFatalFailure()) return;
    admin->sql("CREATE USER 'desk'@'127.0.0.1' IDENTIFIED BY 'γραφείο' WITH MAX_USER_CONNECTIONS 3");
    admin->sql("GRANT ALL ON lumarin.* TO 'desk'@'127.0.0.1'");
  }
  void TearDown() override {
    list.reset();
    locks.reset();
    desk.reset();
    proxy.reset();
    admin.reset();
  }
  QString value(const QString& sql) { return admin->value(sql); }
  int sessions() { return value("SELECT COUNT(*) FROM information_schema.processlist WHERE user = 'desk'").toInt(); }
  bool alive(qint64 session) {
    return session != 0 &&
           value(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1").arg(session)) ==
               "1";
  }
  int lockRows() { return value("SELECT COUNT(*) FROM lumarin.lock_status").toInt(); }

  // Her desk on a good link, as the day has it: a change window of booking 11 open under its lock,
  // and her list read (the keeper's, the reader's and her own session open); then her link turns
  // slow, replies lateMs late.
  void openDesk(int lateMs) {
    admin->sql("DELETE FROM lumarin.lock_status");
    admin->sql("DELETE FROM lumarin.todo");
    admin->sql("INSERT INTO lumarin.todo (note) VALUES ('α')");
    proxy = std::make_unique<TestProxy>(server.settings({}).port, 300);
    DbSettings s = proxy->through(server.settings(QStringLiteral("lumarin")));
    s.user = QStringLiteral("desk");
    s.password = QStringLiteral("γραφείο");
    desk = std::make_unique<DbConnection>(QStringLiteral("back_desk"));
    desk->open(s);
    locks = std::make_unique<TRecordLocks>(*desk, QStringLiteral("Μαρία"));
    ASSERT_TRUE(locks->LockRecord("bookings", 11, ""));
    list = std::make_unique<TNotesList>(*desk);
    list->refresh->Run();
    ASSERT_TRUE(RunUntil([&] { return list->fresh("α"); }, 10000)) << list->line.text().toStdString();
    ASSERT_TRUE(RunUntil([&] { return desk->keptNamesSession() != 0 && desk->readerSession() != 0; }, 10000));
    proxy->delayReplies(lateMs);
  }
  // Down for a few seconds, as a restart takes: the desk's looks meanwhile find no server.
  void restartServer() {
    own.run([&] { server.kill(); });
    RunFor(3000);
    own.run([&] { server.start(); });
    admin->close();
    admin->open(server.settings(QStringLiteral("lumarin")));
  }
  // The desk, never over its three sessions, closes, and its sessions end.
  void closeDesk() {
    EXPECT_LE(sessions(), 3);
    list.reset();
    locks.reset();
    THeartbeat::DeskGoes(desk.get());
    desk.reset();
    proxy.reset();
    ASSERT_TRUE(RunUntil([&] { return sessions() == 0; }, 10000)) << sessions();
  }
  // Another desk adds a note, and her list is read again by nobody's action (a window coming back):
  // the time until it shows, or -1 when it does not within ms.
  qint64 changeShownAfter(const QString& note, const QString& shows, int ms) {
    admin->sql(QStringLiteral("INSERT INTO lumarin.todo (note) VALUES ('%1')").arg(note));
    QElapsedTimer since;
    since.start();
    list->refresh->Run();
    return RunUntil([&] { return list->fresh(shows); }, ms) ? since.elapsed() : -1;
  }

  TPrivateServer server;
  // The test's own: the server's restart, and its administrator's statements.
  TAside own;
  std::unique_ptr<TAsideConnection> admin;
  std::unique_ptr<TestProxy> proxy;
  std::unique_ptr<DbConnection> desk;
  std::unique_ptr<TRecordLocks> locks;
  std::unique_ptr<TNotesList> list;
};
}  // namespace

// The keeper's session ended at the server while her own link lives on, slow: the keeper holds the
// desk's names again and the change window she closed meanwhile leaves no lock row within three
// round trips of the link, a tick of the keeper's and a margin for a busy machine; another desk's
// change shows, also when the reader's session was ended with the keeper's. When the server refuses
// the keeper's next session (the account at its limit), the closed window's lock row is gone all
// the same, in the same time: her own link lets it go. Her thread is never held long.
TEST_F(LinksComeBack, AKeepersSessionEndedIsReplacedOnAnySlowLink) {
  const struct {
    const char* what;
    int lateMs;
    bool readerToo;
    bool refused;  // another session of the account takes the place the keeper's held
    int marginMs;
  } cases[] = {
      {"0.25 s each way, the change window closed", 500, false, false, 400},
      {"0.25 s each way, the reader's session ended too", 500, true, false, 400},
      {"0.25 s each way, the keeper's next session refused", 500, false, true, 400},
      {"1 s each way, the change window closed", 2000, false, false, BusyMarginMs},
      {"1 s each way, the reader's session ended too", 2000, true, false, BusyMarginMs},
      {"1 s each way, the keeper's next session refused", 2000, false, true, BusyMarginMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openDesk(c.lateMs);
    if (HasFatalFailure()) return;
    const qint64 keeper = desk->keptNamesSession();
    const qint64 reader = desk->readerSession();
    THeartbeat beat(desk.get());
    admin->sql(QStringLiteral("KILL CONNECTION %1").arg(keeper));
    if (c.readerToo) admin->sql(QStringLiteral("KILL CONNECTION %1").arg(reader));
    std::unique_ptr<TAsideConnection> other;
    if (c.refused) {
      ASSERT_TRUE(RunUntil([&] { return !alive(keeper); }, 5000));
      DbSettings s = server.settings(QStringLiteral("lumarin"));
      s.user = QStringLiteral("desk");
      s.password = QStringLiteral("γραφείο");
      other = std::make_unique<TAsideConnection>(QStringLiteral("back_other"));
      other->open(s);
    }
    // She closes the change window a moment later.
    RunFor(1000);
    locks->UnlockRecord("bookings", 11, "");
    QElapsedTimer since;
    since.start();
    const int within = 3 * c.lateMs + 500 + c.marginMs;
    const bool back = RunUntil(
        [&] {
          return lockRows() == 0 &&
                 (c.refused || (desk->keptNamesSession() != 0 && desk->keptNamesSession() != keeper));
        },
        within);
    const qint64 backMs = since.elapsed();
    EXPECT_TRUE(back) << "the keeper " << desk->keptNamesSession() << ", lock rows " << lockRows();
    if (c.refused) {
      EXPECT_EQ(desk->keptNamesSession(), 0);
      EXPECT_EQ(sessions(), 3);
    }
    // A reader whose session ended opens its next one once the keeper is back: four round trips, and
    // two or three for the reading.
    const qint64 shownMs = changeShownAfter(QStringLiteral("β"), QStringLiteral("α β"), 8 * c.lateMs + BusyMarginMs);
    EXPECT_GE(shownMs, 0) << list->line.text().toStdString();
    std::cout << c.what << ": " << (c.refused ? "the lock row gone" : "the keeper back and the lock row gone")
              << " after " << backMs << " ms (within " << within << "), the change shown after " << shownMs << " ms; "
              << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    other.reset();
    closeDesk();
  }
}

// A night ends the desk's sessions on a slow link while she does nothing: the server restarts, or
// its idle limit passes (at whatever moment before the change comes). By the morning the reader
// holds an open session (after the idle limit, the same one: kept through it), and the first change
// of another desk shows within 5 s on a 0.25 s link and 20 s on a 1 s link, with a margin of a
// second, or two on the slower link, for a busy machine.
TEST_F(LinksComeBack, TheFirstChangeAfterANightIsReadOnALinkAlreadyOpen) {
  enum class Night { Restart, IdleLimit };
  const struct {
    const char* what;
    Night night;
    int lateMs;
    int nightMs;   // the desk stands idle this long after the night's event
    int withinMs;  // the figure
  } cases[] = {
      {"a restart, 0.25 s each way", Night::Restart, 500, 8000, 5000},
      {"a restart, 1 s each way", Night::Restart, 2000, 30000, 20000},
      {"the idle limit, just passed, 0.25 s each way", Night::IdleLimit, 500, IdleLimitSeconds * 1000 + 300, 5000},
      {"the idle limit, passed twice, 0.25 s each way", Night::IdleLimit, 500, IdleLimitSeconds * 2500, 5000},
      {"the idle limit, just passed, 1 s each way", Night::IdleLimit, 2000, IdleLimitSeconds * 1000 + 300, 20000},
      {"the idle limit, passed twice, 1 s each way", Night::IdleLimit, 2000, IdleLimitSeconds * 2500, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    admin->sql(
        QStringLiteral("SET GLOBAL wait_timeout = %1").arg(c.night == Night::IdleLimit ? IdleLimitSeconds : 28800));
    openDesk(c.lateMs);
    if (HasFatalFailure()) return;
    locks->UnlockRecord("bookings", 11, "");
    const qint64 reader = desk->readerSession();
    THeartbeat beat(desk.get());
    if (c.night == Night::Restart) restartServer();
    RunFor(c.nightMs);
    // The morning: the reader's session open (after the idle limit, the one of the evening).
    const bool open = RunUntil(
        [&] {
          const qint64 now = desk->readerSession();
          return alive(now) && (c.night == Night::Restart || now == reader);
        },
        BusyMarginMs);
    EXPECT_TRUE(open) << "the reader's session " << desk->readerSession() << ", the evening's " << reader;
    const int margin = c.lateMs >= 2000 ? 2000 : 1000;
    const qint64 shownMs = changeShownAfter(QStringLiteral("β"), QStringLiteral("α β"), c.withinMs + margin);
    EXPECT_GE(shownMs, 0) << list->line.text().toStdString();
    std::cout << c.what << ": the first change shown after " << shownMs << " ms (within " << c.withinMs << " + "
              << margin << "); " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    closeDesk();
  }
  admin->sql("SET GLOBAL wait_timeout = 28800");
}

namespace {
// The most sessions of the desk's account the server counted at once, asked every 20 ms on a
// thread of the watch's own, so that the desk's thread is timed alone. A server away is passed
// over, and asked again once it answers.
class TSessionsWatch {
public:
  explicit TSessionsWatch(const DbSettings& admin) : thread_([this, admin] { watch(admin); }) {}
  ~TSessionsWatch() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  TSessionsWatch(const TSessionsWatch&) = delete;
  TSessionsWatch& operator=(const TSessionsWatch&) = delete;
  int most() const { return most_; }

private:
  void watch(const DbSettings& admin) {
    DbConnection db(QStringLiteral("sessions_watch"));
    std::unique_lock lock(mutex_);
    while (!stop_) {
      lock.unlock();
      try {
        if (!db.isOpen()) db.open(admin);
        const int now =
            QueryRows(db, "SELECT COUNT(*) FROM information_schema.processlist WHERE user = 'desk'").value(0).toInt();
        most_ = std::max(most_.load(), now);
      } catch (const DbError&) {
        db.close();
      }
      lock.lock();
      changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return stop_; });
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  std::atomic<int> most_{0};
  std::thread thread_;
};
}  // namespace

// A night closes her own idle link while she does nothing: her session killed, the server's idle
// limit passed, a restart. Her link is back before she acts (a new session of hers set up on a new
// link, seen at the proxy), so her first action of the morning, her own reading of a list and a
// record lock, costs on her link the round trips the same action cost in the evening, and about its
// time. The desk never holds a fourth session, and its thread is never held long meanwhile.
TEST_F(LinksComeBack, HerOwnLinkIsBackBeforeHerFirstActionAfterANight) {
  enum class Night { Killed, IdleLimit, Restart };
  const struct {
    const char* what;
    Night night;
    int lateMs;
  } cases[] = {
      {"her session killed, a fast link", Night::Killed, 0},
      {"her session killed, 0.25 s each way", Night::Killed, 500},
      {"her session killed, 1 s each way", Night::Killed, 2000},
      {"the idle limit, a fast link", Night::IdleLimit, 0},
      {"the idle limit, 0.25 s each way", Night::IdleLimit, 500},
      {"the idle limit, 1 s each way", Night::IdleLimit, 2000},
      {"a restart, a fast link", Night::Restart, 0},
      {"a restart, 0.25 s each way", Night::Restart, 500},
      {"a restart, 1 s each way", Night::Restart, 2000},
  };
  // The clock stands, so that no statement of the clock's follows a second on her link.
  const TClockPin pin(Now());
  const auto herSession = [&] { return DbConnection::sessionOf(desk->handle()); };
  // The port of her link's side toward the server, asked on the test's own connection.
  const auto portOf = [&](qint64 session) {
    int port = 0;
    admin->with([&](DbConnection& c) { port = ServerSidePortOf(c, session); });
    return port;
  };
  // Her action: what it cost on her link (its commands) and how long it took.
  struct Cost {
    QStringList commands;
    qint64 ms;
  };
  const auto herAction = [&] {
    proxy->forgetCommands();
    QElapsedTimer took;
    took.start();
    DbQuery notes(*desk, QStringLiteral("SELECT note FROM todo ORDER BY note"));
    notes.open();
    EXPECT_TRUE(locks->LockRecord("bookings", 12, ""));
    const qint64 ms = took.elapsed();
    const int port = portOf(herSession());
    // A commit's mark is new every time.
    static const QRegularExpression mark(QStringLiteral("'[0-9a-f]{32}'"));
    QStringList commands;
    for (const TestProxy::Command& c : proxy->commands())
      if (c.serverSidePort == port) commands << QString::fromUtf8(c.text).replace(mark, QStringLiteral("'…'"));
    return Cost{commands, ms};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An idle limit longer than her action, which holds the thread while the keeper's link idles.
    const int idleLimitSeconds = qMax(IdleLimitSeconds, 20 * c.lateMs / 1000);
    admin->sql(
        QStringLiteral("SET GLOBAL wait_timeout = %1").arg(c.night == Night::IdleLimit ? idleLimitSeconds : 28800));
    openDesk(c.lateMs);
    if (HasFatalFailure()) return;
    const Cost evening = herAction();
    locks->UnlockRecord("bookings", 12, "");
    ASSERT_TRUE(RunUntil([&] { return lockRows() == 1; }, 10000));
    const qint64 evenings = herSession();
    std::optional<TSessionsWatch> watch;
    watch.emplace(server.settings(QStringLiteral("lumarin")));
    proxy->forgetCommands();
    if (c.night == Night::Killed) {
      admin->sql(QStringLiteral("KILL CONNECTION %1").arg(evenings));
    } else if (c.night == Night::Restart) {
      restartServer();
    }
    // From here: the test's own work above held the desk's thread.
    THeartbeat beat(desk.get());
    QElapsedTimer night;
    night.start();
    if (c.night == Night::IdleLimit) RunFor(idleLimitSeconds * 1000);
    // The morning: her link back by itself, and the keeper's and the reader's.
    const bool back = RunUntil(
        [&] {
          const qint64 now = herSession();
          return now != 0 && now != evenings && desk->keptNamesSession() != 0 && desk->readerSession() != 0;
        },
        12 * c.lateMs + 2 * BusyMarginMs);
    const qint64 backMs = night.elapsed();
    const qint64 heldMs = beat.longestMs();
    const std::string waits = beat.waitsSaid();
    const qint64 mornings = herSession();
    const std::vector<TestProxy::Command> commands = proxy->commands();
    const Cost morning = herAction();
    EXPECT_TRUE(back) << "her session " << mornings << ", the evening's " << evenings;
    EXPECT_EQ(herSession(), mornings);
    EXPECT_TRUE(alive(mornings));
    // Her new link set up its session before she acted.
    const int port = portOf(mornings);
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [&](const TestProxy::Command& command) {
      return port != 0 && command.serverSidePort == port && command.text.contains("@lumarin_session");
    }));
    locks->UnlockRecord("bookings", 12, "");
    const int most = watch->most();
    watch.reset();
    std::cout << c.what << ": her first action " << morning.commands.size() << " commands on her link, " << morning.ms
              << " ms; in the evening " << evening.commands.size() << ", " << evening.ms << " ms; her link back "
              << (back ? "before she acted, " + std::to_string(backMs) + " ms into the night" : "only as she acted")
              << "; the desk's sessions " << most << " at most; " << waits << "\n";
    EXPECT_LE(most, 3);
    EXPECT_EQ(morning.commands.join('\n').toStdString(), evening.commands.join('\n').toStdString());
    EXPECT_LE(morning.ms, evening.ms + c.lateMs + 500);
    EXPECT_LT(heldMs, LongestHoldMs);
    closeDesk();
  }
  admin->sql("SET GLOBAL wait_timeout = 28800");
}
