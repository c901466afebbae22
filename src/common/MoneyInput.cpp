#include "common/MoneyInput.h"

#include "common/NumberFormat.h"

std::optional<Money> ParseMoneyInput(const QString& text, int decimals) {
  QString t = text.trimmed();
  if (t.isEmpty()) return Money();
  // One sign, as people write it: the hyphen, the typographic minus of a pasted text, a plus.
  const bool negative = t.front() == u'-' || t.front() == QChar(0x2212);
  if (negative || t.front() == u'+') t.remove(0, 1);
  if (t.isEmpty() || !(t.front().isDigit() || t.front() == u'.' || t.front() == u',')) return std::nullopt;
  // A price box has no thousands grouping, so either separator is the decimal one.
  TNumberFormatSettings fs = NumberFormatSettings;
  fs.DecimalSeparator = t.contains(u',') ? u',' : u'.';
  const std::optional<Money> amount = ParseAmount(t, decimals, fs);
  if (!amount || !negative) return amount;
  return -*amount;
}

std::optional<Money> ParseMoneyInRange(const QString& text, int decimals, Money min, Money max) {
  const auto value = ParseMoneyInput(text, decimals);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}
