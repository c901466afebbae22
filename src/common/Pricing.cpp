#include "common/Pricing.h"

#include "common/Utf8.h"
#include "common/ParamsGeneral.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>

TPricingResult PricingResult;
int PriceTourOperId = 0;

namespace {

// offers.touroper_type of an offer made for one tour operator only (otOneTourOper).
constexpr int OfferForOneTourOper = 2;

// A date as a day number counted from day zero (30/12/1899), as offers' date windows are
// compared; no date (day zero or an invalid date) is 0.
int64_t dayNumber(const QDate& d) { return d.isValid() ? DayZero().daysTo(d) : 0; }

Money magnitude(Money m) { return m < Money() ? -m : m; }

int checkedNights(int total, int more) {
  int r;
  if (__builtin_add_overflow(total, more, &r)) throw std::overflow_error("Υπερχείλιση αριθμού ημερών διαμονής");
  return r;
}

// An offer that passed every test that does not depend on the night; the stay window is the
// one test left for each night.
struct Candidate {
  int index;           // into the offers handed in
  bool operatorOffer;  // made for this booking's tour operator: takes the night regardless
  bool includesBoard;
  bool hasStayWindow;
  int64_t stayFrom, stayTo;
  Money discount;
  Money absDiscount;
};

bool passesStayIndependentTests(const TOffer& o, const TPricingInput& in, int stayDays, bool& operatorOffer) {
  if (!o.offer_active) return false;
  if (o.touroper_type == OfferForOneTourOper) {
    if (o.touroper_id != in.TourOperId) return false;
    operatorOffer = true;
  } else {
    if (o.touroper_type != in.TourOperType) return false;
    operatorOffer = false;
  }
  if (o.last_minute_days > 0 && !(dayNumber(in.Arrival) - dayNumber(in.BookingDate) < o.last_minute_days)) return false;
  const int64_t bookFrom = dayNumber(o.from_booking_date);
  const int64_t bookTo = dayNumber(o.to_booking_date);
  if (bookFrom + bookTo > 0) {
    const int64_t booked = dayNumber(in.BookingDate);
    if (booked < bookFrom || booked > bookTo) return false;
  }
  if (o.over_days != 0 && o.over_days > stayDays) return false;
  if (o.room_type_id > 0 && o.room_type_id != in.RoomTypeId) return false;
  return true;
}

// Takes discount value v from the running amount a; the part goes to *part. A discount takes at
// most what is left of the night: a fixed amount larger than it, or a percentage of 100 or more,
// takes the rest of the night, and nothing is taken from an amount already at or below zero, so
// no discount gives money back: a board of 5.00 under an offer of -10.00 (or of 150 %) costs 0,
// not -5.00 (or -2.50).
inline void take(Money& a, Money v, Money& part) {
  if (a <= Money()) {
    part = Money();
    return;
  }
  if (v < Money() && v < -a) v = -a;
  SplitPercent(a, v, a, part);
  if (a < Money()) {
    part += a;
    a = Money();
  }
}

// Prices one night of the room (reduction != 0 only for the room) or of the board.
Money priceNight(TRatesAndDiscounts& night, TUsedOffer& offer, const TPricingInput& in, bool room) {
  const bool reduce = room && !in.ReductionAmount.isZero();
  const Money values[4] = {night.EarlyBooking, night.NonRefundable, night.Opaque, offer.Discount};
  Money* parts[4] = {&night.EarlyBookingAmount, &night.NonRefundableAmount, &night.OpaqueAmount, &offer.Amount};
  for (Money* p : parts) *p = Money();

  if (!in.Cumulative) {
    Money a = night.Rate;
    if (reduce && in.ReductionFirst) a += night.PaxReduct;
    // Two passes over the four discounts: the fixed amounts (negative values) and the
    // percentages (positive values), in the order asked for. Zero values are skipped.
    for (int pass = 0; pass < 2; ++pass) {
      const bool fixedPass = (pass == 0) == in.AmountsFirst;
      for (int i = 0; i < 4; ++i) {
        const Money v = values[i];
        if (fixedPass ? v < Money() : v > Money()) take(a, v, *parts[i]);
      }
    }
    if (reduce && !in.ReductionFirst) a += night.PaxReduct;
    return a;
  }

  // Added up: the fixed amounts are taken first, then the percentages, summed, once from what the
  // fixed amounts left, and at most all of it (percentages that add up past 100 % take the rest
  // of the night). Each percentage's part is the money it took from that same amount, and the
  // parts of the percentages together are what their sum took, so that the night's parts add up
  // to its charge to the ten-thousandth.
  Money c = night.Rate;
  if (reduce && in.ReductionFirst) c += night.PaxReduct;
  Money percent;
  for (int i = 0; i < 4; ++i) {
    if (values[i] < Money()) take(c, values[i], *parts[i]);
    else percent += values[i];
  }
  if (percent > Money() && c > Money()) {
    const Money taken = std::min(PercentPart(c, percent), c);
    Money missing = taken;
    for (int i = 0; i < 4; ++i) {
      if (!(values[i] > Money())) continue;
      *parts[i] = PercentPart(c, values[i]);
      missing -= *parts[i];
    }
    // Each part and the sum are rounded to the ten-thousandth on their own, and the sum is held
    // at what was left: what they differ by goes on the percentages' parts, from the last one,
    // none below 0 (past 100 %, the last ones take what the first ones left).
    for (int i = 3; i >= 0 && !missing.isZero(); --i) {
      if (!(values[i] > Money())) continue;
      const Money change = missing > Money() ? missing : std::max(missing, -*parts[i]);
      *parts[i] += change;
      missing -= change;
    }
    c -= taken;
  }
  if (reduce && !in.ReductionFirst) c += night.PaxReduct;
  return c;
}

// A line's amount is built as every total is: the running sum of the money its nights' offers
// took, rounded after each night.
void fillDiscountLines(const std::vector<TUsedOffer>& nights, int decimalDigits, int roundMode, TDiscountLines& lines) {
  lines.fill(TDiscountLine());
  const QString* previous = nullptr;
  int k = 0;
  for (const TUsedOffer& night : nights) {
    const QString& name = night.Name;
    if (previous ? name != *previous : !name.isEmpty()) {
      previous = &name;
      if (k < DiscountLineCount) ++k;
      lines[k].Name = CutToChars(name, DiscountNameMaxChars);
    }
    if (k > 0) {
      ++lines[k].Days;
      // Summed by magnitude: a line may hold percentage parts (positive) and fixed parts
      // (negative), and both are money the offers took.
      lines[k].Amount = RoundMoney(lines[k].Amount + magnitude(night.Amount), decimalDigits, roundMode);
    }
  }
  for (TDiscountLine& line : lines) line.Amount = -line.Amount;
}

Money sumOfRates(const std::vector<TRatesAndDiscounts>& nights) {
  Money sum;
  for (const TRatesAndDiscounts& d : nights) sum += d.Rate;
  return sum;
}

Money sumOfParts(std::initializer_list<Money*> parts) {
  Money sum;
  for (const Money* p : parts) sum += *p;
  return sum;
}

}  // namespace

