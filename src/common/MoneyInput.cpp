#include "common/MoneyInput.h"

#include <QRegularExpression>

std::optional<Money> ParseMoneyInput(const QString& text, int decimals) {
  QString t = text.trimmed();
  if (t.isEmpty()) return Money();
  static const QRegularExpression shape(QStringLiteral("^-?(\\d+)([.,](\\d*))?$"));
  const auto match = shape.match(t);
  if (!match.hasMatch() || match.captured(3).size() > decimals) return std::nullopt;
  t.replace(u',', u'.');
  try {
    return Money::fromString(t);
  } catch (const std::exception&) {
    return std::nullopt;  // too many digits for the amount's range
  }
}

std::optional<Money> ParseMoneyInRange(const QString& text, int decimals, Money min, Money max) {
  const auto value = ParseMoneyInput(text, decimals);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}
