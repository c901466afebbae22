// The cleaning schedule on the benchmark data set (200 rooms, most of them in house): the whole
// grid loaded from the database and painted, and a mark set by a click (written, reloaded and
// painted), in the window as the user sees it.
#include "housekeeping/CleaningMarks.h"
#include "housekeeping/frmCleaning.h"
#include "support/BenchDb.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
struct TShownCleaning {
  // The window reads and writes User.ini in the working folder: a folder of its own, so the
  // checkout gets none.
  QTemporaryDir folder;
  QString previous = QDir::currentPath();
  DbConnection db{QStringLiteral("bench")};
  std::unique_ptr<TfrmCleaning> w;
  ~TShownCleaning() {
    w.reset();
    QDir::setCurrent(previous);
  }
  TShownCleaning() {
    QDir::setCurrent(folder.path());
    db.open(BenchDatabase());
    w = std::make_unique<TfrmCleaning>(db);
    w->show();
    w->resize(1900, 1000);
    QApplication::processEvents();
  }
};
}  // namespace

static void BM_CleaningGridLoadAndPaint(benchmark::State& state) {
  TShownCleaning shown;
  for (auto _ : state) {
    shown.w->FillCleaningGrid();
    shown.w->sgrdCleaning->viewport()->repaint();
  }
  state.counters["rooms"] = shown.w->RoomCount();
  state.counters["days"] = shown.w->Grid().DayCount();
}
BENCHMARK(BM_CleaningGridLoadAndPaint)->Unit(benchmark::kMillisecond);

// A click on a day of the bench's stays that already carries a mark, switching it between
// towels and a cleaning, so the data stays as it was.
static void BM_CleaningMarkByClick(benchmark::State& state) {
  TShownCleaning shown;
  TfrmCleaning& w = *shown.w;
  const TCleaningGrid& g = w.Grid();
  int line = 0;
  for (int k = 1; k <= g.RoomCount() && !line; ++k)
    if (StayDayOf(g.RoomStays[size_t(k - 1)], BenchToday()) == TStayDay::Inside) line = k;
  if (!line) {
    state.SkipWithError("no room in house on the bench day");
    return;
  }
  const int day = g.DayLine(BenchToday());
  int i = 0;
  for (auto _ : state) {
    w.SetCurrentCell(line, day);
    w.popCleaningAction(i++ % 2 == 0 ? ccTowels : ccClean);
    w.sgrdCleaning->viewport()->repaint();
  }
}
BENCHMARK(BM_CleaningMarkByClick)->Unit(benchmark::kMillisecond);
