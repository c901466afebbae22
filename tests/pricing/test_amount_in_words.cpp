// Amount in words: every digit position, zeros inside the number, cents, both decimal
// separators and the ends of the range.
#include "common/AmountInWords.h"

#include <gtest/gtest.h>

// Parses each amount from text and spells it in Greek twice, once with comma and once with point
// as the decimal separator. Both runs must give the same words, so the result may not depend on
// the separators. Zero, negative amounts and amounts above 9999 are expected to give an empty
// string.
TEST(AmountInWords, SpellsEveryPlaceWithEitherSeparator) {
  struct Case {
    // Written with a point whatever the settings under test, because the text goes through
    // Money::fromString and not through them.
    const char* amount;
    // Empty means the amount is not spelled at all; below one euro the words start at "Ευρώ" with
    // no number before it.
    const char* words;
  };
  // The upper limit applies to the amount before rounding: 9999.0001 would round to 9999.00, which
  // is spelled, yet it must give nothing. Rounding can also carry into the euros, as 12.995
  // becomes 13.00 and loses its cents part.
  const Case cases[] = {
      {"0", ""},
      {"0.01", "Ευρώ και Ένα Λεπτά"},
      {"0.40", "Ευρώ και Σαράντα Λεπτά"},
      {"0.99", "Ευρώ και Ενενήντα Ενιά Λεπτά"},
      {"1", "Ένα Ευρώ"},
      {"7.07", "Επτά Ευρώ και Επτά Λεπτά"},
      {"10", "Δέκα Ευρώ"},
      {"15.05", "Δέκα Πέντα Ευρώ και Πέντα Λεπτά"},
      {"28.30", "Είκοση Οχτώ Ευρώ και Τριάντα Λεπτά"},
      {"100", "Εκατό Ευρώ"},
      {"101", "Εκατό Ένα Ευρώ"},
      {"110.10", "Εκατό Δέκα Ευρώ και Δέκα Λεπτά"},
      {"600.00", "Εξακόσια Ευρώ"},
      {"769.81", "Εφτακόσια Εξήντα Ενιά Ευρώ και Ογδόντα Ένα Λεπτά"},
      {"1000", "Χίλια Ευρώ"},
      {"1001", "Χίλια Ένα Ευρώ"},
      {"1010", "Χίλια Δέκα Ευρώ"},
      {"1100", "Χίλια Εκατό Ευρώ"},
      {"1234.56", "Χίλια Διακόσια Τριάντα Τέσσερα Ευρώ και Πενήντα Έξι Λεπτά"},
      {"2000.00", "Δύο χιλιάδες Ευρώ"},
      {"3402.02", "Τρείς χιλιάδες Τετρακόσια Δύο Ευρώ και Δύο Λεπτά"},
      {"4080", "Τέσσερεις χιλιάδες Ογδόντα Ευρώ"},
      {"5300.90", "Πέντε χιλιάδες Τριακόσια Ευρώ και Ενενήντα Λεπτά"},
      {"6005", "Έξι χιλιάδες Πέντα Ευρώ"},
      {"7777.77", "Επτά χιλιάδες Εφτακόσια Εβδομήντα Επτά Ευρώ και Εβδομήντα Επτά Λεπτά"},
      {"8500.5", "Οχτώ χιλιάδες Πεντακόσια Ευρώ και Πενήντα Λεπτά"},
      {"9999.00", "Ενιά χιλιάδες Ενιακόσια Ενενήντα Ενιά Ευρώ"},
      {"9999.0001", ""},
      {"9999.01", ""},
      {"10000", ""},
      {"-5", ""},
      // more than two decimals: spelled from the text rounded to two, halves to the even cent
      {"12.345", "Δέκα Δύο Ευρώ και Τριάντα Τέσσερα Λεπτά"},
      {"12.355", "Δέκα Δύο Ευρώ και Τριάντα Έξι Λεπτά"},
      {"12.994", "Δέκα Δύο Ευρώ και Ενενήντα Ενιά Λεπτά"},
      {"12.995", "Δέκα Τρία Ευρώ"},
  };
  TNumberFormatSettings comma;
  comma.DecimalSeparator = u',';
  comma.ThousandSeparator = u'.';
  TNumberFormatSettings point;
  point.DecimalSeparator = u'.';
  point.ThousandSeparator = u',';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const Money amount = Money::fromString(QString::fromLatin1(c.amount));
    EXPECT_EQ(AmountInWords(amount, comma), QString::fromUtf8(c.words));
    EXPECT_EQ(AmountInWords(amount, point), QString::fromUtf8(c.words));
  }
}
