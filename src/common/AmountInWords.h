#pragma once
// A document total spelled in Greek words with euros and cents, for the "amount in words" line
// of receipts, invoices and stay-tax receipts.

#include "platform/core/Money.h"
#include "common/NumberFormat.h"

#include <QString>
#include <array>

// Word tables by digit. Every word carries one trailing space so that words join without
// separators; index 0 of the units is empty (no word). Index 0 of the other three is never
// spelled. Inflection is not applied: each digit and place has one word.
extern const std::array<QString, 10> ThousandsWords;
extern const std::array<QString, 10> HundredsWords;
extern const std::array<QString, 10> TensWords;
extern const std::array<QString, 10> UnitsWords;

// The largest amount that has words.
inline constexpr Money MaxAmountInWords = Money::fromUnits(9999 * Money::Scale);

// "Χίλια Διακόσια Τριάντα Τέσσερα Ευρώ και Πενήντα Έξι Λεπτά" for 1234.56. Works on the
// amount's text with two decimals (so more decimals are rounded first) and gives the same words
// whichever decimal separator the settings use. Zero, negative amounts and amounts above
// 9 999.00 have no words: the result is the empty text.
QString AmountInWords(Money amount, const TNumberFormatSettings& fs = NumberFormatSettings);
