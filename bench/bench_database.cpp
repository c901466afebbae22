// The database layer on the benchmark data set: reading a day's bookings into a dataset, and a
// booking's record lock taken and released.
#include "data/Locks.h"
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

// A booking's lock taken and released, as every window that changes a booking does: the lock
// table's named lock, the check of the rows, the row inserted in a transaction of its own, and its
// delete.
static void BM_LockAndUnlockABooking(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  DbQuery(db, QStringLiteral("DELETE FROM lock_status")).execute();
  TRecordLocks locks(db, QStringLiteral("bench"));
  int booking = 0;
  for (auto _ : state) {
    const int id = 1 + booking++ % 1000;
    if (!locks.LockRecord(QStringLiteral("bookings"), id, QString())) state.SkipWithError("the lock was refused");
    locks.UnlockRecord(QStringLiteral("bookings"), id, QString());
  }
}
BENCHMARK(BM_LockAndUnlockABooking)->Unit(benchmark::kMillisecond);
