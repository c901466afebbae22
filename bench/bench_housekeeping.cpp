// The guest services on the benchmark data set: the A/C and safe-box list filled and painted
// (target under 200 ms), the laundry list of a year filled and painted (under 200 ms), the
// laundry report of a year, and the A/C and safe day sheet of the full house (under 100 ms).
#include "common/ParamsGeneral.h"
#include "housekeeping/ACSafe.h"
#include "housekeeping/Laundry.h"
#include "housekeeping/frmBookingsACSafe.h"
#include "housekeeping/frmLaundryView.h"
#include "platform/db/DbQuery.h"
#include "support/BenchDb.h"

#include <QDateEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

static void BM_ACSafeListFilledAndPainted(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmBookingsACSafe w(db);
  w.show();
  for (auto _ : state) {
    w.Refresh();
    w.dbgrdACSafe->viewport()->repaint();
  }
  state.counters["rows"] = w.qryBookings.recordCount();
}
BENCHMARK(BM_ACSafeListFilledAndPainted)->Unit(benchmark::kMillisecond);

static void BM_LaundryListOfAYearFilledAndPainted(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TfrmLaundryView w(db);
  w.show();
  w.dtpFromDate->setDate(BenchToday().addYears(-1));
  w.dtpToDate->setDate(BenchToday());
  for (auto _ : state) {
    w.btReportClick();
    w.dbgLaundry->viewport()->repaint();
  }
  state.counters["rows"] = w.qryLaundry.recordCount();
}
BENCHMARK(BM_LaundryListOfAYearFilledAndPainted)->Unit(benchmark::kMillisecond);

static void BM_LaundryReportOfAYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  for (auto _ : state)
    benchmark::DoNotOptimize(LaundryTotals(db, BenchToday().addYears(-1), BenchToday()).Difference[0]);
}
BENCHMARK(BM_LaundryReportOfAYear)->Unit(benchmark::kMillisecond);

// Reads the checked-in bookings and the day uses and lays out the sheet, as the printer button
// does before printing.
static void BM_ACSafeDaySheetOfTheFullHouse(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  DbQuery q(db, ACSafeListSql(ACSafeViewOf(1)->condition, ACSafeSortOrder(1, true)));
  const QDate today = BenchToday().addDays(1);
  qsizetype lines = 0, rows = 0;
  for (auto _ : state) {
    q.open();
    const QVector<TACSafeRow> shown = ACSafeRowsOf(q);
    QVector<TACSafeRow> house;
    // The sheet refuses a day with departures still in house: the bench takes the day after
    // them, when every shown booking stays on.
    for (const TACSafeRow& r : shown)
      if (r.departure != today) house << r;
    const TACSafeSheet sheet = ACSafeSheet(house, ReadDayUses(db, today), today, true, "Όλα τα δωμάτια", ACStd, ACApt);
    lines = sheet.lines.size();
    rows = house.size();
  }
  state.counters["rows"] = double(rows);
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ACSafeDaySheetOfTheFullHouse)->Unit(benchmark::kMillisecond);
