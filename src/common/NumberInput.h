#pragma once
// Whole numbers typed by the user (days, persons, counts, years, next document numbers).

#include <QLocale>
#include <QString>
#include <optional>

// The number of a typed text: an optional sign ('-', '+' or the typographic minus U+2212) and
// digits, with `groupSeparator` read only where it separates thousands ("2.026", "-1.250.000")
// and never after a leading 0 ("0.500" is no number: a decimal written with the wrong point);
// blanks around it are ignored. Anything else -- a separator elsewhere ("1.5", "20.99"), a
// decimal part, a letter, an empty text, a number past what an int holds -- gives nothing.
std::optional<int> ParseWholeNumberInput(const QString& text, QChar groupSeparator);
// The locale's thousands separator as the reader takes it (Greek ".", English ",").
QChar WholeNumberGroupSeparator(const QLocale& locale);
// The same reading with the program's locale's separator: for a whole number typed into a
// prompt, which reads it as a number box does.
std::optional<int> ParseWholeNumberInput(const QString& text);
