// Board codes and their numbers.
#include "common/Board.h"

#include <gtest/gtest.h>

TEST(Board, CodesAndNumbersGoBothWays) {
  const char* codes[] = {"", "BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2"};
  for (int b = 0; b < 10; ++b) {
    EXPECT_EQ(BoardIndex(QString::fromLatin1(codes[b])), b) << codes[b];
    EXPECT_EQ(BoardCode(BoardIndex(QString::fromLatin1(codes[b]))), QString::fromLatin1(codes[b]));
  }
  EXPECT_EQ(BoardIndex("bb"), -1);     // case matters
  EXPECT_EQ(BoardIndex("FB2 "), -1);
  EXPECT_EQ(BoardIndex("HB12"), -1);   // cut to four bytes: still no code
  EXPECT_EQ(BoardIndex("XX"), -1);
  EXPECT_EQ(BoardCode(10), "");
  EXPECT_EQ(BoardCode(-1), "");
}
