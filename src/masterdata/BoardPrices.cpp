#include "masterdata/BoardPrices.h"

#include "common/Board.h"
#include "masterdata/StoreParameters.h"

#include <stdexcept>

Money ChildPrice(Money adult, int percent) {
  // factor = percent / 100 as four-decimal money; a whole percent is exact.
  const int64_t factor = int64_t(percent) * (Money::Scale / 100);
  const __int128 product = __int128(adult.units()) * factor;
  const __int128 reduction = product / Money::Scale;  // C++ division cuts toward zero
  if (reduction > INT64_MAX || reduction < INT64_MIN) throw MoneyOverflow();
  return adult - Money::fromUnits(int64_t(reduction));
}

Money ChildPriceToCents(Money adult, int percent) {
  // Cut, like the reduction itself: the cents the window can show and the parameters keep.
  return RoundMoney(ChildPrice(adult, percent), 2, rnDown);
}

Money MaxFoodPrice(int board) { return Money::fromInt(board == FoodBoardCount ? 200 : 100); }

bool SaveFoodPrices(DbConnection& db, const TFoodPrices& adult, const TFoodPrices& child) {
  return StoreParameters(db, [&] {
    FoodPriceAdult = adult;
    FoodPriceChild = child;
  });
}

QString ChargeSplitCode(int row) {
  if (row < 1 || row > ChargeSplitRows) throw std::out_of_range("no split row");
  return row == 1 ? QStringLiteral("RR") : BoardCode(row - 1);
}

int BoardSharePercent(int accommPercent) { return 100 - accommPercent; }

bool SaveChargeSplit(DbConnection& db, const TChargeSplit& accomm) {
  return StoreParameters(db, [&] { ChargeSplitAccomm = accomm; });
}
