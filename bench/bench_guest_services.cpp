// The lists of the guest services on the benchmark data set: every late check-out (the list's
// widest view) and the board periods of a year, each read and shown in its window.
#include "housekeeping/frmBoardView.h"
#include "housekeeping/frmLateCheckoutsView.h"
#include "support/BenchDb.h"

#include <QSpinBox>
#include <QTableView>
#include <benchmark/benchmark.h>

static void BM_LateCheckoutsAll(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmLateCheckoutsView w(db);
  w.show();
  qint64 rows = 0;
  for (auto _ : state) {
    w.SetView(TLateCheckoutView::All);
    w.repaint();
    rows = w.DBGrid1->model()->rowCount();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LateCheckoutsAll)->Unit(benchmark::kMillisecond);

static void BM_BoardPeriodsOfAYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmBoardView w(db);
  w.show();
  const int year = BenchToday().year();
  int i = 0;
  qint64 rows = 0;
  for (auto _ : state) {
    w.edYear->setValue(year - (i++ % 2));  // this year and the last in turn: every step reads anew
    w.repaint();
    rows += w.DBGrid1->model()->rowCount();
  }
  state.counters["rows/year"] = double(rows) / double(i);
}
BENCHMARK(BM_BoardPeriodsOfAYear)->Unit(benchmark::kMillisecond);
