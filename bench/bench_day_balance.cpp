// The day balance of departures on the benchmark data set: the day read and gathered, and the
// whole window filled (its check list and first split), for days around the data's own day.
#include "accounting/DayBalance.h"
#include "accounting/frmLogisticsDayBalance.h"
#include "platform/core/Dates.h"
#include "support/BenchDb.h"

#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {
// Days from 60 before to 60 after the data's own day, in turn.
QDate DayOf(int i) { return BenchToday().addDays(i % 121 - 60); }
}  // namespace

static void BM_DayBalanceLoad(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  int i = 0;
  qint64 rooms = 0;
  for (auto _ : state) {
    const TDayBalance day = LoadDayBalance(db, DayOf(i++));
    rooms += day.Rooms.size();
    benchmark::DoNotOptimize(SplitDayBalance(day, {}));
  }
  state.counters["rooms/day"] = double(rooms) / double(i);
}
BENCHMARK(BM_DayBalanceLoad)->Unit(benchmark::kMillisecond);

static void BM_DayBalanceWindow(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmLogisticsDayBalance w(db);
  w.show();
  int i = 0;
  qint64 lines = 0;
  for (auto _ : state) {
    w.BookingsWhere = DateToStr(DayOf(i++));
    w.LoadDay();
    w.repaint();
    lines += w.cboxBookings->count();
  }
  state.counters["bookings/day"] = double(lines) / double(i);
}
BENCHMARK(BM_DayBalanceWindow)->Unit(benchmark::kMillisecond);
