// The desk's links after a night, on a private server that the benchmark restarts and an account
// the server allows the desk's three sessions (her statements, the keeper's names, the reader's
// lists), through the fault proxy whose replies come half a second late (a link of 0.25 s each
// way) or two seconds late (1 s each way):
// - the first change of another desk after a night, shown in her list read again by nobody's
//   action: the night a server restart, the server's idle limit just passed or passed twice, or
//   every session of the desk ended by an administrator;
// - the keeper's session ended while her own link lives: the keeper back, and the lock row of the
//   change window she closed a second later gone (from her close; also in round trips of the link);
// - an idle desk on a good link (her connection, a change window's lock held, her list read):
//   the process's processor time and the wake-ups of its threads.
// Each figure is a counter of a run of one iteration (times in ms), and the program ends with a
// table of them all. What the desk is asked goes through interfaces an older build of the program
// has too, and what only the server can tell (the desk's sessions, the lock rows) is asked of the
// server, so that scripts/bench --against measures an older build alike.
#include "data/Locks.h"
#include "platform/db/DbQuery.h"
#include "support/NotesList.h"
#include "support/PrivateHotel.h"
#include "support/RunningDesk.h"
#include "support/TestProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
// The server's idle limit in the nights it ends the desk's sessions (wait_timeout, seconds).
constexpr int IdleLimitSeconds = 6;
constexpr int DefaultIdleLimitSeconds = 28800;

// Every figure measured, in order, for the table at the end.
struct TFigure {
  std::string name;
  double value;
  std::string unit;
};
std::vector<TFigure>& Figures() {
  static std::vector<TFigure> figures;
  return figures;
}

void PrintFigures() {
  if (Figures().empty()) return;
  std::printf("\n%-58s %12s\n", "figure", "value");
  for (const TFigure& f : Figures())
    std::printf(f.value == qint64(f.value) ? "%-58s %12.0f %s\n" : "%-58s %12.1f %s\n", f.name.c_str(), f.value,
                f.unit.c_str());
  std::fflush(stdout);
}

TPrivateServer* TheServer = nullptr;

// The server goes (and the table is printed) as the program's application ends.
void EndServer() {
  PrintFigures();
  delete TheServer;
  TheServer = nullptr;
}

// The benchmark's private server, made, started and given the hotel and the desk's account on
// first use.
TPrivateServer& Server() {
  if (!TheServer) {
    TheServer = new TPrivateServer;
    qAddPostRoutine(EndServer);
    TheServer->start();
    DbConnection admin(QStringLiteral("links_hotel"));
    StartPrivateHotel(*TheServer, admin);
    Sql(admin, "CREATE USER 'desk'@'127.0.0.1' IDENTIFIED BY 'γραφείο' WITH MAX_USER_CONNECTIONS 3");
    Sql(admin, "GRANT ALL ON lumarin.* TO 'desk'@'127.0.0.1'");
  }
  return *TheServer;
}

// A desk of the account and the administrator who watches it from the server's side.
class TWatchedDesk {
public:
  // what: the case, as the table names it.
  TWatchedDesk(benchmark::State& state, std::string what) : state_(state), what_(std::move(what)) {
    admin_ = std::make_unique<DbConnection>(QStringLiteral("links_admin"));
    admin_->open(Server().settings(QStringLiteral("lumarin")));
  }
  ~TWatchedDesk() {
    closeDesk();
    setIdleLimit(DefaultIdleLimitSeconds);
  }

  // The idle limit of sessions opened from now on.
  void setIdleLimit(int seconds) { Sql(*admin_, QStringLiteral("SET GLOBAL wait_timeout = %1").arg(seconds)); }

