// What a desk's own actions cost on a slow link, on the benchmark hotel, through the fault proxy
// whose replies come half a second late (a link of 0.25 s each way) or two seconds late (1 s each
// way): the commands her links carry to the server (each a round trip, counted at the proxy) and
// the seconds she waits, for
// - a record lock and its release (the release counted until its row is gone at the server);
// - opening a booking's change window from the opener the day view and the lists use, in the
//   evening (her links open) and after a night that ended every session of the desk;
// - its save («Αλλαγή» with the lead name changed);
// - a new booking stored (the new booking window's insert, the window filled on a good link);
// - the day view's reading of another day (her «+1 ημέρα»);
// - the main window's first reading: the program started, until the day's lists are shown;
// - another desk's lock of another booking, on a good link, asked while her lock runs: how long
//   it waits, and whether it is refused.
// Each figure is taken once (a run of one iteration); scripts/bench --against REV sets them side
// by side with an older build, which has every interface used here.
#include "app/AppDayView.h"
#include "app/AppForms.h"
#include "app/AppLumarin.h"
#include "bookings/FrmBookingModify.h"
#include "bookings/NewBookingModel.h"
#include "bookings/OpenBookingModify.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "common/UserSettings.h"
#include "data/ConnectionProfiles.h"
#include "data/Locks.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"
#include "support/BenchDb.h"
#include "support/TestProxy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace {
const QString DeskUser = QStringLiteral("ΡΕΣΕΨΙΟΝ");

// The boxes of a desk nobody sits at: a question is answered yes, a message is kept (from any
// thread: another desk's refusal comes on its own).
class TAnsweringDialogs : public TDialogs {
public:
  void message(const QString& text, TMsgKind) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_ << text;
  }
  TMsgButton question(const QString&, const QList<TMsgButton>& buttons, const QString&) override {
    return buttons.contains(TMsgButton::Yes) ? TMsgButton::Yes : buttons.value(0, TMsgButton::Ok);
  }
  bool input(const QString&, const QString&, QString&) override { return false; }
  QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
  QString directory(const QString&, const QString&) override { return {}; }
  void openLocation(const QString&) override {}
  void showHelp(const QString&) override {}
  bool runAndWait(const QString&, const QStringList&) override { return false; }
  QStringList messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
  }

private:
  std::mutex mutex_;
  QStringList messages_;
};

TAnsweringDialogs& Boxes() {
  static TAnsweringDialogs boxes;
  return boxes;
}

void RunAWhile() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QThread::msleep(5);
}
bool RunUntil(const std::function<bool()>& done, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    RunAWhile();
  }
  return true;
}
void RunFor(int ms) {
  const QDeadlineTimer until(ms);
  while (!until.hasExpired()) RunAWhile();
}

// Bookings of the hotel each figure takes, none shared: a lock of one never meets another's.
enum Booking { LockedAndReleased = 101, OpenedInTheEvening, OpenedAfterANight, Saved, HersWhileAnotherLocks, Others };

// Her desk on the benchmark hotel through the proxy, and a look at the server of the test's own.
class TSlowDesk {
public:
  TSlowDesk(benchmark::State& state, int lateMs)
      : state_(state), lateMs_(lateMs), settings_(BenchDatabase()), proxy_(settings_.port, 3600) {
    SetDialogs(&Boxes());
    look_.open(settings_);
    DbQuery(look_, QStringLiteral("DELETE FROM lock_status")).execute();
    ReadParameters(look_);
    ReadSeries(look_);
    CurrentUserName = DeskUser;
  }
  ~TSlowDesk() {
    desk_.reset();
    SetDialogs(nullptr);
  }

  const DbSettings& settings() const { return settings_; }
  DbSettings through() const { return proxy_.through(settings_); }
  TestProxy& proxy() { return proxy_; }
  int lateMs() const { return lateMs_; }

