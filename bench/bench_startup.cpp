// The main window's first showing on the benchmark data set (200 rooms, 25,000 bookings): from
// an open connection to the window shown with its start-up work done (parameters, series,
// User.ini, SMTP accounts, colours, caches, stale locks, the day and the reminders). The
// connection itself is opened outside the measured time.
#include "app/AppForms.h"
#include "app/AppLumarin.h"
#include "data/ConnectionProfiles.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "common/UserSettings.h"
#include "platform/ui/WidgetModal.h"
#include "support/BenchDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_FirstShowingOfTheMainWindow(benchmark::State& state) {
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
    ini.write("[Birthday]\r\nRemind=1\r\n");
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
  for (auto _ : state) {
    state.PauseTiming();
    ForgetReadParams();
    ForgetReadUserSettings();
    CreateForms();  // the data module opens the connection here
    state.ResumeTiming();
    AppLumarin->show();
    state.PauseTiming();
    if (!AppLumarin->StartedUp()) state.SkipWithError("the start-up did not complete");
    FreeForms();
    state.ResumeTiming();
  }
  state.counters["reminder_windows"] = double(reminders) / double(state.iterations());
  SetModalHandler({});
  TAppLumarin::ResetHooks();
  QDir::setCurrent(previous);
}
BENCHMARK(BM_FirstShowingOfTheMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
