// Colour codes: 0x00BBGGRR, the control's default, and system colours mapped to the palette.

#include "common/ColorCodes.h"
#include "data/Series.h"

#include <gtest/gtest.h>

// Converts codes to colours and back, using a palette with two known entries so system codes give
// predictable results.
TEST(ColorCodes, MapToColoursAndBack) {
  QPalette pal;
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
  pal.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
  EXPECT_EQ(ColorFromCode(0x0000FF, pal), QColor(255, 0, 0));
  EXPECT_EQ(ColorFromCode(0xFF0000, pal), QColor(0, 0, 255));
  // Low byte 0xDD is red, high byte 0x11 blue; unequal values expose swapped channels.
  EXPECT_EQ(ColorFromCode(0x1100DD, pal), QColor(0xDD, 0x00, 0x11));
  EXPECT_FALSE(ColorFromCode(ClDefault, pal).isValid());
  EXPECT_EQ(ColorFromCode(0x80000011u, pal), QColor(1, 2, 3));  // grey text
  EXPECT_EQ(ColorFromCode(0x8000000Du, pal), QColor(4, 5, 6));  // highlight
  // System codes are left out: a QColor taken from the palette does not record which code chose
  // it.
  for (TColor c : {0x000000u, 0x0000FFu, 0xFBF8B3u, 0x499300u, 0xFFFFFFu})
    EXPECT_EQ(CodeFromColor(ColorFromCode(c, pal)), c);
  EXPECT_EQ(CodeFromColor(QColor()), ClDefault);
}
