// The tour-operator balances of a year on the benchmark data set: the statements of every
// operator and the whole window (statements, grid and its painting), for the bank-transfer and
// the card operators.
#include "accounting/TourOperBalances.h"
#include "accounting/frmLogisticsOnLineTOBalance.h"
#include "accounting/frmTourOperBalance.h"
#include "support/BenchDb.h"

#include <QPushButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>

// Each balance is measured twice over its own connection, once as the bare read and once through
// the window, so the difference between the two times shows what the window adds. Connecting,
// building the window and choosing the year happen before the loop and stay out of the measured
// time.
static void BM_TourOperBalancesOfAYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  qint64 operators = 0;
  for (auto _ : state) operators += ReadTourOperBalances(db, BenchToday().year()).size();
  // The sum over all passes becomes operators per read: 3 passes of 12 give 36 / 3 = 12.
  state.counters["operators"] = double(operators) / double(state.iterations());
}
BENCHMARK(BM_TourOperBalancesOfAYear)->Unit(benchmark::kMillisecond);

static void BM_TourOperBalanceWindow(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  // Declared after db, so the window is destroyed before the connection it was given.
  TfrmTourOperBalance w(db);
  w.show();
  w.edYear->setValue(BenchToday().year());
  for (auto _ : state) {
    w.btRemains->click();
    // repaint() paints before it returns, whereas update() would leave the painting to an event
    // loop that does not run here.
    w.repaint();
  }
}
BENCHMARK(BM_TourOperBalanceWindow)->Unit(benchmark::kMillisecond);

static void BM_OnlineTOBalancesOfAYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  qint64 operators = 0;
  for (auto _ : state) operators += ReadOnlineTourOperBalances(db, BenchToday().year()).size();
  // A mean per pass, so it does not grow with the number of iterations.
  state.counters["operators"] = double(operators) / double(state.iterations());
}
BENCHMARK(BM_OnlineTOBalancesOfAYear)->Unit(benchmark::kMillisecond);

static void BM_OnlineTOBalanceWindow(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmLogisticsOnLineTOBalance w(db);
  w.show();
  w.edYear->setValue(BenchToday().year());
  for (auto _ : state) {
    w.btRemains->click();
    w.repaint();
  }
}
BENCHMARK(BM_OnlineTOBalanceWindow)->Unit(benchmark::kMillisecond);