  // Her desk on a good link, as the day has it: a change window of booking 11 open under its lock,
  // and her list read (the keeper's, the reader's and her own session open); then her link turns
  // slow, replies lateMs late. Without a proxy (lateMs < 0) the desk talks to the server itself.
  bool openDesk(int lateMs) {
    Sql(*admin_, "DELETE FROM lumarin.lock_status");
    Sql(*admin_, "DELETE FROM lumarin.todo");
    Sql(*admin_, "INSERT INTO lumarin.todo (note) VALUES ('α')");
    DbSettings s = Server().settings(QStringLiteral("lumarin"));
    if (lateMs >= 0) {
      proxy_ = std::make_unique<TestProxy>(s.port, 3600);
      s = proxy_->through(s);
    }
    s.user = QStringLiteral("desk");
    s.password = QStringLiteral("γραφείο");
    desk = std::make_unique<DbConnection>(QStringLiteral("links_desk"));
    desk->open(s);
    locks = std::make_unique<TRecordLocks>(*desk, QStringLiteral("Μαρία"));
    if (!locks->LockRecord("bookings", 11, "")) return fail("the change window's lock was not taken");
    list = std::make_unique<TNotesList>(*desk);
    list->refresh->Run();
    if (!RunUntil([&] { return list->fresh("α"); }, 10000)) return fail("her list was not read");
    if (!RunUntil([&] { return sessions() == 3; }, 10000)) return fail("the desk does not hold its three sessions");
    if (lateMs > 0) proxy_->delayReplies(lateMs);
    return true;
  }
  // The desk closes, and its sessions end.
  void closeDesk() {
    list.reset();
    locks.reset();
    desk.reset();
    proxy_.reset();
    RunUntil([&] { return sessions() == 0; }, 10000);
  }

