#pragma once
// One priced stay as the booking windows keep it: what they handed the pricing engine, what the
// engine gave back, and the booking's totals derived from it. The engine's results stay with the
// window that asked for them; publishing a successful calculation also makes it "the last
// pricing anywhere", which the discounts breakdown shows and the openers of the costing dialog
// read (PricingResult and PriceTourOperId of common/Pricing.h).

#include "bookings/StayDates.h"
#include "common/Pricing.h"

struct TBookingCalculation {
  TPricingInput Input;    // as handed to the engine
  TPricingResult Result;  // as the engine gave it back
  Money BookingTotal;     // accommodation + board + the error correction
  Money CommissionAmount;
  Money CommissionToPay;  // 0 when the commission is paid apart
  Money NetAmount;        // BookingTotal - CommissionAmount
  Money GrandTotal;       // BookingTotal + stay tax - CommissionAmount + CommissionToPay
};

// Prices calc.Input with the offers cache and the rounding parameters into calc.Result (on an
// error calc.Result is unspecified and nothing is published).
void PriceStay(TBookingCalculation& calc);

// The booking's totals from calc.Result: commission percentage of the booking total when the
// operator works on commission at all (operatorCommission > 0), rounded to the ten-thousandth.
void ComputeBookingAmounts(TBookingCalculation& calc, const Money& errorCorrection, int operatorCommission,
                           int commissionPercent, bool commissionDetached, const Money& stayTax);

// Makes result the shared last pricing and tourOperId the operator whose prices it used.
void PublishPricing(const TPricingResult& result, int tourOperId);

// Starts a fresh input with the booking date, the stay's dates and the three period rows. When
// the rows' nights differ from the stay's, says so ("Οι ημέρες διαμονής και χρέωσης
// διαφέρουν!"); false when the rows hold no night at all (nothing to price).
bool StartPricingInput(TPricingInput& input, const QDate& bookingDate, const TStayDates& stay,
                       const OneBased<int, PricingPeriods>& days, const OneBased<Money, PricingPeriods>& rates);

// Nights of the three periods of an input.
int PeriodNights(const TPricingInput& input);

// The stay tax of the nights in hotel 1 or 2 (0 for any other hotel).
Money StayTax(int hotelId, int nights);
