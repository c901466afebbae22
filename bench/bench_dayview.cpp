// The day view on the benchmark data set: refreshing both lists of a day (the queries alone and
// the whole panel with its grids), and the free rooms of a type for a 14-night stay.
#include "app/AppDayView.h"
#include "app/DayView.h"
#include "data/FreeRooms.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

namespace {
// Days from 60 before to 60 after the data's own day, in turn.
QDate DayOf(int i) { return BenchToday().addDays(i % 121 - 60); }
}  // namespace

static void BM_DayListsOfADay(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TDayLists lists(db);
  int i = 0;
  qint64 rows = 0;
  for (auto _ : state) {
    lists.setDay(DayOf(i++));
    lists.Open();
    rows += lists.qryTodayArrivals.recordCount() + lists.qryTodayDepartures.recordCount();
  }
  state.counters["rows/day"] = double(rows) / double(i);
}
BENCHMARK(BM_DayListsOfADay)->Unit(benchmark::kMillisecond);

static void BM_DayViewPanelRefresh(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TAppDayView view;
  view.resize(1600, 600);
  view.SetConnection(&db);
  view.show();
  int i = 0;
  for (auto _ : state) {
    view.SetShownDate(DayOf(i++));
    view.repaint();  // the grids paint the new rows
  }
}
BENCHMARK(BM_DayViewPanelRefresh)->Unit(benchmark::kMillisecond);

static void BM_FindFreeRooms14Nights(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  DbQuery types(db, QStringLiteral("SELECT room_type_id FROM room_types ORDER BY room_type_id"));
  types.open();
  QList<int> ids;
  for (types.first(); !types.eof(); types.next()) ids << int(types.asInt("room_type_id"));
  int i = 0;
  qint64 free = 0;
  for (auto _ : state) {
    const QDate from = DayOf(i);
    FindFreeRooms(db, ids[i % ids.size()], from, from.addDays(14));
    free += FreeRooms.size();
    ++i;
  }
  state.counters["free/search"] = double(free) / double(i);
}
BENCHMARK(BM_FindFreeRooms14Nights)->Unit(benchmark::kMillisecond);
