#include "common/MoneyInput.h"

#include "common/NumberFormat.h"

std::optional<Money> ParseMoneyInput(const QString& text, int decimals) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Money();
  // A price box has no thousands grouping, so either separator is the decimal one.
  TNumberFormatSettings fs = NumberFormatSettings;
  fs.DecimalSeparator = t.contains(u',') ? u',' : u'.';
  return ParseAmount(t, decimals, fs);
}

std::optional<Money> ParseMoneyInRange(const QString& text, int decimals, Money min, Money max) {
  const auto value = ParseMoneyInput(text, decimals);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}