  // The first column of the rows the server answers.
  QStringList rows(const QString& sql) {
    DbQuery q(*admin_, sql);
    q.open();
    QStringList read;
    for (int r = 0; r < q.recordCount(); ++r) read << q.value(r, 0).toString();
    return read;
  }
  QString value(const QString& sql) { return rows(sql).value(0); }
  // The desk's sessions the server counts now; the most seen is kept.
  int sessions() {
    const int n = value("SELECT COUNT(*) FROM information_schema.processlist WHERE user = 'desk'").toInt();
    mostSessions_ = std::max(mostSessions_, n);
    return n;
  }
  bool alive(qint64 session) {
    return session != 0 &&
           value(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1").arg(session)) ==
               "1";
  }
  int lockRows() { return value("SELECT COUNT(*) FROM lumarin.lock_status").toInt(); }
  void kill(qint64 session) { Sql(*admin_, QStringLiteral("KILL CONNECTION %1").arg(session)); }
  // Every session of the desk ended at the server.
  void killDesk() {
    for (const QString& id : rows(QStringLiteral("SELECT id FROM information_schema.processlist WHERE user = 'desk'")))
      kill(id.toLongLong());
  }
  // Down for a few seconds, as a restart takes: the desk's looks meanwhile find no server.
  void restartServer() {
    Server().kill();
    RunFor(3000);
    Server().start();
    admin_->close();
    admin_->open(Server().settings(QStringLiteral("lumarin")));
  }

  // Another desk adds a note, and her list is read again by nobody's action (a window coming back):
  // the time until it shows, or -1 when it does not within ms.
  qint64 changeShownAfter(int ms) {
    Sql(*admin_, "INSERT INTO lumarin.todo (note) VALUES ('β')");
    QElapsedTimer since;
    since.start();
    list->refresh->Run();
    return RunUntil([&] { return list->fresh(QStringLiteral("α β")); }, ms) ? since.elapsed() : -1;
  }

  // A figure: a counter of the run and a row of the table.
  void report(const std::string& counter, double value, const std::string& unit) {
    state_.counters[counter] = value;
    Figures().push_back({what_ + ": " + counter, value, unit});
  }
  // A time, or the time waited when it did not come (and a counter that says so).
  // With roundTripMs, the time in round trips of the link too (counter_round_trips).
  void reportTime(const std::string& counter, qint64 ms, int waitedMs, int roundTripMs = 0) {
    report(counter, ms >= 0 ? double(ms) : double(waitedMs), "ms");
    if (ms < 0) report(counter + "_not_within", waitedMs, "ms");
    if (roundTripMs > 0) {
      const std::string trips = counter.substr(0, counter.rfind("_ms")) + "_round_trips";
      report(trips, double(ms >= 0 ? ms : waitedMs) / roundTripMs, "");
      if (ms < 0) report(trips + "_not_within", double(waitedMs) / roundTripMs, "");
    }
  }
  void reportSessions() { report("sessions_most", mostSessions_, ""); }
  bool fail(const char* why) {
    state_.SkipWithError(why);
    return false;
  }

  std::unique_ptr<DbConnection> desk;
  std::unique_ptr<TRecordLocks> locks;
  std::unique_ptr<TNotesList> list;

private:
  benchmark::State& state_;
  std::string what_;
  std::unique_ptr<DbConnection> admin_;
  std::unique_ptr<TestProxy> proxy_;
  int mostSessions_ = 0;
};

// Every figure is taken once: a night takes up to a minute.
void Once(benchmark::internal::Benchmark* b) { b->Iterations(1)->Unit(benchmark::kMillisecond); }

// How long the measures wait for what does not come: long past the figures aimed at.
int PatienceMs(int lateMs) { return lateMs >= 2000 ? 60000 : 30000; }

// A link whose replies come lateMs late, as the table names it.
std::string LinkName(int lateMs) { return lateMs >= 2000 ? "1 s each way" : "0.25 s each way"; }

enum class Night { Restart, IdleLimitJustPassed, IdleLimitPassedTwice, SessionsKilled };
const char* const NightNames[] = {"a restart", "the idle limit just passed", "the idle limit passed twice",
                                  "the desk's sessions killed"};

// The first change of another desk after a night, on a link whose replies come lateMs late.
void BM_FirstChangeAfterANight(benchmark::State& state, Night night, int lateMs) {
  for (auto _ : state) {
    TWatchedDesk d(state, std::string(NightNames[int(night)]) + ", " + LinkName(lateMs));
    const bool idleLimit = night == Night::IdleLimitJustPassed || night == Night::IdleLimitPassedTwice;
    d.setIdleLimit(idleLimit ? IdleLimitSeconds : DefaultIdleLimitSeconds);
    if (!d.openDesk(lateMs)) return;
    // She closes the change window for the night.
    d.locks->UnlockRecord("bookings", 11, "");
    // How long the desk stands idle after the night's event.
    int nightMs = lateMs >= 2000 ? 30000 : 10000;
    if (night == Night::Restart) d.restartServer();
    if (night == Night::SessionsKilled) d.killDesk();
    if (night == Night::IdleLimitJustPassed) nightMs = IdleLimitSeconds * 1000 + 300;
    if (night == Night::IdleLimitPassedTwice) nightMs = IdleLimitSeconds * 2500;
    RunFor(nightMs);
    // The morning: how many of its sessions the desk holds, and whether the reader's is open.
    d.report("sessions_at_morning", d.sessions(), "");
    d.report("reader_open_at_morning", d.alive(d.desk->readerSession()) ? 1 : 0, "");
    const int patience = PatienceMs(lateMs);
    d.reportTime("change_shown_ms", d.changeShownAfter(patience), patience);
    d.sessions();
    d.reportSessions();
  }
}
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, restart_0_25s, Night::Restart, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, restart_1s, Night::Restart, 2000)->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, idle_limit_just_passed_0_25s, Night::IdleLimitJustPassed, 500)
    ->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, idle_limit_just_passed_1s, Night::IdleLimitJustPassed, 2000)->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, idle_limit_passed_twice_0_25s, Night::IdleLimitPassedTwice, 500)
    ->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, idle_limit_passed_twice_1s, Night::IdleLimitPassedTwice, 2000)
    ->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, sessions_killed_0_25s, Night::SessionsKilled, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_FirstChangeAfterANight, sessions_killed_1s, Night::SessionsKilled, 2000)->Apply(Once);