  // Her connection, opened on a good link; her link then turns slow.
  DbConnection& open() {
    desk_ = std::make_unique<DbConnection>(QStringLiteral("trips_desk"));
    desk_->open(through());
    RunFor(500);  // what the opening set going settles
    slow();
    return *desk_;
  }
  DbConnection& desk() { return *desk_; }
  void slow() { proxy_.delayReplies(lateMs_); }
  void fast() { proxy_.delayReplies(0); }

  // The commands her links carried since the last count (each a round trip of the link).
  int trips() {
    const int n = int(proxy_.commands().size());
    proxy_.forgetCommands();
    return n;
  }
  // Seconds and round trips of what she does, from now until it returns.
  void measure(const std::string& counter, const std::function<void()>& action) {
    trips();
    QElapsedTimer since;
    since.start();
    action();
    report(counter, since.elapsed());
  }
  void report(const std::string& counter, qint64 ms) {
    state_.counters[counter + "_s"] = double(ms) / 1000.0;
    state_.counters[counter + "_round_trips"] = trips();
  }
  // What her desk left to do at the server (a release) is done.
  bool settled(int ms) {
    return desk_ && RunUntil([&] { return !desk_->hasPending(); }, ms);
  }
  int lockRows(int bookingId) {
    return int(QueryValue(QStringLiteral("SELECT COUNT(*) FROM lock_status WHERE record_id = %1").arg(bookingId)));
  }
  qint64 QueryValue(const QString& sql) {
    DbQuery q(look_, sql);
    q.open();
    return q.asInt(q.fieldNames().value(0));
  }
  // A night: the server ends every session of the desk (the look's own session stays), and the
  // desk stands idle for a while, as long as a few round trips of its link and more.
  void night() {
    DbQuery ids(look_, QStringLiteral("SELECT id FROM information_schema.processlist WHERE user = '%1' AND id <> "
                                      "CONNECTION_ID()")
                           .arg(settings_.user));
    ids.open();
    for (ids.first(); !ids.eof(); ids.next())
      DbQuery(look_, QStringLiteral("KILL CONNECTION %1").arg(ids.asInt(QStringLiteral("id")))).execute();
    RunFor(3000 + 8 * lateMs_);
  }
  // The patience of a measure that waits for the server's side: long past any figure aimed at.
  int patienceMs() const { return lateMs_ >= 2000 ? 120000 : 40000; }
  bool fail(const char* why) {
    state_.SkipWithError(why);
    return false;
  }

private:
  benchmark::State& state_;
  int lateMs_;
  DbSettings settings_;
  TestProxy proxy_;
  DbConnection look_{QStringLiteral("trips_look")};
  std::unique_ptr<DbConnection> desk_;
};

void Once(benchmark::internal::Benchmark* b) { b->Iterations(1)->Unit(benchmark::kMillisecond); }

// A lock she takes and lets go of: the lock until it is hers, the release until its row is gone.
void BM_LockAndItsRelease(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    DbConnection& desk = d.open();
    TRecordLocks locks(desk, DeskUser);
    bool granted = false;
    d.measure("lock", [&] { granted = locks.LockRecord(QStringLiteral("bookings"), LockedAndReleased, QString()); });
    if (!granted) return (void)d.fail("the lock was not granted");
    QElapsedTimer since;
    since.start();
    locks.UnlockRecord(QStringLiteral("bookings"), LockedAndReleased, QString());
    if (!RunUntil([&] { return d.lockRows(LockedAndReleased) == 0; }, d.patienceMs()))
      return (void)d.fail("the lock row stayed");
    d.report("release", since.elapsed());
  }
}
BENCHMARK_CAPTURE(BM_LockAndItsRelease, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_LockAndItsRelease, 1s, 2000)->Apply(Once);

