// The booking entry on the benchmark data set: a price lookup and recalculation after one
// change of the stay (target under 5 ms), opening the entry's logic, the 28-day availability of
// every room type (under 30 ms), the free rooms of every type for 14 nights (under 20 ms), each
// also as its window fills and paints it, and the new booking window ready after it is opened
// (under 150 ms).
#include "bookings/Availability.h"
#include "bookings/FreeRoomsOfTypes.h"
#include "bookings/NewBookingModel.h"
#include "bookings/frmBookingNew.h"
#include "bookings/frmBookingsAvailiability.h"
#include "bookings/frmFreeRooms.h"
#include "data/Caches.h"
#include "data/Parameters.h"
#include "data/RecordIO.h"
#include "data/Series.h"
#include "platform/db/DbQuery.h"
#include "support/BenchDb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {

// Days from 60 before to 60 after the data's own day, in turn.
QDate DayOf(int i) { return BenchToday().addDays(i % 121 - 60); }

// The parameters, the room types and a full offers cache: the demo's offers, then copies of
// them with a stay window each, up to the cache's size.
void PrepareGlobals(DbConnection& db) {
  ReadParameters(db);
  ReadSeries(db);
  DbQuery offers(db);
  LoadOffers(offers);
  const int demo = OfferCount;
  for (int i = demo; i < MaxOffers && demo > 0; ++i) {
    TOffer o = OfferCache[size_t(i % demo)];
    o.offer_name = QStringLiteral("Προσφορά %1").arg(i + 1);
    o.stay_from_date = BenchToday().addDays(i * 3 - 60);
    o.stay_to_date = o.stay_from_date.addDays(20);
    OfferCache[size_t(i)] = o;
  }
  OfferCount = demo > 0 ? MaxOffers : 0;
  DbQuery types(db);
  types.setSql(RoomTypesSql);
  LoadRoomTypes(types);
}

}  // namespace

static void BM_LookupAndRecalcAfterOneChange(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  TNewBookingModel m(db);
  m.Today = BenchToday().addDays(-90);
  m.FormShow();
  m.setArrival(BenchToday().addDays(20));
  m.btRecallDiscountsClick();
  int i = 0;
  for (auto _ : state) {
    m.setNights(5 + i++ % 10);
    m.btRecallDiscountsClick();
    benchmark::DoNotOptimize(m.calculation().GrandTotal);
  }
  state.counters["priced"] = m.PricingCurrent() ? 1 : 0;
  state.counters["nights"] = m.calculation().Result.StayDays;
}
BENCHMARK(BM_LookupAndRecalcAfterOneChange)->Unit(benchmark::kMillisecond);

static void BM_NewBookingOpen(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  for (auto _ : state) {
    TNewBookingModel m(db);
    m.Today = BenchToday();
    m.FormShow();
    benchmark::DoNotOptimize(m.rooms().size());
  }
}
BENCHMARK(BM_NewBookingOpen)->Unit(benchmark::kMillisecond);

// The window as the menu opens it: created (its lists read), shown (the entry reset, the free
// rooms found, every control filled) and freed.
static void BM_NewBookingWindowOpen(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  int rooms = 0;
  for (auto _ : state) {
    TfrmBookingNew w(db);
    w.model().Today = BenchToday();
    w.show();
    rooms = w.cbxRoomNumber->count();
    w.close();
  }
  state.counters["rooms"] = rooms;
}
BENCHMARK(BM_NewBookingWindowOpen)->Unit(benchmark::kMillisecond);

static void BM_Availability28DaysAllTypes(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  const QList<TRoomType> types = CachedRoomTypes();
  int i = 0;
  qint64 free = 0;
  for (auto _ : state) {
    const TAvailability a = CountAvailability(db, types, DayOf(i), BenchToday(), BenchToday());
    free += a.FreeTotal[0];
    ++i;
  }
  state.counters["types"] = double(types.size());
  state.counters["free/day"] = double(free) / double(std::max(i, 1));
}
BENCHMARK(BM_Availability28DaysAllTypes)->Unit(benchmark::kMillisecond);

static void BM_FreeRoomsAllTypes14Nights(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  int i = 0;
  qint64 free = 0;
  for (auto _ : state) {
    const QDate from = DayOf(i++);
    for (const TFreeRoomsOfType& row : CountFreeRoomsOfTypes(db, from, from.addDays(14), BenchToday()))
      free += row.Free;
  }
  state.counters["free/search"] = double(free) / double(std::max(i, 1));
}
BENCHMARK(BM_FreeRoomsAllTypes14Nights)->Unit(benchmark::kMillisecond);

// The window's day step: the count, the grid's cells and a repaint of the window.
static void BM_AvailabilityWindowDayStep(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  TfrmBookingsAvailiability w(db);
  w.Today = BenchToday();
  w.show();
  int i = 0;
  for (auto _ : state) {
    (i++ % 60 < 30 ? w.btPlus1 : w.btMinus1)->click();
    w.repaint();
  }
}
BENCHMARK(BM_AvailabilityWindowDayStep)->Unit(benchmark::kMillisecond);

// The search button of the free rooms window: every type's search, the cells and a repaint.
static void BM_FreeRoomsWindowSearch(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  PrepareGlobals(db);
  TfrmFreeRooms w(db);
  w.Today = BenchToday();
  w.show();
  w.edDays->setValue(14);
  int i = 0;
  for (auto _ : state) {
    w.dtpArrival->setDate(DayOf(i++));
    w.btSearch->click();
    w.repaint();
  }
}
BENCHMARK(BM_FreeRoomsWindowSearch)->Unit(benchmark::kMillisecond);
