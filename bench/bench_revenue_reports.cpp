// The revenue reports of a year on the benchmark data set: per tour operator, per month of the
// nights, and the early-booking deposits of every classic operator.
#include "common/ParamsGeneral.h"
#include "reports/EarlyBookingDeposits.h"
#include "reports/RevenueReports.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

static void BM_RevenuesPerTourOperator(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  qint64 listed = 0;
  for (auto _ : state) listed += ReadRevenues(db, BenchToday().year()).Listed.size();
  state.counters["operators"] = double(listed) / double(state.iterations());
}
BENCHMARK(BM_RevenuesPerTourOperator)->Unit(benchmark::kMillisecond);

static void BM_RevenuesPerMonth(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  for (auto _ : state) benchmark::DoNotOptimize(ReadMonthRevenues(db, BenchToday().year()));
}
BENCHMARK(BM_RevenuesPerMonth)->Unit(benchmark::kMillisecond);

static void BM_EarlyBookingDepositsOfAllOperators(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const QDate periodEnd(BenchToday().year(), 3, 31);
  for (auto _ : state) benchmark::DoNotOptimize(ReadEarlyBookingTotal(db, periodEnd));
}
BENCHMARK(BM_EarlyBookingDepositsOfAllOperators)->Unit(benchmark::kMillisecond);
