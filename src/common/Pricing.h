#pragma once
// The pricing engine: one stay priced night by night.
//
// The booking windows split the stay into at most three season periods with their nightly room
// rates, compute the board price of a night, gather the discounts of each period and their own
// choices into a TPricingInput and call CalcBookingDays on every change. The engine builds one
// table of priced nights for the room and one for the board, gives every night the tour-operator
// offer that applies to it, takes the discounts off each night in the order asked for, groups the
// offers into at most three discount lines for the room and three for the board, and sums up.
//
// Discount values follow one rule everywhere: a positive value is a percentage, a negative one a
// fixed amount taken off each night, zero is none. Reduction totals and discount-line amounts
// leave the engine as zero or negative amounts: minus the money the discount actually took,
// each rounded night by night as every total is.
//
// A booking stores its price in parts (days x rate of each period, each reduction total and
// each discount line) and charges their sum, so the parts add up to the final totals to the
// last digit. Each night's parts add up to its charge: where percentages are added up, each
// one's part is the money it took from what the fixed amounts left. What the separate roundings
// of the totals leave over goes where it turns no part positive (PlaceRest): the board's on the
// board's parts, then on the room's, and what none can take is RoundingRest, which the booking
// charges beyond its parts and never as the user's correction.
//
// A discount takes at most what is left of its night: a fixed amount larger than a night's
// board (or room) price takes that price, and so do a percentage of 100 or more and percentages
// added up past 100 %, so a stay never costs less with board than without.
// A stay without board (a board price of 0) gets no board discount of any kind.
//
// Two forms:
//  - CalcBookingDays(input, offers, decimalDigits, roundMode, result): a pure function of what
//    it is handed; no database, no globals. Tests and the benchmark drive this one.
//  - CalcBookingDays(input): what the windows call. It takes the offers from OfferCache, the
//    rounding from the parameters DecimalDigits and RoundMode, and leaves the results in the
//    globals below (StayDays, RoomDayRates, ... FoodOpaqueTotal), valid until the next call.

#include "platform/core/Money.h"
#include "common/RateRecords.h"
#include "common/OneBased.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <span>
#include <vector>

inline constexpr int PricingPeriods = 3;
inline constexpr int DiscountLineCount = 3;
inline constexpr int DiscountNameMaxChars = 80;

// One discount kind per season period 1..3.
using TPeriodDiscounts = OneBased<Money, PricingPeriods>;

struct TPricingInput {
  QDate BookingDate;  // the day the booking is made (offers' booking window, last minute)
  QDate Arrival;
  QDate Departure;  // the periods' nights win when they differ from the dates
  int Days1 = 0;    // nights of period 1; 0 or fewer adds no night
  Money Rate1;      // room rate of one night of period 1
  int Days2 = 0;
  Money Rate2;
  int Days3 = 0;
  Money Rate3;
  TPeriodDiscounts RoomEarlyBooking;
  TPeriodDiscounts RoomNonRefundable;
  TPeriodDiscounts RoomOpaque;
  int FoodDays = 0;                   // kept for the caller; the board has a night for every room night
  Money FoodRate;                     // board price of one night, the same for every night
  TPeriodDiscounts FoodEarlyBooking;  // zero where the caller does not apply it to the board
  TPeriodDiscounts FoodNonRefundable;
  TPeriodDiscounts FoodOpaque;
  int RoomTypeId = 0;
  int TourOperId = 0;
  int TourOperType = 0;         // 0 classic, 1 online (TOfferTourOperType)
  bool Cumulative = false;      // true: a night's percentages are added up and taken once
  Money ReductionAmount;        // person reduction of one night, positive; 0 = none
  bool ReductionFirst = false;  // true: the person reduction before the discounts
  bool OffersDisabled = false;  // true: no tour-operator offer applies
  bool AmountsFirst = false;    // one after another: fixed amounts before the percentages
};

// One priced night.
struct TRatesAndDiscounts {
  QDate Date;
  Money Rate;          // the period's room rate, or FoodRate for the board
  Money EarlyBooking;  // discount values of the night's period
  Money NonRefundable;
  Money Opaque;
  Money PaxReduct;  // room: minus ReductionAmount; board: 0
  // What each discount took on this night: the percentage part (positive), or the fixed
  // amount itself (negative), or 0 when the discount was not taken.
  Money NonRefundableAmount;
  Money EarlyBookingAmount;
  Money OpaqueAmount;
};

// The tour-operator offer that holds one night.
struct TUsedOffer {
  QString Name;    // the offer's offer_name; empty when no offer holds the night
  Money Discount;  // the offer's discount value
  Money Amount;    // what it took on that night, signed as in TRatesAndDiscounts
};

// One discount line of the booking: a run of nights under one offer.
struct TDiscountLine {
  QString Name;  // at most 80 characters
  int Days = 0;
  Money Amount;  // minus the money the line's offers took, with the rest of the parts (see above)
};

