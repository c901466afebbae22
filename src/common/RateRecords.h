#pragma once
// Rows of rates and offers, and the cache of offers that the pricing engine reads.

#include "common/SeasonPeriods.h"
#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>

struct TRates {
  int rates_id = 0;
  int year = 0;
  int room_type_id = 0;
  int rates_set_id = 0;
  QString rates_set_name;  // ≤ 40
  Money saizon_1, saizon_2, saizon_3, saizon_4, saizon_5, saizon_6, saizon_7, saizon_8, saizon_9;

  // Nightly price of season period 1..9 by number (index 0 is period 1).
  static constexpr std::array<Money TRates::*, SeasonPeriodCount> SeasonFields = {
      &TRates::saizon_1, &TRates::saizon_2, &TRates::saizon_3, &TRates::saizon_4, &TRates::saizon_5,
      &TRates::saizon_6, &TRates::saizon_7, &TRates::saizon_8, &TRates::saizon_9};

  bool operator==(const TRates&) const = default;
};

struct TOffer {
  int offer_id = 0;
  bool offer_active = false;
  bool disc_incl_food = false;
  int touroper_type = 0;
  int touroper_id = 0;
  QString offer_name;  // ≤ 80
  QDate from_booking_date = DayZero();
  QDate to_booking_date = DayZero();
  int last_minute_days = 0;
  int over_days = 0;
  QDate stay_from_date = DayZero();
  QDate stay_to_date = DayZero();
  int room_type_id = 0;
  Money discount;  // positive = percent, negative = amount per night

  bool operator==(const TOffer&) const = default;
};

inline constexpr int MaxOffers = 50;

// Every offer, active or not, as last loaded by LoadOffers; read by the pricing engine.
extern std::array<TOffer, MaxOffers> OfferCache;
extern int OfferCount;
