// RoundMoney by every mode and number of digits, the split of a price by a discount value, and
// the number formats of the printouts.
#include "platform/core/Money.h"
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }
}  // namespace

TEST(RoundMoney, EveryModeAndDigitsAtTheHalves) {
  struct Case {
    const char* amount;
    int digits;
    const char* halfUp;
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      // two digits: the owner's usual setting
      {"12.345", 2, "12.35", "12.34", "12.35"},
      {"-12.345", 2, "-12.34", "-12.34", "-12.34"},
      {"12.3449", 2, "12.34", "12.34", "12.35"},
      {"-12.349", 2, "-12.35", "-12.34", "-12.34"},
      {"12.341", 2, "12.34", "12.34", "12.35"},
      {"12.34", 2, "12.34", "12.34", "12.34"},
      {"12.3451", 2, "12.35", "12.34", "12.35"},
      {"-12.3451", 2, "-12.35", "-12.34", "-12.34"},
      {"0.005", 2, "0.01", "0", "0.01"},
      {"-0.005", 2, "0", "0", "0"},
      // no decimals
      {"2.5", 0, "3", "2", "3"},
      {"-2.5", 0, "-2", "-2", "-2"},
      {"-2.7", 0, "-3", "-2", "-2"},
      {"2.4999", 0, "2", "2", "3"},
      {"12.0001", 0, "12", "12", "13"},
      {"-12.0001", 0, "-12", "-12", "-12"},
      {"7", 0, "7", "7", "7"},
      // one decimal
      {"0.005", 1, "0", "0", "0.1"},
      {"0.05", 1, "0.1", "0", "0.1"},
      {"-0.05", 1, "0", "0", "0"},
      {"-0.0501", 1, "-0.1", "0", "0"},
      {"1.25", 1, "1.3", "1.2", "1.3"},
      // three decimals
      {"1.2345", 3, "1.235", "1.234", "1.235"},
      {"-1.2345", 3, "-1.234", "-1.234", "-1.234"},
      {"1.2344", 3, "1.234", "1.234", "1.235"},
      {"-1.2346", 3, "-1.235", "-1.234", "-1.234"},
      {"1.234", 3, "1.234", "1.234", "1.234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " with " << c.digits << " digits");
    EXPECT_EQ(RoundMoney(M(c.amount), c.digits, rnHalfUp), M(c.halfUp));
    EXPECT_EQ(RoundMoney(M(c.amount), c.digits, rnDown), M(c.down));
    EXPECT_EQ(RoundMoney(M(c.amount), c.digits, rnUp), M(c.up));
  }
}

TEST(RoundMoney, RaisesOnOverflowAndOnSettingsOutOfRange) {
  // Large amounts round exactly, also where a 32-bit ceiling would not reach.
  EXPECT_EQ(RoundMoney(M("50000000.0001"), 2, rnUp), M("50000000.01"));
  EXPECT_EQ(RoundMoney(M("-50000000.0001"), 2, rnUp), M("-50000000"));
  // amount x 1000 leaves the 64-bit range.
  const Money huge = Money::fromUnits(std::numeric_limits<int64_t>::max() / 100);
  EXPECT_THROW(RoundMoney(huge, 3, rnHalfUp), MoneyOverflow);
  EXPECT_NO_THROW(RoundMoney(huge, 0, rnHalfUp));
  EXPECT_THROW(RoundMoney(M("1"), 4, rnHalfUp), RoundingSettingsError);
  EXPECT_THROW(RoundMoney(M("1"), -1, rnHalfUp), RoundingSettingsError);
  EXPECT_THROW(RoundMoney(M("1"), 2, 3), RoundingSettingsError);
  EXPECT_THROW(RoundMoney(M("1"), 2, -1), RoundingSettingsError);
}

TEST(SplitPercent, PercentagesFixedAmountsAndNone) {
  struct Case {
    const char* amount;
    const char* discount;
    const char* part;
    const char* rest;
  };
  const Case cases[] = {
      {"100", "10", "10", "90"},
      {"33.3333", "10", "3.3333", "30"},
      {"92", "15", "13.80", "78.20"},
      {"1", "33", "0.33", "0.67"},
      // 249.875 / 100 in binary floating point lies just below the half: 2.4987, not 2.4988.
      {"19.99", "12.5", "2.4987", "17.4913"},
      {"100", "-8", "-8", "92"},
      {"5", "-8", "-8", "-3"},
      {"123.4567", "0", "0", "123.4567"},
      {"0", "10", "0", "0"},
      // a percentage of a price already below zero gives a negative part
      {"-10", "10", "-1", "-9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " with " << c.discount);
    Money rest, part;
    SplitPercent(M(c.amount), M(c.discount), rest, part);
    EXPECT_EQ(part, M(c.part));
    EXPECT_EQ(rest, M(c.rest));
  }
  // The rest may overwrite the amount it came from.
  Money a = M("100");
  Money part;
  SplitPercent(a, M("10"), a, part);
  EXPECT_EQ(a, M("90"));
}

TEST(SplitPercent, RaisesOnOverflow) {
  Money rest, part;
  EXPECT_THROW(SplitPercent(Money::fromUnits(std::numeric_limits<int64_t>::max() / 2), M("10"), rest, part),
               MoneyOverflow);
  EXPECT_THROW(SplitPercent(Money::fromUnits(std::numeric_limits<int64_t>::min() + 5), M("-1"), rest, part),
               MoneyOverflow);
}

// One rounding of amounts to cents: what is computed and stored (Cents), what a list or printout
// shows ("#,##0.00", "%8.2f") and the VAT of a document's line in cents agree on every half.
TEST(CentsRounding, ComputedAndShownAlike) {
  struct Case {
    const char* amount;
    const char* cents;
  };
  const Case cases[] = {
      {"382.905", "382.90"},   {"382.915", "382.92"},     {"382.9051", "382.91"},  {"382.9049", "382.90"},
      {"-382.905", "-382.90"}, {"-382.915", "-382.92"},   {"0.005", "0.00"},       {"0.015", "0.02"},
      {"-0.005", "0.00"},      {"65080.845", "65080.84"}, {"1245.405", "1245.40"}, {"88.4956", "88.50"},
      {"21.2389", "21.24"},    {"999.995", "1000.00"},    {"12.34", "12.34"},
  };
  TNumberFormatSettings plain;
  plain.DecimalSeparator = u'.';
  plain.ThousandSeparator = QChar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const Money cents = Cents(M(c.amount));
    EXPECT_EQ(cents, M(c.cents));
    EXPECT_EQ(FormatFloat("#,##0.00", M(c.amount), plain), QString::fromLatin1(c.cents));
    EXPECT_EQ(FormatAmount("%0.2f", M(c.amount), plain), QString::fromLatin1(c.cents));
    // What is shown of the rounded amount is what is shown of the amount.
    EXPECT_EQ(FormatFloat("#,##0.00", cents, plain), FormatFloat("#,##0.00", M(c.amount), plain));
  }
  EXPECT_EQ(RoundHalfEven(M("2.5"), 0), M("2"));
  EXPECT_EQ(RoundHalfEven(M("3.5"), 0), M("4"));
  EXPECT_EQ(RoundHalfEven(M("1.2345"), 3), M("1.234"));
  EXPECT_EQ(RoundHalfEven(M("1.2345"), 4), M("1.2345"));
  EXPECT_THROW(RoundHalfEven(M("1"), 5), std::invalid_argument);
}

TEST(NumberFormat, PicturesAndFieldsWithEitherSeparators) {
  TNumberFormatSettings greek;
  greek.DecimalSeparator = u',';
  greek.ThousandSeparator = u'.';
  greek.CurrencyString = QStringLiteral("€");
  greek.CurrencyFormat = 3;
  TNumberFormatSettings english;
  english.DecimalSeparator = u'.';
  english.ThousandSeparator = u',';
  english.CurrencyString = QStringLiteral("€");
  english.CurrencyFormat = 0;
  TNumberFormatSettings plain = greek;
  plain.ThousandSeparator = QChar();

  struct Case {
    const char* format;
    const char* amount;
    const char* greek;
    const char* english;
  };
  const Case cases[] = {
      {"#,##0.00", "1234567.891", "1.234.567,89", "1,234,567.89"},
      {"#,##0.00", "-1234.5", "-1.234,50", "-1,234.50"},
      {"#,##0.00", "0", "0,00", "0.00"},
      {"#,##0.00", "0.005", "0,00", "0.00"},  // halves to the even cent
      {"#,##0.00", "-0.015", "-0,02", "-0.02"},
      {"#,##0.00", "-0.004", "0,00", "0.00"},  // no minus sign on a zero
      {"#,##0.00", "999.995", "1.000,00", "1,000.00"},
      {"#,##", "1234.5", "1.234", "1,234"},
      {"#,##", "0", "", ""},
      {"0.00", "1234.5", "1234,50", "1234.50"},
      {"0.##", "2.5", "2,5", "2.5"},
      {"0.##", "2", "2", "2"},
      {"%8.2f", "1234.5", " 1234,50", " 1234.50"},
      {"%8.2f", "123456789.135", "123456789,14", "123456789.14"},  // longer: written whole
      {"%-8.2f", "1.5", "1,50    ", "1.50    "},
      {"%0.2f", "-3.999", "-4,00", "-4.00"},
      {"%6.2f", "1.2345", "  1,23", "  1.23"},
      {"%f", "1", "1,00", "1.00"},
      {"%10.2m", "1234.5", "1.234,50 €", " €1,234.50"},
      {"%10.2m", "-5", "   -5,00 €", "    -€5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " of " << c.amount);
    const QString format = QString::fromLatin1(c.format);
    const bool picture = !format.startsWith(u'%');
    const auto fmt = [&](const TNumberFormatSettings& fs) {
      return picture ? FormatFloat(format, M(c.amount), fs) : FormatAmount(format, M(c.amount), fs);
    };
    EXPECT_EQ(fmt(greek), QString::fromUtf8(c.greek));
    EXPECT_EQ(fmt(english), QString::fromUtf8(c.english));
  }
  EXPECT_EQ(FormatFloat("#,##0.00", M("1234567"), plain), "1234567,00");
  EXPECT_EQ(FormatAmount("%10.2m", M("1234.5"), plain), " 1234,50 €");
  // Values that are not money: ratios and the masked division by zero.
  EXPECT_EQ(FormatFloat("#,##0.00", 12.5 * 100 / 3 - 100, greek), "316,67");
  EXPECT_EQ(FormatFloat("#,##0.00", std::numeric_limits<double>::infinity(), greek), "INF");
  EXPECT_EQ(FormatFloat("#,##0.00", std::nan(""), greek), "NAN");
  EXPECT_EQ(FormatAmount("%4.1f", 12.34, english), "12.3");
  EXPECT_THROW(FormatFloat("#,##0.00 €", M("1"), greek), std::invalid_argument);
  EXPECT_THROW(FormatAmount("%8.2d", M("1"), greek), std::invalid_argument);
}
