// The kitchen's reports of a year on the benchmark data set: the meals per day and month, the
// daily board list, the board revenues per code, and both windows whole.
#include "reports/FoodRevenues.h"
#include "reports/MealReport.h"
#include "reports/frmBookingsFoodReport.h"
#include "reports/frmBookingsFoodRevenues.h"
#include "support/BenchDb.h"

#include <QSpinBox>
#include <benchmark/benchmark.h>

// Times the kitchen's reports at two levels: the read functions called directly, then the two
// windows driven through their year handlers. Each benchmark opens its own connection and builds
// any window before the loop, so neither is measured. The results are summed and handed to
// DoNotOptimize, which keeps the compiler from dropping the work.
static void BM_MealsOfAYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  int days = 0;
  for (auto _ : state) days += int(ReadMealYear(db, BenchToday().year()).FirstDay.isValid());
  benchmark::DoNotOptimize(days);
}
BENCHMARK(BM_MealsOfAYear)->Unit(benchmark::kMillisecond);

static void BM_BoardListOfToday(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  qsizetype rooms = 0;
  // The query for the day's rooms and the building of their lines are timed together.
  for (auto _ : state) rooms += BoardListLines(BenchToday(), ReadBoardRoomsOfDay(db, BenchToday())).size();
  benchmark::DoNotOptimize(rooms);
}
BENCHMARK(BM_BoardListOfToday)->Unit(benchmark::kMillisecond);

static void BM_MealsWindow(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmBookingsFoodReport w(db);
  // With its signals blocked, setValue emits no valueChanged, so nothing connected to the spin box
  // runs before the loop.
  w.edYear->blockSignals(true);
  w.edYear->setValue(BenchToday().year());
  w.edYear->blockSignals(false);
  for (auto _ : state) w.edYearChange();
}
BENCHMARK(BM_MealsWindow)->Unit(benchmark::kMillisecond);

static void BM_FoodRevenuesOfAYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  Money total;
  for (auto _ : state) total += ReadFoodRevenues(db, BenchToday().year()).FoodTotal;
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_FoodRevenuesOfAYear)->Unit(benchmark::kMillisecond);

static void BM_FoodRevenuesWindow(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmBookingsFoodRevenues w(db);
  w.edYear->blockSignals(true);
  w.edYear->setValue(BenchToday().year());
  w.edYear->blockSignals(false);
  // The direct call repeats the work for an unchanged year; setting the same value again would
  // emit no signal.
  for (auto _ : state) w.edYearChange();
}
BENCHMARK(BM_FoodRevenuesWindow)->Unit(benchmark::kMillisecond);
