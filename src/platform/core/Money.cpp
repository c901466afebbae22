/*
 * Does the arithmetic of amounts on whole ten-thousandths, so that decimal values stay exact.
 * Text, numbers and query values are all brought to that unit on entry, and sums and products pass
 * through two checked helpers that throw instead of wrapping. The rounding functions scale, cut
 * and scale back in the same unit; only the percentage split and the reading of doubles go through
 * floating point.
 */
#include "platform/core/Money.h"
#include "platform/core/Rounding.h"

#include <cmath>
#include <limits>
#include <string>

namespace {
int64_t checkedAdd(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw MoneyOverflow();
  return r;
}
int64_t checkedMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw MoneyOverflow();
  return r;
}
}  // namespace

Money Money::fromInt(int64_t whole) { return fromUnits(checkedMul(whole, Scale)); }

Money Money::fromString(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Money();
  int i = 0;
  bool negative = false;
  if (t[0] == u'-' || t[0] == u'+') {
    negative = t[0] == u'-';
    i = 1;
  }
  int64_t whole = 0;
  int digits = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++digits) whole = checkedAdd(checkedMul(whole, 10), t[i].digitValue());
  int64_t frac = 0;
  int fracDigits = 0;
  bool roundUp = false;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
      if (fracDigits < 4) {
        frac = frac * 10 + t[i].digitValue();
        ++fracDigits;
      } else if (fracDigits == 4) {
        // The fifth decimal alone settles the rounding; later digits are checked as digits but
        // change nothing.
        roundUp = t[i].digitValue() >= 5;
        ++fracDigits;
      }
    }
  }
  // Something must have been read and nothing may be left over: "5." and ".5" pass, while "-",
  // "1,5" and "1e3" throw.
  if (i != t.size() || digits == 0) throw std::invalid_argument("Μη έγκυρο ποσό: " + t.toStdString());
  // Pads to four places: "12.3" has frac 3, which becomes 3000.
  for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
  // The sign is applied last, so halves move away from zero: "-12.34565" gives 123457 and then
  // -123457. A carry needs no special case, as 0.99999 gives 9999 + 1, which is 1.0000.
  int64_t units = checkedAdd(checkedMul(whole, Scale), frac + (roundUp ? 1 : 0));
  return fromUnits(negative ? -units : units);
}

Money Money::fromVariant(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return Money();
  // Requires the exact type, so a value that could merely be converted to Money goes on to the
  // switch.
  if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(v.toDouble());
    default: return fromString(v.toString());
  }
}

Money Money::fromDouble(double d) {
  const double scaled = std::round(d * Scale);
  // The bound lies just under the int64 limit, because casting a double outside the range is
  // undefined. NaN and infinity fail the first test.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) throw MoneyOverflow();
  return fromUnits(static_cast<int64_t>(scaled));
}

QString Money::toString() const {
  // The sign is kept apart from the digits, since -5000 units have a whole part of 0 that could
  // not carry the minus.
  const bool negative = units_ < 0;
  // Work in unsigned so that the smallest int64 has a magnitude too.
  const uint64_t mag = negative ? uint64_t(0) - uint64_t(units_) : uint64_t(units_);
  const uint64_t whole = mag / Scale;
  const uint64_t frac = mag % Scale;
  return QStringLiteral("%1%2.%3")
      .arg(negative ? QStringLiteral("-") : QString())
      .arg(whole)
      .arg(frac, 4, 10, QChar(u'0'));
}

Money Money::operator-() const {
  // The smallest int64 has no positive counterpart.
  if (units_ == std::numeric_limits<int64_t>::min()) throw MoneyOverflow();
  return fromUnits(-units_);
}
Money Money::operator+(Money o) const { return fromUnits(checkedAdd(units_, o.units_)); }
Money Money::operator-(Money o) const { return *this + (-o); }
// n is a plain count, not an amount in units, so the product needs no scaling back.
Money Money::operator*(int64_t n) const { return fromUnits(checkedMul(units_, n)); }

// ---------------------------------------------------------------------------------------------

Money RoundHalfEven(Money amount, int decimals) {
  static constexpr int64_t Steps[] = {10000, 1000, 100, 10, 1};
  if (decimals < 0 || decimals > 4) throw std::invalid_argument("decimals of an amount: 0 to 4");
  const int64_t step = Steps[decimals];
  // 382.905 at two decimals is 3829050 units with step 100; the quotient 38290.5 goes to the even
  // 38290, giving 382.90.
  return Money::fromUnits(checkedMul(DivideHalfEven(amount.units(), step), step));
}

Money RoundMoney(Money amount, int decimalDigits, int roundMode) {
  static constexpr int64_t Factors[] = {1, 10, 100, 1000};
  if (decimalDigits < MinDecimalDigits || decimalDigits > MaxDecimalDigits)
    throw RoundingSettingsError("Μη έγκυρος αριθμός δεκαδικών ψηφίων στρογγυλοποίησης: " +
                                std::to_string(decimalDigits));
  if (roundMode < rnHalfUp || roundMode > rnUp)
    throw RoundingSettingsError("Μη έγκυρος τρόπος στρογγυλοποίησης: " + std::to_string(roundMode));
  const int64_t f = Factors[decimalDigits];
  // s counts ten-thousandths of amount x f; k becomes amount x f as a whole number.
  const int64_t s = checkedMul(amount.units(), f);
  // For 2.345 at two digits s is 2345000, so q is 234 and r 5000. Half-up makes k 235, or 2.35;
  // for -2.345 r is exactly -5000, and k stays -234.
  const int64_t q = s / Money::Scale;  // cut towards zero
  const int64_t r = s % Money::Scale;  // has the sign of s
  int64_t k = q;
  switch (roundMode) {
    case rnHalfUp:
      if (r >= Money::Scale / 2) k = q + 1;  // +half goes up, -half stays
      else if (r < -Money::Scale / 2) k = q - 1;
      break;
    case rnDown: break;
    case rnUp:
      // The ceiling, exact over the whole 64-bit range.
      if (r > 0) k = q + 1;
      // A negative amount needs no step here: the cut towards zero is already its ceiling.
      break;
  }
  // Scale / f is exact for each factor allowed, so k returns to units without another rounding.
  return Money::fromUnits(checkedMul(k, Money::Scale / f));
}

Money PercentPart(Money amount, Money percent) {
  // The product in ten-thousandths squared, brought back to ten-thousandths cut towards zero.
  const int64_t x = checkedMul(amount.units(), percent.units()) / Money::Scale;
  // The division by 100 stays in binary floating point on purpose (see the header).
  const double scaled = double(x) / 10000.0 / 100.0 * 10000.0;
  // Keep the steps above as they are. For 19.99 at 12.5, x is 2498750; dividing it by 100 directly
  // would give exactly 24987.5, which rounds to 24988 instead of the 24987 that stored prices rely
  // on.
  const double part = std::nearbyint(scaled);  // default rounding: halves to even
  return Money::fromUnits(static_cast<int64_t>(part));
}

// Amount and discount arrive by value, so writing rest cannot disturb them. The sign of part
// depends on the kind of discount: on 100, a discount of 10 gives part 10 and rest 90, while -10
// gives part -10 and the same rest.
void SplitPercent(Money amount, Money discount, Money& rest, Money& part) {
  if (discount.isZero()) {
    part = Money();
    rest = amount;
  } else if (discount < Money()) {
    part = discount;
    rest = amount + discount;
  } else {
    part = PercentPart(amount, discount);
    rest = amount - part;
  }
}
