// The revenue reports of a year on the benchmark data set, each from its statements to what its
// window shows: per tour operator and per month of the nights (with the grid model), the
// early-booking deposits of every classic operator, the revenue flow of two years with the
// graph's geometry, and the comparison of two seasons over a whole year.
#include "kit/TextGridModel.h"
#include "reports/CompareBookings.h"
#include "reports/EarlyBookingDeposits.h"
#include "reports/RevenueFlow.h"
#include "reports/RevenueReports.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

static void BM_RevenuesPerTourOperator(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TTextGridModel model;
  qint64 listed = 0;
  for (auto _ : state) {
    TRevenues revenues = ReadRevenues(db, BenchToday().year());
    SortRevenues(revenues.Listed, TRevenueSort::Descending);
    model.setCells(RevenueCells(revenues));
    listed = revenues.Listed.size();
  }
  state.counters["operators"] = double(listed);
}
BENCHMARK(BM_RevenuesPerTourOperator)->Unit(benchmark::kMillisecond);

static void BM_RevenuesPerMonth(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TTextGridModel model;
  for (auto _ : state) model.setCells(MonthRevenueCells(ReadMonthRevenues(db, BenchToday().year())));
  state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_RevenuesPerMonth)->Unit(benchmark::kMillisecond);

static void BM_EarlyBookingDepositsOfAllOperators(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const QDate periodEnd(BenchToday().year(), 3, 31);
  for (auto _ : state) benchmark::DoNotOptimize(ReadEarlyBookingTotal(db, periodEnd));
}
BENCHMARK(BM_EarlyBookingDepositsOfAllOperators)->Unit(benchmark::kMillisecond);

static void BM_RevenueFlowOfTwoYears(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const int year = BenchToday().year();
  qint64 lines = 0;
  for (auto _ : state) {
    const TRevenueFlow flow = LoadRevenueFlow(db, year, year - 1, true);
    lines = FlowDrawing(flow, 900, 450).of(TGraphKind::Line).size();
  }
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_RevenueFlowOfTwoYears)->Unit(benchmark::kMillisecond);

// Argument 0 compares by arrival, 1 by booking date; the windows run to 31 December, the
// widest a user can ask for.
static void BM_CompareTwoSeasons(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const bool byBookingDate = state.range(0) == 1;
  const int a = BenchToday().year(), b = a - 1;
  const TCompareWindows w = DefaultCompareWindows(a, b, byBookingDate, QDate(a, 12, 31));
  int bookings = 0;
  for (auto _ : state) {
    const TSeasonBookings sa = ReadSeasonBookings(db, byBookingDate, a, w.FromA, w.ToA);
    const TSeasonBookings sb = ReadSeasonBookings(db, byBookingDate, b, w.FromB, w.ToB);
    benchmark::DoNotOptimize(CompareTexts(sa, sb));
    bookings = sa.Count + sb.Count;
  }
  state.counters["bookings"] = double(bookings);
}
BENCHMARK(BM_CompareTwoSeasons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
