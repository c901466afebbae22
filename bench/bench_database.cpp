// The database layer on the benchmark data set: reading a day's bookings into a dataset.
#include "platform/db/DbQuery.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

static void BM_OpenBookingsOfADay(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  DbQuery q(db, QStringLiteral("SELECT * FROM bookings WHERE arrival = :d AND booking_status <> 4"));
  int day = 0;
  for (auto _ : state) {
    q.setDate("d", BenchToday().addDays(day++ % 60 - 30));
    q.open();
    benchmark::DoNotOptimize(q.recordCount());
  }
}
BENCHMARK(BM_OpenBookingsOfADay)->Unit(benchmark::kMillisecond);
