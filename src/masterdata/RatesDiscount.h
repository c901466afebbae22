#pragma once
// The rates discount sheet: what-if prices of one rate set and year for a tour operator, after
// early booking and discount per season, non-refundable, opaque and the operator's commission.
// Nothing is stored; the sheet is shown and printed as "Rates Discount".

#include "platform/core/Money.h"
#include "common/ParamsBoard.h"
#include "masterdata/Rates.h"

#include <QString>
#include <QStringList>

// The percentages typed into the sheet, whole numbers 0..99. The per-season arrays hold 0 for a
// group whose check box is off.
struct TRatesDiscounts {
  int NonRefPercent = 0;
  int OpaquePercent = 0;
  int CommissionPercent = 0;
  bool CumulativeDiscounts = false;
  OneBased<int, MaxSeasons> EarlyBookingPercent{};
  OneBased<int, MaxSeasons> DiscountPercent{};
};

// The price of season 1..9 after the discounts and then the commission. Each step takes
// PercentPart of the price at that step (the amount taken off is rounded to the ten-thousandth,
// halves to even). Cumulative: one step with the sum of the season's early booking and discount,
// non-refundable and opaque; otherwise non-refundable, opaque, early booking, discount one after
// another, each on what the one before left.
Money DiscountedPrice(Money price, int season, const TRatesDiscounts& discounts);

// One line of the sheet: the room type's name and the nine season cells (index 0 = season 1).
struct TRatesDiscountRow {
  QString room_type_name;
  QStringList cells;
};

// The sheet rows 1..RoomTypeCount: the cached room types in the cache's order, each with the
// discounted prices of its own rates row (matched by room type, whatever the order of rows).
// A price of 0, and every season of a room type without a rates row, is an empty cell; other
// prices are in the currency format with two decimals, a discounted 0 included.
QList<TRatesDiscountRow> RatesDiscountSheet(const QList<TRatesViewRow>& rates, const TRatesDiscounts& discounts);

// The lines of the "Rates Discount" printout; none when the set has no rates row in the year.
QStringList RatesDiscountLines(const QString& setName, int year, const QString& remarks,
                               const TRatesDiscounts& discounts, const QList<TRatesViewRow>& rates);
