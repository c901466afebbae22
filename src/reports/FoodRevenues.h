#pragma once
// Board revenues of a year per board code: the board part of each booking's price (what its board
// charges: days × rate and its stored discounts), net of the tour operator's commission, and the
// rest of the booking's total as accommodation; a booking whose board charges nothing adds
// nothing. The board periods sold during stays add to the board part only (no commission, no
// accommodation).

#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <QString>
#include <array>

// Codes "BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2" in this order (index 0..8).
inline constexpr int FoodRevenueCodes = 9;

struct TFoodRevenueBooking {
  QString Food;
  int Commission = 0;  // whole percent of the tour operator; 0 without one
  Money BookingTotal;
  Money FoodPrice;  // the board's charge as the booking stores it
};

struct TFoodRevenuePeriod {
  QString Food;
  Money FoodTotal;  // days × day charge
};

struct TFoodRevenues {
  std::array<Money, FoodRevenueCodes> Food{};
  std::array<Money, FoodRevenueCodes> Room{};
  Money FoodTotal;
  Money RoomTotal;
};

// commission % of the board price, cut toward zero to whole cents.
Money BoardCommission(Money foodPrice, int commission);

TFoodRevenues SumFoodRevenues(const QList<TFoodRevenueBooking>& bookings, const QList<TFoodRevenuePeriod>& periods);
// Bookings with board arriving in the year in status 0, 1, 2, 3 or 5 and the board periods
// starting in it.
TFoodRevenues ReadFoodRevenues(DbConnection& db, int year);
