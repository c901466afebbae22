// Pricing 10,000 stays of 1 to 21 nights, each with every discount kind, against a full offer
// cache of 50 offers with every kind of condition. The target is under 100 ms for the batch on
// one core.
#include "common/Pricing.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Prices one fixed batch of random stays against one fixed set of random offers. Both sets come
// from a single generator with a constant seed, offers first, so changing the number or order of
// the draws changes all the data after them. An untimed pass counts the nights and those an offer
// holds, then the timed loop prices the same stays again.
constexpr int StayCount = 10000;

// 10,000 units make one whole, of money or of per cent: 250 * 100 units are 2.50.
Money Units(int64_t u) { return Money::fromUnits(u); }

std::vector<TOffer> MakeOffers(std::mt19937& rng) {
  const QDate season(2024, 5, 1);
  std::vector<TOffer> offers(MaxOffers);
  // The different divisors mix the conditions: offer 1 (i = 0) has them all, offer 2 (i = 1)
  // neither booking dates, last-minute days, minimum nights nor a room type.
  for (int i = 0; i < MaxOffers; ++i) {
    TOffer& o = offers[size_t(i)];
    o.offer_id = i + 1;
    o.offer_active = i % 10 != 9;
    o.disc_incl_food = i % 2 == 0;
    o.touroper_type = i % 7 == 0 ? 2 : int(rng() % 2);
    o.touroper_id = int(rng() % 5) + 1;
    o.offer_name = QStringLiteral("Προσφορά %1").arg(i + 1);
    if (i % 3 == 0) {
      o.from_booking_date = QDate(2024, 1, 1);
      o.to_booking_date = QDate(2024, 3, 31);
    }
    if (i % 5 == 0) o.last_minute_days = 30;
    if (i % 4 == 0) o.over_days = 7;
    o.stay_from_date = season.addDays(int(rng() % 90));
    o.stay_to_date = o.stay_from_date.addDays(int(rng() % 60));
    if (i % 6 == 0) o.room_type_id = int(rng() % 4) + 1;
    // Percentages of 1..25 % and fixed amounts of 1..30 a night.
    o.discount = i % 3 == 1 ? Units(-int64_t(rng() % 30 + 1) * 10000) : Units(int64_t(rng() % 2500 + 100) * 100);
  }
  return offers;
}

std::vector<TPricingInput> MakeStays(std::mt19937& rng) {
  std::vector<TPricingInput> stays(StayCount);
  const auto discount = [&]() {
    switch (rng() % 3) {
      case 0: return Money();
      case 1: return Units(int64_t(rng() % 2000 + 100) * 100);  // 1..21 %
      default: return Units(-int64_t(rng() % 1500 + 1) * 100);  // 0.01..15 off
    }
  };
  for (TPricingInput& in : stays) {
    const int nights = int(rng() % 21) + 1;
    in.BookingDate = QDate(2024, 1, 1).addDays(int(rng() % 150));
    in.Arrival = QDate(2024, 5, 1).addDays(int(rng() % 150));
    in.Departure = in.Arrival.addDays(nights);
    // The three periods add up to the stay, and any may be empty: of 7 nights, 3 and 2 leave 2.
    // The + 1 also keeps the modulus from being zero.
    in.Days1 = int(rng() % unsigned(nights + 1));
    in.Days2 = int(rng() % unsigned(nights - in.Days1 + 1));
    in.Days3 = nights - in.Days1 - in.Days2;
    in.Rate1 = Units(int64_t(rng() % 20000 + 3000) * 100);
    in.Rate2 = Units(int64_t(rng() % 20000 + 3000) * 100);
    in.Rate3 = Units(int64_t(rng() % 20000 + 3000) * 100);
    // Periods count from 1, so index 0 is left as it was.
    for (int p = 1; p <= PricingPeriods; ++p) {
      in.RoomEarlyBooking[p] = discount();
      in.RoomNonRefundable[p] = discount();
      in.RoomOpaque[p] = discount();
      in.FoodEarlyBooking[p] = discount();
      in.FoodNonRefundable[p] = discount();
      in.FoodOpaque[p] = discount();
    }
    in.FoodDays = nights;
    in.FoodRate = Units(int64_t(rng() % 6000 + 1000) * 100);
    in.RoomTypeId = int(rng() % 4) + 1;
    in.TourOperId = int(rng() % 5) + 1;
    in.TourOperType = int(rng() % 2);
    in.Cumulative = rng() % 2 == 0;
    in.ReductionAmount = rng() % 2 ? Units(int64_t(rng() % 2000) * 100) : Money();
    in.ReductionFirst = rng() % 2 == 0;
    in.OffersDisabled = rng() % 10 == 0;
    in.AmountsFirst = rng() % 2 == 0;
  }
  return stays;
}

void BM_Price10000Stays(benchmark::State& state) {
  std::mt19937 rng(20240601);
  const std::vector<TOffer> offers = MakeOffers(rng);
  const std::vector<TPricingInput> stays = MakeStays(rng);
  TPricingResult result;
  // How much of the work the offers make: nights priced and nights an offer holds.
  int64_t nights = 0, offerNights = 0;
  for (const TPricingInput& in : stays) {
    CalcBookingDays(in, offers, 2, rnHalfUp, result);
    nights += result.StayDays;
    // Each offer made above has a name, so an empty one marks a night without an offer.
    for (const TUsedOffer& o : result.RoomDayOffers) offerNights += !o.Name.isEmpty();
  }
  state.counters["nights"] = double(nights);
  state.counters["offer_nights"] = double(offerNights);
  for (auto _ : state) {
    Money grandTotal;
    for (const TPricingInput& in : stays) {
      CalcBookingDays(in, offers, 2, rnHalfUp, result);
      grandTotal += result.AccomFinalTotal + result.FoodFinalTotal;
    }
    benchmark::DoNotOptimize(grandTotal);
  }
  // Counts stays as the items, so the report also gives stays per second.
  state.SetItemsProcessed(state.iterations() * StayCount);
}
BENCHMARK(BM_Price10000Stays)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main() for the benchmark program, so only one linked source may have it.
BENCHMARK_MAIN();