void CalcBookingDays(const TPricingInput& in, std::span<const TOffer> offers, int decimalDigits, int roundMode,
                     TPricingResult& r) {
  // Nights: the periods' nights win over the dates.
  const int periodDays[PricingPeriods] = {std::max(in.Days1, 0), std::max(in.Days2, 0), std::max(in.Days3, 0)};
  const Money periodRates[PricingPeriods] = {in.Rate1, in.Rate2, in.Rate3};
  int stayDays = 0;
  for (int d : periodDays) stayDays = checkedNights(stayDays, d);
  r.StayDays = stayDays;
  const auto n = size_t(stayDays);
  r.RoomDayRates.resize(n);
  r.FoodDayRates.resize(n);
  r.RoomDayOffers.resize(n);
  r.FoodDayOffers.resize(n);
  r.RoomDayCharges.resize(n);
  r.FoodDayCharges.resize(n);

  // The nights of the periods, with their rates and discount values. A stay without board (a
  // board price of 0) has nothing on its board nights for a discount to take: no period
  // discount and no offer holds them, whatever the offers include.
  const bool board = !in.FoodRate.isZero();
  const Money paxReduct = -in.ReductionAmount;
  size_t night = 0;
  QDate date = in.Arrival;
  for (int p = 0; p < PricingPeriods; ++p) {
    for (int k = 0; k < periodDays[p]; ++k, ++night, date = date.addDays(1)) {
      r.RoomDayRates[night] = {date,
                               periodRates[p],
                               in.RoomEarlyBooking[p + 1],
                               in.RoomNonRefundable[p + 1],
                               in.RoomOpaque[p + 1],
                               paxReduct,
                               Money(),
                               Money(),
                               Money()};
      r.FoodDayRates[night] = {date,
                               in.FoodRate,
                               board ? in.FoodEarlyBooking[p + 1] : Money(),
                               board ? in.FoodNonRefundable[p + 1] : Money(),
                               board ? in.FoodOpaque[p + 1] : Money(),
                               Money(),
                               Money(),
                               Money(),
                               Money()};
    }
  }

  // The offers that may hold a night of this stay, in cache order.
  Candidate candidates[MaxOffers];
  int candidateCount = 0;
  if (!in.OffersDisabled) {
    if (offers.size() > size_t(MaxOffers)) throw std::out_of_range("offer cache overfull");
    for (size_t i = 0; i < offers.size(); ++i) {
      const TOffer& o = offers[i];
      bool operatorOffer = false;
      if (!passesStayIndependentTests(o, in, stayDays, operatorOffer)) continue;
      const int64_t from = dayNumber(o.stay_from_date), to = dayNumber(o.stay_to_date);
      candidates[candidateCount++] = {int(i), operatorOffer, o.disc_incl_food,     from + to > 0, from,
                                      to,     o.discount,    magnitude(o.discount)};
    }
  }

  // The offer of each night. Room: an operator offer takes the night, and so does any offer
  // whose discount in absolute value exceeds the stored discount taken with its sign. Board
  // (offers that include it): an operator offer, or a larger discount in absolute value than the
  // stored one's.
  const int64_t arrivalDay = dayNumber(in.Arrival);
  for (size_t i = 0; i < n; ++i) {
    const int64_t day = arrivalDay + int64_t(i);
    const Candidate* roomOffer = nullptr;
    const Candidate* boardOffer = nullptr;
    for (int c = 0; c < candidateCount; ++c) {
      const Candidate& o = candidates[c];
      if (o.hasStayWindow && (day < o.stayFrom || day > o.stayTo)) continue;
      const Money roomStored = roomOffer ? roomOffer->discount : Money();
      if (o.operatorOffer || o.absDiscount > roomStored) roomOffer = &o;
      if (o.includesBoard && board) {
        const Money boardStored = boardOffer ? boardOffer->absDiscount : Money();
        if (o.operatorOffer || o.absDiscount > boardStored) boardOffer = &o;
      }
    }
    r.RoomDayOffers[i] = roomOffer
                             ? TUsedOffer{offers[size_t(roomOffer->index)].offer_name, roomOffer->discount, Money()}
                             : TUsedOffer();
    r.FoodDayOffers[i] = boardOffer
                             ? TUsedOffer{offers[size_t(boardOffer->index)].offer_name, boardOffer->discount, Money()}
                             : TUsedOffer();
  }

  // The price of each night.
  for (size_t i = 0; i < n; ++i) r.RoomDayCharges[i] = priceNight(r.RoomDayRates[i], r.RoomDayOffers[i], in, true);
  for (size_t i = 0; i < n; ++i) r.FoodDayCharges[i] = priceNight(r.FoodDayRates[i], r.FoodDayOffers[i], in, false);

  fillDiscountLines(r.RoomDayOffers, decimalDigits, roundMode, r.RoomDiscounts);
  fillDiscountLines(r.FoodDayOffers, decimalDigits, roundMode, r.FoodDiscounts);

  // Totals, rounded after each night. A discount total sums the signed parts the nights took
  // and rounds that signed sum, so a fixed amount (a negative part) rounds as the negative amount
  // it is: -5.555 is -5.55 by half up, never -5.56. Percentage parts (positive) and fixed parts
  // (negative) of one kind are summed apart and the money of both is reported, so that a stay
  // with 10 % on some nights and 8 off on others does not let them cancel out.
  const auto sum = [&](Money& total, Money value) { total = RoundMoney(total + value, decimalDigits, roundMode); };
  struct TDiscountSum {
    Money percentParts;  // positive: the money the percentages took
    Money fixedParts;    // negative: the fixed amounts
  };
  const auto add = [&](TDiscountSum& total, Money part) {
    if (part > Money()) sum(total.percentParts, part);
    else if (part < Money()) sum(total.fixedParts, part);
  };
  // As the booking stores it: taken money as a negative amount.
  const auto discountTotal = [](const TDiscountSum& total) { return total.fixedParts - total.percentParts; };
  TDiscountSum early, nonRefundable, opaque, foodEarly, foodNonRefundable, foodOpaque;
  r.AccomStartTotal = r.PaxReductTotal = Money();
  for (const TRatesAndDiscounts& d : r.RoomDayRates) {
    sum(r.AccomStartTotal, d.Rate);
    sum(r.PaxReductTotal, d.PaxReduct);
    add(early, d.EarlyBookingAmount);
    add(nonRefundable, d.NonRefundableAmount);
    add(opaque, d.OpaqueAmount);
  }
  r.FoodStartTotal = Money();
  for (const TRatesAndDiscounts& d : r.FoodDayRates) {
    sum(r.FoodStartTotal, d.Rate);
    add(foodEarly, d.EarlyBookingAmount);
    add(foodNonRefundable, d.NonRefundableAmount);
    add(foodOpaque, d.OpaqueAmount);
  }
  r.AccomFinalTotal = r.FoodFinalTotal = Money();
  for (Money charge : r.RoomDayCharges) sum(r.AccomFinalTotal, charge);
  for (Money charge : r.FoodDayCharges) sum(r.FoodFinalTotal, charge);

  if (r.PaxReductTotal > Money()) r.PaxReductTotal = -r.PaxReductTotal;
  r.EarlyBookingTotal = discountTotal(early);
  r.NonRefundableTotal = discountTotal(nonRefundable);
  r.OpaqueTotal = discountTotal(opaque);
  r.FoodEarlyBookingTotal = discountTotal(foodEarly);
  r.FoodNonRefundableTotal = discountTotal(foodNonRefundable);
  r.FoodOpaqueTotal = discountTotal(foodOpaque);

  // The booking stores its price in parts (days x rate, each reduction total, each discount
  // line) and charges their sum. Each night's parts add up to its charge, but the totals are
  // rounded night by night each on its own, so the parts can miss the final totals by what the
  // roundings left over. That rest goes where it turns no part positive: the board's on the
  // board's parts, what they cannot take on the room's, and what the room's cannot take (a rate
  // finer than the rounding, whole euros on 95.55) is the rounding rest, kept apart from the
  // user's correction.
  const std::initializer_list<Money*> boardParts = {&r.FoodEarlyBookingTotal,   &r.FoodNonRefundableTotal,
                                                    &r.FoodOpaqueTotal,         &r.FoodDiscounts[1].Amount,
                                                    &r.FoodDiscounts[2].Amount, &r.FoodDiscounts[3].Amount};
  const std::initializer_list<Money*> roomParts = {
      &r.PaxReductTotal,          &r.EarlyBookingTotal,       &r.NonRefundableTotal,     &r.OpaqueTotal,
      &r.RoomDiscounts[1].Amount, &r.RoomDiscounts[2].Amount, &r.RoomDiscounts[3].Amount};
  const Money roomRest = r.AccomFinalTotal - sumOfRates(r.RoomDayRates) - sumOfParts(roomParts);
  const Money boardRest = r.FoodFinalTotal - sumOfRates(r.FoodDayRates) - sumOfParts(boardParts);
  r.RoundingRest = PlaceRest(roomRest + PlaceRest(boardRest, boardParts), roomParts);
}

Money PlaceRest(Money rest, std::initializer_list<Money*> parts) {
  for (auto p = std::rbegin(parts); p != std::rend(parts) && !rest.isZero(); ++p) {
    Money& part = **p;
    // More money taken: all of it on the last part that took money. Money given back: off each
    // part as far as it took money, from the last one backwards.
    if (part.isZero() || (rest > Money() && part > Money())) continue;
    const Money change = rest < Money() ? rest : std::min(rest, -part);
    part += change;
    rest -= change;
  }
  return rest;
}

void CalcBookingDays(const TPricingInput& input) {
  if (OfferCount < 0 || OfferCount > MaxOffers) throw std::out_of_range("offer cache overfull");
  // Priced aside and swapped in, so that an error leaves the previous results whole; the
  // scratch result keeps the swapped-out tables' memory for the next call.
  static TPricingResult scratch;
  CalcBookingDays(input, std::span<const TOffer>(OfferCache.data(), size_t(OfferCount)), DecimalDigits, RoundMode,
                  scratch);
  std::swap(PricingResult, scratch);
}

Money RoundMoney(Money amount) { return RoundMoney(amount, DecimalDigits, RoundMode); }
