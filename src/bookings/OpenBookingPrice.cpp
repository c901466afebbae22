/*
 * Turns the state of the costing model into a plain result for the calling windows, and groups
 * equal neighbouring nights into runs. Stay, room type and board are filled in even when no price
 * is shown.
 */
#include "bookings/OpenBookingPrice.h"

#include "bookings/CostingModel.h"
#include "common/Pricing.h"

QList<TPricedRun> PricedRuns(const std::vector<Money>& charges) {
  QList<TPricedRun> runs;
  for (const Money& c : charges) {
    // Only neighbours are joined: charges 50, 50, 60, 50 give runs of 2, 1 and 1 nights.
    if (runs.isEmpty() || runs.last().Charge != c) runs << TPricedRun{0, c};
    ++runs.last().Nights;
  }
  return runs;
}

TBookingPriceResult BookingPriceResult(const TCostingModel& model, bool accepted) {
  TBookingPriceResult r;
  r.Accepted = accepted;
  r.TourOperId = PriceTourOperId;
  r.RoomTypeId = model.roomTypeId();
  r.Board = model.board();
  r.Arrival = model.stay().arrival();
  r.Departure = model.stay().departure();
  // Leaves StayDays 0 and the charges, runs and totals at their defaults.
  if (!model.ResultsShown()) return r;
  const TPricingResult& priced = model.calculation().Result;
  r.StayDays = priced.StayDays;
  // Takes only the first StayDays entries, so RoomDayCharges must hold at least that many.
  r.NightCharges.assign(priced.RoomDayCharges.begin(), priced.RoomDayCharges.begin() + priced.StayDays);
  r.Runs = PricedRuns(r.NightCharges);
  r.AccomTotal = model.AccomTotal();
  r.FoodTotal = model.FoodTotal();
  r.GrandTotal = model.GrandTotal();
  return r;
}
