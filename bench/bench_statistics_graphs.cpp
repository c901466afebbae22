// The statistics graphs of one year on the benchmark data (25,000 bookings): the monthly
// occupancy of January to December for both hotels, and the booking flow of a year of booking
// dates in 1-day intervals (the most intervals a year gives), each from the statement to the
// geometry of its graphs.
#include "reports/BookingFlow.h"
#include "reports/MonthlyOccupancy.h"
#include "support/BenchDb.h"

#include <benchmark/benchmark.h>

static void BM_YearOccupancy(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TOccupancyRequest r;
  r.Year = BenchToday().year();
  r.FromMonth = 1;
  r.ToMonth = 12;
  qint64 stays = 0, nights = 0;
  for (auto _ : state) {
    const QList<TOccupancyStay> rows = ReadOccupancyStays(db, r);
    const int rooms = ReadAvailableRooms(db, 1) + ReadAvailableRooms(db, 2);
    const TMonthlyOccupancy o = CountOccupancy(rows, r.Year, r.FromMonth, r.ToMonth, rooms);
    benchmark::DoNotOptimize(OccupancyDrawing(o, 950, 400));
    stays = rows.size();
    nights = o.TotalNights;
  }
  state.counters["stays"] = double(stays);
  state.counters["nights"] = double(nights);
}
BENCHMARK(BM_YearOccupancy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_YearBookingFlow(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  const int year = BenchToday().year() - 1;
  qint64 bookings = 0;
  for (auto _ : state) {
    const TFlowWindow window = BookingFlowWindow(QDate(year, 1, 1), QDate(year, 12, 31), 1);
    const TBookingFlow flow = CountBookingFlow(window, ReadFlowBookings(db, window.From, window.To));
    benchmark::DoNotOptimize(BookingFlowDrawing(flow, TFlowGraph::Bookings, 1900, 900));
    benchmark::DoNotOptimize(BookingFlowDrawing(flow, TFlowGraph::Revenues, 1900, 900));
    bookings = flow.TotalBookings;
  }
  state.counters["bookings"] = double(bookings);
}
BENCHMARK(BM_YearBookingFlow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