// Opening a booking's change window as the day view and the lists open it, until it stands; then
// she closes it. In the evening her links are open; after a night the server ended them.
void BM_ChangeWindowOpened(benchmark::State& state, int lateMs, bool afterANight) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    DbConnection& desk = d.open();
    const int booking = afterANight ? OpenedAfterANight : OpenedInTheEvening;
    // Her day so far: a change window opened and closed, her links open and answering.
    d.fast();
    SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
    OpenBookingModify(nullptr, desk, Others, true);
    if (!d.settled(d.patienceMs())) return (void)d.fail("the release of the window before stayed");
    d.slow();
    if (afterANight) d.night();
    qint64 shownMs = -1;
    QElapsedTimer since;
    SetModalHandler([&](QDialog&) {
      shownMs = since.elapsed();
      return int(QDialog::Rejected);
    });
    d.trips();
    since.start();
    OpenBookingModify(nullptr, desk, booking, true);
    SetModalHandler({});
    if (shownMs < 0) return (void)d.fail(qPrintable(Boxes().messages().join(" / ")));
    d.report("opened", shownMs);
    d.settled(d.patienceMs());
  }
}
BENCHMARK_CAPTURE(BM_ChangeWindowOpened, evening_0_25s, 500, false)->Apply(Once);
BENCHMARK_CAPTURE(BM_ChangeWindowOpened, evening_1s, 2000, false)->Apply(Once);
BENCHMARK_CAPTURE(BM_ChangeWindowOpened, after_a_night_0_25s, 500, true)->Apply(Once);
BENCHMARK_CAPTURE(BM_ChangeWindowOpened, after_a_night_1s, 2000, true)->Apply(Once);

// The change window's save: the lead name changed and «Αλλαγή» pressed, until the window closes
// with the change stored.
void BM_ChangeWindowSaved(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    DbConnection& desk = d.open();
    const QString name = QStringLiteral("ΑΛΛΑΓΗ %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    bool accepted = false;
    // Opened on a good link; her link turns slow as she presses «Αλλαγή».
    SetModalHandler([&](QDialog& dialog) {
      auto& w = static_cast<TFrmBookingModify&>(dialog);
      dialog.show();
      w.edLeadName->setText(name);
      d.slow();
      d.measure("saved", [&] {
        w.btChange->click();
        accepted = dialog.result() == QDialog::Accepted;
      });
      d.fast();
      return dialog.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    d.fast();
    OpenBookingModify(nullptr, desk, Saved, true);
    SetModalHandler({});
    if (!accepted) return (void)d.fail(qPrintable("not saved: " + Boxes().messages().join(" / ")));
    d.settled(d.patienceMs());
  }
}
BENCHMARK_CAPTURE(BM_ChangeWindowSaved, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_ChangeWindowSaved, 1s, 2000)->Apply(Once);

// A new booking stored: the new booking window's logic, filled on a good link (a free room of
// the first type for a week a month after the data's day), and its «Καταχώρηση» on the slow one.
void BM_NewBookingStored(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    DbConnection& desk = d.open();
    d.fast();
    TNewBookingModel m(desk);
    m.Today = BenchToday();
    m.FormShow();
    m.setLeadName(QStringLiteral("ΝΕΑ ΚΡΑΤΗΣΗ"));
    // The first week from a month on with a room free (every run stores one more booking).
    for (int week = 0; week < 100 && m.roomNumber().isEmpty(); ++week) {
      m.setArrival(BenchToday().addDays(30 + 7 * week));
      m.setNights(7);
      m.btGetFreeRoomsClick();
    }
    if (m.roomNumber().isEmpty()) return (void)d.fail("no room free for a week");
    m.btRecallDiscountsClick();
    m.setVoucherType(0);
    m.btNewBookingNumberClick();
    d.slow();
    bool stored = false;
    d.measure("stored", [&] { stored = m.btInsertClick(); });
    if (!stored) return (void)d.fail(qPrintable("not stored: " + Boxes().messages().join(" / ")));
  }
}
BENCHMARK_CAPTURE(BM_NewBookingStored, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_NewBookingStored, 1s, 2000)->Apply(Once);

// The day view's reading of the next day, her own (its «+1 ημέρα»): both lists read.
void BM_DayViewReading(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    DbConnection& desk = d.open();
    d.fast();
    TAppDayView view;
    view.resize(1600, 600);
    view.SetConnection(&desk);
    view.show();
    view.SetShownDate(BenchToday());
    RunFor(500);
    d.slow();
    d.measure("read", [&] { view.SetShownDate(BenchToday().addDays(1)); });
  }
}
BENCHMARK_CAPTURE(BM_DayViewReading, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_DayViewReading, 1s, 2000)->Apply(Once);

