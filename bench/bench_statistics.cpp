// The former-guest reports of one year on the benchmark data (25,000 bookings, the departed
// ones archived as former guests): the statistics with the return, from the statement to the
// text, and the average age of the year.
#include "common/GuestAges.h"
#include "reports/OldGuestsAverageAge.h"
#include "reports/OldGuestsStatistics.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

static void BM_YearStatisticsAndReturn(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const int year = BenchToday().year() - 1;
  qint64 lines = 0, stays = 0;
  for (auto _ : state) {
    const QList<TOldGuestStay> rows = ReadOldGuestStays(db, year);
    const TOldGuestStatistics stats = CountOldGuests(rows, {year, 3, 400, false, {}});
    lines = StatisticsReportLines(stats, 400).size() + StatisticsReturnLines(stats, ReadNations(db)).size();
    stays = rows.size();
  }
  state.counters["stays"] = double(stays);
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_YearStatisticsAndReturn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_YearAverageAge(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const int year = BenchToday().year() - 1;
  qint64 guests = 0;
  for (auto _ : state) {
    const QList<QDate> birthdays = OldGuestBirthdaysBetween(db, QDate(year, 1, 1), QDate(year, 12, 31));
    benchmark::DoNotOptimize(AverageAge(birthdays, BenchToday()));
    guests = birthdays.size();
  }
  state.counters["guests"] = double(guests);
}
BENCHMARK(BM_YearAverageAge)->Unit(benchmark::kMillisecond)->MinTime(2.0);