using TDiscountLines = OneBased<TDiscountLine, DiscountLineCount>;

struct TPricingResult {
  int StayDays = 0;                                            // priced nights: the length of the six night tables
  std::vector<TRatesAndDiscounts> RoomDayRates, FoodDayRates;  // index 0 = first night
  std::vector<TUsedOffer> RoomDayOffers, FoodDayOffers;
  std::vector<Money> RoomDayCharges, FoodDayCharges;  // each night after all reductions
  TDiscountLines RoomDiscounts, FoodDiscounts;
  Money AccomStartTotal, FoodStartTotal;  // sums of the nights' Rate
  Money AccomFinalTotal, FoodFinalTotal;  // sums of the nights' charges
  Money PaxReductTotal;
  Money EarlyBookingTotal, NonRefundableTotal, OpaqueTotal;
  Money FoodEarlyBookingTotal, FoodNonRefundableTotal, FoodOpaqueTotal;
  // What the roundings left that no part could take without turning positive (a rate finer than
  // the rounding: whole euros on 95.55 a night). The booking charges it in its booking_total
  // beyond its parts; it is not stored as the user's correction.
  Money RoundingRest;
};

// Prices the stay into result (its tables are resized in place, so a result used again keeps
// its memory). Every total is rounded after each night with RoundMoney(decimalDigits,
// roundMode). Throws MoneyOverflow when an amount leaves the 64-bit range, std::overflow_error
// when the nights leave the 32-bit range, RoundingSettingsError for rounding settings out of
// range; result is then unspecified.
void CalcBookingDays(const TPricingInput& input, std::span<const TOffer> offers, int decimalDigits, int roundMode,
                     TPricingResult& result);

// Places rest on parts (reductions, zero or negative) so that they add up to rest more: how a
// booking's stored parts are made to add up to its total. Money taken (a negative rest) goes on
// the last part that took money; money given back (a positive rest) comes off the parts that
// took money, from the last one backwards, none beyond zero. So no part turns positive. Returns
// what no part could take: 0 when all of it was placed.
Money PlaceRest(Money rest, std::initializer_list<Money*> parts);

// ---------------------------------------------------------------------------------------------
// The windows' form over the shared globals.
// ---------------------------------------------------------------------------------------------

// Prices the stay with the offers of OfferCache[0 .. OfferCount) and the parameters
// DecimalDigits and RoundMode, and leaves the results in the globals below. On an error the
// globals keep the results of the previous call.
void CalcBookingDays(const TPricingInput& input);

// The tour operator whose prices the last successful calculation of a booking window used
// (0 before any); read by the windows that take a priced stay over from the costing dialog.
extern int PriceTourOperId;

// RoundMoney by the parameters DecimalDigits and RoundMode as they are at this call.
Money RoundMoney(Money amount);

// The results of the last CalcBookingDays(input). The names below are the fields of one
// TPricingResult, so that a window reads e.g. AccomFinalTotal or RoomDiscounts[1].Name.
extern TPricingResult PricingResult;
inline int& StayDays = PricingResult.StayDays;
inline std::vector<TRatesAndDiscounts>& RoomDayRates = PricingResult.RoomDayRates;
inline std::vector<TRatesAndDiscounts>& FoodDayRates = PricingResult.FoodDayRates;
inline std::vector<TUsedOffer>& RoomDayOffers = PricingResult.RoomDayOffers;
inline std::vector<TUsedOffer>& FoodDayOffers = PricingResult.FoodDayOffers;
inline std::vector<Money>& RoomDayCharges = PricingResult.RoomDayCharges;
inline std::vector<Money>& FoodDayCharges = PricingResult.FoodDayCharges;
inline TDiscountLines& RoomDiscounts = PricingResult.RoomDiscounts;
inline TDiscountLines& FoodDiscounts = PricingResult.FoodDiscounts;
inline Money& AccomStartTotal = PricingResult.AccomStartTotal;
inline Money& FoodStartTotal = PricingResult.FoodStartTotal;
inline Money& AccomFinalTotal = PricingResult.AccomFinalTotal;
inline Money& FoodFinalTotal = PricingResult.FoodFinalTotal;
inline Money& PaxReductTotal = PricingResult.PaxReductTotal;
inline Money& EarlyBookingTotal = PricingResult.EarlyBookingTotal;
inline Money& NonRefundableTotal = PricingResult.NonRefundableTotal;
inline Money& OpaqueTotal = PricingResult.OpaqueTotal;
inline Money& FoodEarlyBookingTotal = PricingResult.FoodEarlyBookingTotal;
inline Money& FoodNonRefundableTotal = PricingResult.FoodNonRefundableTotal;
inline Money& FoodOpaqueTotal = PricingResult.FoodOpaqueTotal;