// The keeper's session ended at the server while her link lives on, slow; a second later she
// closes the change window: the time from her close until the keeper holds the desk's names on a
// new session, and until the window's lock row is gone.
void BM_KeeperEndedWhileHerLinkLives(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TWatchedDesk d(state, "the keeper ended, " + LinkName(lateMs));
    if (!d.openDesk(lateMs)) return;
    const qint64 keeper = d.desk->keptNamesSession();
    d.kill(keeper);
    RunFor(1000);
    d.locks->UnlockRecord("bookings", 11, "");
    QElapsedTimer since;
    since.start();
    qint64 backMs = -1, goneMs = -1;
    const int patience = PatienceMs(lateMs);
    RunUntil(
        [&] {
          const qint64 now = d.desk->keptNamesSession();
          if (backMs < 0 && now != 0 && now != keeper && d.alive(now)) backMs = since.elapsed();
          if (goneMs < 0 && d.lockRows() == 0) goneMs = since.elapsed();
          return backMs >= 0 && goneMs >= 0;
        },
        patience);
    // A reply lateMs late is a round trip of that long.
    d.reportTime("keeper_back_ms", backMs, patience, lateMs);
    d.reportTime("lock_row_gone_ms", goneMs, patience, lateMs);
    d.sessions();
    d.reportSessions();
  }
}
BENCHMARK_CAPTURE(BM_KeeperEndedWhileHerLinkLives, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_KeeperEndedWhileHerLinkLives, 1s, 2000)->Apply(Once);

// The processor time of the process and the context switches of each of its threads until now,
// by thread (the kernel's count: every time a thread slept and was woken, or was put aside).
struct TThreadCounts {
  std::map<int, long long> switches;  // by thread id
  std::map<int, std::string> names;
  double cpuMs = 0;
};
TThreadCounts CountsNow() {
  TThreadCounts c;
  for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    if (!status.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    long long n = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("Name:")) c.names[tid.toInt()] = line.mid(5).trimmed().toStdString();
      if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
        n += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    c.switches[tid.toInt()] = n;
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  c.cpuMs = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
  return c;
}

// An idle desk on a good link (she talks to the server itself, no proxy between) for the argument's
// seconds: her connection, a change window under its lock, her list read; nothing asked of it while
// the program's thread sleeps in its event loop as the desk's does. Measured: the process's
// processor time, and the wake-ups of its threads: all, the program's thread's, the others'.
void BM_IdleDesk(benchmark::State& state) {
  for (auto _ : state) {
    TWatchedDesk d(state, "an idle desk, " + std::to_string(state.range(0)) + " s");
    if (!d.openDesk(-1)) return;
    RunFor(2000);  // what the opening set going settles
    const TThreadCounts before = CountsNow();
    QEventLoop idle;
    QTimer::singleShot(int(state.range(0)) * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const TThreadCounts after = CountsNow();
    long long all = 0, others = 0;
    for (const auto& [tid, n] : after.switches) {
      const auto was = before.switches.find(tid);
      const long long woken = n - (was != before.switches.end() ? was->second : 0);
      all += woken;
      if (tid != getpid()) others += woken;
      std::fprintf(stderr, "  thread %d (%s): %lld wake-ups\n", tid, after.names.at(tid).c_str(), woken);
    }
    d.report("cpu_ms", after.cpuMs - before.cpuMs, "ms");
    d.report("wakeups", double(all), "");
    d.report("wakeups_main_thread", double(all - others), "");
    d.report("wakeups_other_threads", double(others), "");
    d.sessions();
    d.reportSessions();
  }
}
BENCHMARK(BM_IdleDesk)->Arg(60)->Apply(Once);
}  // namespace
