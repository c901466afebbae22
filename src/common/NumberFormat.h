#pragma once
// Number texts for printouts and report fields, in the two notations the layouts are written in:
//
//   FormatFloat("#,##0.00", v)   picture patterns: '0' a digit that is always written, '#' a digit
//                                written only when significant, ',' anywhere in the whole part
//                                switches thousands grouping on, '.' the decimal point.
//   FormatAmount("%8.2f", v)     printf-like fields: "%[-][width][.decimals]f" fixed notation
//                                without grouping, "...m" the money notation (grouping and the
//                                currency symbol). Width right-aligns, '-' left-aligns, a longer
//                                text is written whole; decimals default to 2.
//
// Money is rounded to the digits shown by RoundHalfEven (halves to the even digit), from its
// exact decimal value, as amounts are computed and stored.
// The separators and the currency symbol are a setting of the workstation (NumberFormatSettings).

#include "platform/core/Money.h"

#include <QChar>
#include <QString>
#include <optional>

struct TNumberFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';  // a null QChar writes no grouping at all
  QString CurrencyString = QStringLiteral("€");
  // Where the symbol goes: 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €". A negative amount puts its minus
  // sign in front of the whole text ("-1.234,56 €").
  int CurrencyFormat = 3;
};

// The separators and currency of the system locale (what the workstation is set to).
TNumberFormatSettings WorkstationNumberFormats();

// The settings every format below uses unless it is handed others; starts as the workstation's.
extern TNumberFormatSettings NumberFormatSettings;

// Picture patterns ("#,##0.00", "#,##", "0.00"). Throws std::invalid_argument for a character
// the notation does not have.
QString FormatFloat(const QString& pattern, Money value, const TNumberFormatSettings& fs = NumberFormatSettings);
// The same for values that are not money (percentages, ratios). Not-a-number and infinities,
// which a division by zero gives, are written "NAN", "INF" and "-INF".
QString FormatFloat(const QString& pattern, double value, const TNumberFormatSettings& fs = NumberFormatSettings);

// "%8.2f", "%0.2f", "%-3.1f", "%10.2m". Throws std::invalid_argument for any other form.
QString FormatAmount(const QString& spec, Money value, const TNumberFormatSettings& fs = NumberFormatSettings);
QString FormatAmount(const QString& spec, double value, const TNumberFormatSettings& fs = NumberFormatSettings);

// An amount as the user typed it: an optional minus sign, digits, and optionally the decimal
// separator of fs followed by at most maxDecimals digits (a separator with none is allowed); blanks around it are ignored. Read
// exactly into Money, never through a double. nullopt for anything else: empty text, letters, a
// thousands separator, the other separator, more decimals than allowed, an amount beyond Money.
std::optional<Money> ParseAmount(const QString& text, int maxDecimals,
                                 const TNumberFormatSettings& fs = NumberFormatSettings);
