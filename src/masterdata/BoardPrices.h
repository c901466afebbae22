#pragma once
// Board day prices of the four board price sets (globals FoodPriceAdult/FoodPriceChild, stored in
// whole cents by WriteParameters) and the split of a charge between accommodation and board
// (ChargeSplitAccomm): what the board-price window and the price-split dialog compute, read and
// store.

#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "platform/db/DbConnection.h"

#include <QString>

inline constexpr int MinChildDiscount = 10;
inline constexpr int MaxChildDiscount = 100;
inline constexpr int DefaultChildDiscount = 50;

// A child's day price from the adult's at a child discount of percent: the reduction is
// adult x percent / 100 in four-decimal fixed point, cut toward zero (25.00 at 50 % gives 12.50,
// 9.99 at 35 % gives 6.4935).
Money ChildPrice(Money adult, int percent);
// The same cut to whole cents, as the window shows it and the parameters store it: what the
// owner sees is what is stored (6.4935 shows and stays 6.49; 25.55 at 50 % gives 12.775 and
// stays 12.77).
Money ChildPriceToCents(Money adult, int percent);

// The highest day price of a board (1..9): 200.00 for FB2, 100.00 for the others.
Money MaxFoodPrice(int board);

// FoodPriceAdult := adult, FoodPriceChild := child, then WriteParameters. False, with the message
// shown and the globals as they were, when the write failed.
bool SaveFoodPrices(DbConnection& db, const TFoodPrices& adult, const TFoodPrices& child);

// The split rows of the price-split dialog: entry 1 room only ("RR"), then BB .. FB2.
inline constexpr int ChargeSplitRows = 10;
using TChargeSplit = OneBased<int, ChargeSplitRows>;
// The code shown on split row 1..10: "RR", "BB", ... "FB2".
QString ChargeSplitCode(int row);
// The board's share of a charge when accommodation takes accommPercent (0..100).
int BoardSharePercent(int accommPercent);

// ChargeSplitAccomm := accomm, then WriteParameters; false, with the message shown and the
// global as it was, when the write failed.
bool SaveChargeSplit(DbConnection& db, const TChargeSplit& accomm);
