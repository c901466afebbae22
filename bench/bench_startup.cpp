// The main window's first showing on the benchmark data set (200 rooms, 25,000 bookings): from
// an open connection to the window shown with its start-up work done (parameters, series,
// User.ini, SMTP accounts, colours, caches, stale locks, the day and the reminders). The
// connection itself is opened outside the measured time. Measured twice side by side: with no
// lock row left behind, and right after another desk of the same user was killed with a booking
// open (its row looks ended), which a start must not wait for.
#include "app/AppForms.h"
#include "app/AppLumarin.h"
#include "data/ConnectionProfiles.h"
#include "data/Locks.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "common/UserSettings.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/BenchDb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {
const QString DeskUser = QStringLiteral("ΡΕΣΕΨΙΟΝ");

// A desk of the user's that is killed with a booking open: its row stays, its session ends.
// Returns the number of rows that look ended.
int KillADeskWithABookingOpen(const DbSettings& s, DbConnection& look) {
  {
    DbConnection killed(QStringLiteral("bench_killed_desk"));
    killed.open(s);
    TRecordLocks(killed, DeskUser).LockRecord(QStringLiteral("bookings"), 1, QString());
  }
  const QDeadlineTimer deadline(10000);
  for (;;) {
    DbQuery q(look,
              QStringLiteral("SELECT COUNT(*) AS n FROM lock_status WHERE IS_USED_LOCK( holder_session ) IS NULL"));
    q.open();
    if (q.asInt(QStringLiteral("n")) > 0 || deadline.hasExpired()) return int(q.asInt(QStringLiteral("n")));
    QThread::msleep(10);
  }
}
}  // namespace

// state.range(0): 1 for a start right after a desk of the same user was killed with a booking open.
static void BM_FirstShowingOfTheMainWindow(benchmark::State& state) {
  const bool afterAKilledDesk = state.range(0) == 1;
  const DbSettings s = BenchDatabase();
  {
    // A database started before: its colours are stored (no reset, no restart).
    DbConnection c(QStringLiteral("bench_colors"));
    c.open(s);
    ReadParameters(c);
    ReadSeries(c);
    if (ColorsNeverStored()) {
      ResetColorsToDefaults();
      WriteColors(c);
    }
  }
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  {
    QFile ini(UserSettingsFileName());
    ini.open(QIODevice::WriteOnly);
    ini.write(("[Birthday]\r\nRemind=1\r\n[Login]\r\nUserName=" + DeskUser + "\r\n").toUtf8());
  }
  ConnectionProfiles = {};
  ConnectionProfiles[0] = {"Bench", s.database, s.user, s.password, s.server};
  Installation.databasePort = s.port;
  TAppLumarin::Hooks() = {[] {}, [](int) {}, [] {}};
  int reminders = 0;
  SetModalHandler([&](QDialog&) {
    ++reminders;
    return int(QDialog::Rejected);
  });
  DbConnection look(QStringLiteral("bench_look"));
  look.open(s);
  DbQuery(look, QStringLiteral("DELETE FROM lock_status")).execute();
  int endedRows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (afterAKilledDesk) endedRows += KillADeskWithABookingOpen(s, look);
    ForgetReadParams();
    ForgetReadUserSettings();
    CreateForms();  // the data module opens the connection here
    state.ResumeTiming();
    AppLumarin->show();
    state.PauseTiming();
    if (!AppLumarin->StartedUp()) state.SkipWithError("the start-up did not complete");
    FreeForms();
    DbQuery(look, QStringLiteral("DELETE FROM lock_status")).execute();
    state.ResumeTiming();
  }
  state.counters["reminder_windows"] = double(reminders) / double(state.iterations());
  state.counters["ended_rows"] = double(endedRows) / double(state.iterations());
  SetModalHandler({});
  TAppLumarin::ResetHooks();
  QDir::setCurrent(previous);
}
BENCHMARK(BM_FirstShowingOfTheMainWindow)
    ->ArgName("after_a_killed_desk")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
