#pragma once
// The texts of the discounts breakdown: how a priced stay reached its result, as totals and
// night by night for the accommodation and the board. Built from one pricing result (the
// window passes the last pricing anywhere, PricingResult); an empty text is an empty box.

#include "common/Pricing.h"

#include <QList>
#include <QString>
#include <array>

struct TBreakdownOfferLine {
  QString Days, Amount, Name;
};

struct TBreakdownTotals {
  QString PaxReduct, AccomNonRefund, AccomEarlyBook, AccomOpaque;
  std::array<TBreakdownOfferLine, 3> AccomDiscounts;
  QString BookingDays, AccomStartCharge, AccomFinalCharge, AccomDiff;
  QString FoodNonRefund, FoodEarlyBook, FoodOpaque;
  std::array<TBreakdownOfferLine, 3> FoodDiscounts;
  QString FoodStartCharge, FoodFinalCharge, FoodDiff;
  QString BookingStartCharge, BookingFinalCharge, BookingDiff;
};

// One line of the night memos.
struct TBreakdownNight {
  QString Date, Rate, PaxReduct, EarlyBooking, NonRefundable, Opaque, Offer, Final;
};

struct TBreakdownPage {
  bool Filled = false;  // the board page stays empty when the board got no reduction
  QString TotalDays;
  QList<TBreakdownNight> Nights;
  // Column captions: the prefix and the unit of the last night ("EBK  %", "NREF  €").
  QString PaxReductLabel, EarlyBookingLabel, NonRefundableLabel, OpaqueLabel, OfferLabel;
  QString TotalPaxReduct, TotalEarlyBooking, TotalNonRefundable, TotalOpaque, TotalOffer;
  QString TotalStartPrice, TotalFinalPrice;
};

struct TDiscountsBreakdown {
  TBreakdownTotals Totals;
  TBreakdownPage Accommodation;
  TBreakdownPage Board;
};

TDiscountsBreakdown BuildDiscountsBreakdown(const TPricingResult& result);
