// Board codes and their numbers.
#include "common/Board.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"

#include <gtest/gtest.h>

// Checks the lookups between board codes, their numbers, their long names and their food prices.
// Long names and prices come from shared globals, so the tests that change these save them first
// and put them back at the end. An unknown code gives -1 as number and an empty long name, and
// leaves the price outputs untouched.
TEST(Board, CodesAndNumbersGoBothWays) {
  // The position in this list is the expected number, so the order matters; the empty code is
  // number 0.
  const char* codes[] = {"", "BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2"};
  for (int b = 0; b < 10; ++b) {
    EXPECT_EQ(BoardIndex(QString::fromLatin1(codes[b])), b) << codes[b];
    EXPECT_EQ(BoardCode(BoardIndex(QString::fromLatin1(codes[b]))), QString::fromLatin1(codes[b]));
  }
  EXPECT_EQ(BoardIndex("bb"), -1);  // case matters
  EXPECT_EQ(BoardIndex("FB2 "), -1);
  EXPECT_EQ(BoardIndex("HB12"), -1);  // cut to four bytes: still no code
  EXPECT_EQ(BoardIndex("XX"), -1);
  // Numbers outside 0 to 9 give the same empty text as number 0.
  EXPECT_EQ(BoardCode(10), "");
  EXPECT_EQ(BoardCode(-1), "");
}

TEST(Board, LongNamesFollowTheParameters) {
  const QString saved = FoodHB1;
  EXPECT_EQ(BoardLongName(""), "");
  EXPECT_EQ(BoardLongName("BB"), "BED AND BREAKFAST");
  EXPECT_EQ(BoardLongName("HB"), "HALF BOARD");
  EXPECT_EQ(BoardLongName("AI"), "ALL INCLUSIVE");
  EXPECT_EQ(BoardLongName("hb"), "");
  // The new name must show on the very next call.
  FoodHB1 = QStringLiteral("ΗΜΙΔΙΑΤΡΟΦΗ ΜΕ ΠΟΤΑ");
  EXPECT_EQ(BoardLongName("HB1"), QStringLiteral("ΗΜΙΔΙΑΤΡΟΦΗ ΜΕ ΠΟΤΑ"));
  FoodHB1 = QStringLiteral("HB PLUS");
  EXPECT_EQ(BoardLongName("HB1"), "HB PLUS");
  FoodHB1 = saved;
}

TEST(Board, EachPriceSetReadsItsOwnColumn) {
  const TFoodPrices savedAdult = FoodPriceAdult, savedChild = FoodPriceChild;
  // Every price distinct: board b, set s costs b.s0 for an adult and b.s5 for a child.
  for (int b = 1; b <= 9; ++b)
    for (int s = 1; s <= 4; ++s) {
      // Board 2 in set 3 gets 23000 units, 2.30, for an adult and 23500, 2.35, for a child, so a
      // swapped row, column or table shows up.
      FoodPriceAdult[b][s] = Money::fromUnits(b * 10000 + s * 1000);
      FoodPriceChild[b][s] = Money::fromUnits(b * 10000 + s * 1000 + 500);
    }
  void (*const sets[])(const QString&, Money&, Money&) = {FoodPricesSet1, FoodPricesSet2, FoodPricesSet3,
                                                          FoodPricesSet4};
  const char* codes[] = {"BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2"};
  for (int s = 1; s <= 4; ++s)
    for (int b = 1; b <= 9; ++b) {
      // Fresh for each lookup, so no price can linger from the one before.
      Money adult, child;
      sets[s - 1](QString::fromLatin1(codes[b - 1]), adult, child);
      EXPECT_EQ(adult, FoodPriceAdult[b][s]) << codes[b - 1] << " set " << s;
      EXPECT_EQ(child, FoodPriceChild[b][s]) << codes[b - 1] << " set " << s;
    }
  // Nonzero starting values prove that the empty code really writes zeros.
  Money adult = Money::fromInt(5), child = Money::fromInt(7);
  FoodPricesSet3("", adult, child);
  EXPECT_EQ(adult, Money());
  EXPECT_EQ(child, Money());
  adult = Money::fromInt(5);
  child = Money::fromInt(7);
  FoodPricesSet1("XX", adult, child);  // no code: the outputs stay
  EXPECT_EQ(adult, Money::fromInt(5));
  EXPECT_EQ(child, Money::fromInt(7));
  FoodPriceAdult = savedAdult;
  FoodPriceChild = savedChild;
}
