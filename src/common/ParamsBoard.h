#pragma once
// Seasons, board prices and board sets, and the split of a price between accommodation and
// board.
// (see common/Params.h for how the parameter globals are read, written and numbered)

#include "common/OneBased.h"
#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

struct TSeason {
  QDate FromDate = DayZero();  // day zero = no season
  QDate ToDate = DayZero();
  bool operator==(const TSeason&) const = default;
};
inline constexpr int MaxSeasons = 9;
extern OneBased<TSeason, MaxSeasons> Seasons;  // keys FromDate1/ToDate1 .. FromDate9/ToDate9
// Number of the seasons 1..9 whose start is not day zero (an empty season in the middle is
// skipped in the count, it does not end the list).
extern int SeasonCount;

// Boards 1..9 in board-code order BB, HB, FB, HI, AI, HB1, HB2, FB1, FB2 (TBoardType 1..9);
// sets 1..4. Day price per person: FoodPriceAdult[board][set].
inline constexpr int FoodBoardCount = 9;
inline constexpr int FoodSetCount = 4;
using TFoodPrices = OneBased<OneBased<Money, FoodSetCount>, FoodBoardCount>;
extern TFoodPrices FoodPriceAdult;
extern TFoodPrices FoodPriceChild;

inline constexpr int FoodSetNameMaxChars = 40;
extern OneBased<QString, FoodSetCount> FoodSetNames;  // FoodSetName1 .. FoodSetName4
extern int DefaultFoodSet;                            // 1..4 (0 when never set)

// Percent of a stay's charge that counts as accommodation, per board: entry 1 room only (RR),
// then BB, HB, FB, HI, AI, HB1, HB2, FB1, FB2 (entry = TBoardType + 1).
extern OneBased<int, 10> ChargeSplitAccomm;