// The program started on the slow link (its connection opened as the data module opens it): from
// the main window's showing until its start-up is done and the day's lists are shown.
void BM_MainWindowFirstReading(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
      QFile ini(UserSettingsFileName());
      ini.open(QIODevice::WriteOnly);
      ini.write(("[Login]\r\nUserName=" + DeskUser + "\r\n").toUtf8());
    }
    const DbSettings via = d.through();
    ConnectionProfiles = {};
    ConnectionProfiles[0] = {"Bench", via.database, via.user, via.password, via.server};
    Installation.databasePort = via.port;
    TAppLumarin::Hooks() = {[] {}, [](int) {}, [] {}};
    SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
    ForgetReadParams();
    ForgetReadUserSettings();
    d.slow();
    CreateForms();  // the data module opens the connection here
    bool shown = false;
    d.measure("shown", [&] {
      AppLumarin->show();
      shown = AppLumarin->StartedUp() && RunUntil([] { return !AppLumarin->DayView->Refresh()->Stale(); }, 60 * 1000);
    });
    FreeForms();
    SetModalHandler({});
    TAppLumarin::ResetHooks();
    ConnectionProfiles = {};
    QDir::setCurrent(previous);
    if (!shown) return (void)d.fail("the main window's start-up or its lists did not complete");
  }
}
BENCHMARK_CAPTURE(BM_MainWindowFirstReading, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_MainWindowFirstReading, 1s, 2000)->Apply(Once);

// Another desk on a good link asks for the lock of another booking three round trips of her link
// after her own lock began: how long it waits, and whether it is refused (1) or granted (0).
void BM_AnotherDesksLockWhileHersRuns(benchmark::State& state, int lateMs) {
  for (auto _ : state) {
    TSlowDesk d(state, lateMs);
    DbConnection& desk = d.open();
    TRecordLocks hers(desk, DeskUser);
    Boxes().clear();
    std::atomic<bool> begun{false};
    qint64 waitedMs = -1;
    bool refused = false;
    QString failure;
    std::thread other([&] {
      DbConnection c(QStringLiteral("trips_other_desk"));
      try {
        c.open(d.settings());
      } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        return;
      }
      while (!begun) QThread::msleep(1);
      QThread::msleep(3 * lateMs);
      TRecordLocks theirs(c, QStringLiteral("ΑΛΛΟΣ"));
      QElapsedTimer since;
      since.start();
      // Refused: told so, or thrown (the lock table busy).
      try {
        refused = !theirs.LockRecord(QStringLiteral("bookings"), Others, QString());
      } catch (const std::exception&) {
        refused = true;
      }
      waitedMs = since.elapsed();
      if (!refused) theirs.UnlockRecord(QStringLiteral("bookings"), Others, QString());
    });
    begun = true;
    const bool granted = hers.LockRecord(QStringLiteral("bookings"), HersWhileAnotherLocks, QString());
    other.join();
    if (!granted) return (void)d.fail("her lock was not granted");
    if (waitedMs < 0) return (void)d.fail(qPrintable("the other desk did not connect: " + failure));
    state.counters["other_desk_waited_s"] = double(waitedMs) / 1000.0;
    state.counters["other_desk_refused"] = refused ? 1 : 0;
    hers.UnlockRecord(QStringLiteral("bookings"), HersWhileAnotherLocks, QString());
    d.settled(d.patienceMs());
  }
}
BENCHMARK_CAPTURE(BM_AnotherDesksLockWhileHersRuns, 0_25s, 500)->Apply(Once);
BENCHMARK_CAPTURE(BM_AnotherDesksLockWhileHersRuns, 1s, 2000)->Apply(Once);
}  // namespace
