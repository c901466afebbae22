#include "kit/WidgetMoneyEdit.h"

#include "common/MoneyInput.h"
#include "common/NumberFormat.h"

#include <QRegularExpressionValidator>

TMoneyEdit::TMoneyEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Only what an amount can be made of; whether it is one is decided by value().
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]{0,16}")), this));
  setValue(Money());
}

void TMoneyEdit::setRange(Money min, Money max) {
  min_ = min;
  max_ = max;
}

void TMoneyEdit::setDecimals(int decimals) {
  decimals_ = decimals;
  setValue(kept_);
}

void TMoneyEdit::setBlankZero(bool blank) {
  blankZero_ = blank;
  setValue(kept_);
}

void TMoneyEdit::setValue(Money value) {
  kept_ = value;
  shown_ = blankZero_ && value == Money()
               ? QString()
               : FormatAmount(QStringLiteral("%0.") + QString::number(decimals_) + u'f', value);
  setText(shown_);
}

std::optional<Money> TMoneyEdit::value() const {
  if (text() == shown_) return kept_;
  if (blankZero_ && text().trimmed().isEmpty()) return Money();
  return ParseMoneyInRange(text(), decimals_, min_, max_);
}
