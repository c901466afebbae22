/*
 * Reads a typed whole number into an int: the sign comes off first, the rest is split at the
 * thousands separator, and each group must have the right size before its digits are added to the
 * value.
 */
#include "common/NumberInput.h"

#include <limits>

std::optional<int> ParseWholeNumberInput(const QString& text, QChar groupSeparator) {
  QString t = text.trimmed();
  const bool negative = t.startsWith(u'-') || t.startsWith(QChar(0x2212));
  if (negative || t.startsWith(u'+')) t.remove(0, 1);
  const QStringList groups = t.split(groupSeparator);
  qint64 value = 0;
  for (qsizetype g = 0; g < groups.size(); ++g) {
    const QString& digits = groups[g];
    // The first group holds one to three digits where others follow it, the first of them no 0,
    // and each group after it three.
    const bool sized = groups.size() == 1 ? !digits.isEmpty()
                       : g == 0           ? digits.size() >= 1 && digits.size() <= 3 && digits.front() != u'0'
                                          : digits.size() == 3;
    if (!sized) return std::nullopt;
    for (const QChar c : digits) {
      if (c < u'0' || c > u'9') return std::nullopt;
      value = value * 10 + (c.unicode() - u'0');
      // Checked after every digit so that a long text cannot overflow the qint64. One past the int
      // maximum is let through for -2147483648; the range test below refuses it without a minus.
      if (value > qint64(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return int(value);
}

QChar WholeNumberGroupSeparator(const QLocale& locale) {
  const QString group = locale.groupSeparator();
  // A locale whose separator is not exactly one character is read with '.'.
  return group.size() == 1 ? group.front() : QChar(u'.');
}

std::optional<int> ParseWholeNumberInput(const QString& text) {
  return ParseWholeNumberInput(text, WholeNumberGroupSeparator(QLocale()));
}
