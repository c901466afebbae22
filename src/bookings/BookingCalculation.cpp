/*
 * Prices a stay and derives the booking's money figures from the result. StartPricingInput fills
 * the input, PriceStay runs the engine on it with the shared offers cache, and
 * ComputeBookingAmounts turns the engine's result into totals, so they go in that order.
 * PublishPricing is a separate step, as PriceStay itself never touches the shared last pricing.
 */
#include "bookings/BookingCalculation.h"

#include "bookings/RateLookup.h"
#include "platform/ui/Dialogs.h"

void PriceStay(TBookingCalculation& calc) {
  // Checked before the span is built: a count outside 0 to MaxOffers would hand the engine a span
  // that does not match the cache.
  if (OfferCount < 0 || OfferCount > MaxOffers) throw std::out_of_range("offer cache overfull");
  CalcBookingDays(calc.Input, std::span<const TOffer>(OfferCache.data(), size_t(OfferCount)), DecimalDigits, RoundMode,
                  calc.Result);
}

void ComputeBookingAmounts(TBookingCalculation& calc, const Money& errorCorrection, int operatorCommission,
                           int commissionPercent, bool commissionDetached, const Money& stayTax) {
  calc.BookingTotal = calc.Result.AccomFinalTotal + calc.Result.FoodFinalTotal + errorCorrection;
  calc.CommissionAmount = Money();
  calc.CommissionToPay = Money();
  if (operatorCommission > 0) {
    calc.CommissionAmount = PercentPart(calc.BookingTotal, Money::fromInt(commissionPercent));
    if (!commissionDetached) calc.CommissionToPay = calc.CommissionAmount;
  }
  calc.NetAmount = calc.BookingTotal - calc.CommissionAmount;
  // Example: total 100, tax 4 and commission 10 give 104 when the commission is to pay, 94 when it
  // is detached.
  calc.GrandTotal = calc.BookingTotal + stayTax - calc.CommissionAmount + calc.CommissionToPay;
}

void PublishPricing(const TPricingResult& result, int tourOperId) {
  PricingResult = result;
  PriceTourOperId = tourOperId;
}

int PeriodNights(const TPricingInput& input) { return input.Days1 + input.Days2 + input.Days3; }

Money StayTax(int hotelId, int nights) {
  if (hotelId == 1) return OvernightTax1 * nights;
  if (hotelId == 2) return OvernightTax2 * nights;
  return Money();
}

bool StartPricingInput(TPricingInput& in, const QDate& bookingDate, const TStayDates& stay,
                       const OneBased<int, PricingPeriods>& days, const OneBased<Money, PricingPeriods>& rates) {
  in = TPricingInput();
  in.BookingDate = bookingDate;
  in.Arrival = stay.arrival();
  in.Departure = stay.departure();
  in.Days1 = days[1];
  in.Rate1 = rates[1];
  in.Days2 = days[2];
  in.Rate2 = rates[2];
  in.Days3 = days[3];
  in.Rate3 = rates[3];
  const int nights = PeriodNights(in);
  if (nights != stay.arrival().daysTo(stay.departure())) ShowMessage(MsgDaysDiffer);
  return nights != 0;
}
