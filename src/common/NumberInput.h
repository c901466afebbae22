#pragma once
// Whole numbers typed by the user (days, persons, counts, years, next document numbers).

#include <QString>
#include <optional>

// The number of a typed text: an optional sign and digits, with `groupSeparator` read only
// where it separates thousands ("2.026", "-1.250.000"); blanks around it are ignored. Anything
// else -- a separator elsewhere ("1.5", "20.99"), a decimal part, a letter, an empty text, a
// number past what an int holds -- gives nothing.
std::optional<int> ParseWholeNumberInput(const QString& text, QChar groupSeparator);
