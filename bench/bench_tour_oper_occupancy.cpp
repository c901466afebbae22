// The occupancy per tour operator of a whole year on the benchmark data (25,000 bookings): the
// statements of the window's showing and of a calculation, the count and the grid's texts.
#include "reports/TourOperOccupancy.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

static void BM_YearOccupancyPerTourOper(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  // This year and the last: the one counts the rooms, the other its former guests' rooms.
  const int year = BenchToday().year() - int(state.range(0));
  qint64 nights = 0, rows = 0;
  for (auto _ : state) {
    const QList<TOccupancyTourOper> opers = ReadOccupancyTourOpers(db);
    const int rooms = ReadOccupancyRoomCount(db, 0);
    const TTourOperOccupancy o = LoadTourOperOccupancy(db, opers, {year, 1, 12, 0}, rooms, BenchToday().year());
    for (TOccupancyView view : {ovNumbers, ovRelative, ovAbsolute}) rows = OccupancyGridCells(o, view).size();
    nights = o.TotalOccupied;
  }
  state.counters["nights"] = double(nights);
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_YearOccupancyPerTourOper)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
