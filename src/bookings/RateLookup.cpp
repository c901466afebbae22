/*
 * Finds what a stay costs per season and what a day of board costs. CountSeasonNights sorts the
 * nights into seasons, and LookUpRates turns up to three consecutive seasons into pricing periods
 * with their rate and operator discounts. Its outcome tells why a stay could not be priced.
 * BoardDayRate works independently of the seasons.
 */
#include "bookings/RateLookup.h"

#include "common/Board.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"

int TSeasonNights::counted() const {
  int n = 0;
  for (int k : Nights) n += k;
  return n;
}

// Counts each night by its own date, so the departure day is not included. With three nights from
// the day before season 1 ends, Nights[1] becomes 2 and Nights[2] becomes 1.
TSeasonNights CountSeasonNights(const QDate& arrival, int nights, const TSeasonTable& seasons, int seasonCount) {
  TSeasonNights r;
  // Keeps the loops inside the season table, whatever count the caller passes.
  const int count = std::clamp(seasonCount, 0, MaxSeasons);
  TSeasonTable moved;
  for (int s = 1; s <= count; ++s) moved[s] = SeasonInYear(seasons[s], arrival.year());
  QDate night = arrival;
  for (int i = 0; i < nights; ++i, night = night.addDays(1)) {
    int found = 0;
    // Seasons without a start date are skipped; where two overlap, the lower number wins.
    for (int s = 1; s <= count && !found; ++s)
      if (!IsDayZero(moved[s].FromDate) && moved[s].FromDate <= night && night <= moved[s].ToDate) found = s;
    // One uncovered night ends the count, so the nights counted so far are only part of the stay.
    if (!found) {
      r.OutsideSeasons = true;
      break;
    }
    ++r.Nights[found];
  }
  return r;
}

int TRateLookup::periodDays() const {
  int n = 0;
  for (const TRatePeriod& p : Periods) n += p.Days;
  return n;
}

TRateLookup LookUpRates(DbConnection& db, const TRateLookupInput& in, const TSeasonTable& seasons, int seasonCount) {
  TRateLookup r;
  // Without a room type the result keeps its default outcome and no rates are read.
  if (in.RoomTypeId <= 0) return r;
  if (!LoadRates(db, in.RatesSetId, in.RoomTypeId, in.Arrival.year(), r.Rates)) {
    r.Outcome = TLookupOutcome::NoRates;
    return r;
  }
  const TSeasonNights counted = CountSeasonNights(in.Arrival, in.Nights, seasons, seasonCount);
  if (counted.OutsideSeasons) {
    r.Outcome = TLookupOutcome::OutsideSeasons;
    // The whole stay is put in period 1, without a rate, so its length is still known.
    r.Periods[1].Days = in.Nights;
    return r;
  }
  int first = 0;
  for (int s = 1; s <= MaxSeasons && !first; ++s)
    if (counted.Nights[s] != 0) first = s;
  if (first == 0) {  // a stay of no nights: nothing to price
    r.Outcome = TLookupOutcome::Priced;
    r.RatesAllZero = true;
    return r;
  }
  // Only three periods can be priced: with first = 1, nights in season 4 would need a fourth.
  if (first + 3 <= MaxSeasons && counted.Nights[first + 3] != 0) {
    r.Outcome = TLookupOutcome::OverThreeSeasons;
    return r;
  }
  r.Outcome = TLookupOutcome::Priced;
  r.FirstSeason = first;
  const auto discount = [&](const std::array<int TTourOper::*, SeasonPeriodCount>& fields, int s) {
    // Without an operator all discounts are zero.
    return in.TourOper ? Money::fromInt(in.TourOper->*fields[size_t(s - 1)]) : Money();
  };
  for (int p = 1; p <= PricingPeriods; ++p) {
    // Periods follow the seasons from the first one used: with first = 2, periods 1 to 3 stand for
    // seasons 2 to 4. The field arrays start at 0, hence s - 1.
    const int s = first + p - 1;
    if (s > MaxSeasons || counted.Nights[s] == 0) continue;
    TRatePeriod& period = r.Periods[p];
    period.Days = counted.Nights[s];
    period.Rate = r.Rates.*TRates::SeasonFields[size_t(s - 1)];
    period.EarlyBooking = discount(TTourOper::EarlyBookFields, s);
    period.NonRefundable = discount(TTourOper::NonRefundableFields, s);
    period.Opaque = discount(TTourOper::OpaqueFields, s);
  }
  // A booking made on the deadline day keeps its discount, and an invalid deadline sets no limit.
  if (in.EarlyBookingDeadline.isValid() && in.BookingDate > in.EarlyBookingDeadline)
    for (TRatePeriod& p : r.Periods) p.EarlyBooking = Money();
  r.RatesAllZero = (r.Periods[1].Rate + r.Periods[2].Rate + r.Periods[3].Rate).isZero();
  return r;
}

Money BoardDayRate(int foodSet, int board, int adults, int children) {
  // Room only and board values outside the table cost nothing.
  if (board <= bdRoomOnly || board >= BoardTypeCount) return Money();
  Money adult, child;
  const QString code = BoardCode(board);
  switch (foodSet) {
    case 1: FoodPricesSet1(code, adult, child); break;
    case 2: FoodPricesSet2(code, adult, child); break;
    case 3: FoodPricesSet3(code, adult, child); break;
    case 4: FoodPricesSet4(code, adult, child); break;
    default: return Money();
  }
  // With an adult price of 10 and a child price of 5, two adults and one child give 25 a day.
  return adult * adults + child * children;
}
