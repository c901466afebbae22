#pragma once
// Amounts typed by the user. The text is read exactly, digit by digit, never through a binary
// floating-point number: "85.50" and "85,50" are 85.5000 whatever the workstation's separator.

#include "platform/core/Money.h"

#include <QString>
#include <optional>

// The amount of a typed text: an optional sign ('-', '+' or the typographic minus U+2212), digits,
// and at most `decimals` digits after one '.' or ','; blanks around it are ignored and an empty
// text is 0. Anything else (a letter, a second sign, a blank inside, a thousands separator, a third
// decimal when two are allowed) gives nothing.
std::optional<Money> ParseMoneyInput(const QString& text, int decimals);

// The amount of a typed text when it also lies within min .. max; otherwise nothing.
std::optional<Money> ParseMoneyInRange(const QString& text, int decimals, Money min, Money max);
