#pragma once
// Money: a fixed-point amount with four decimal places, an int64 count of 1/10000 units.
// Every sum, difference and product is checked: an overflow raises MoneyOverflow instead of
// wrapping, so a wrong amount can never be stored silently.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>
#include <stdexcept>

class MoneyOverflow : public std::overflow_error {
public:
  MoneyOverflow() : std::overflow_error("Υπερχείλιση ποσού") {}
};

class Money {
public:
  static constexpr int64_t Scale = 10000;

  constexpr Money() = default;
  static constexpr Money fromUnits(int64_t units) {
    Money m;
    m.units_ = units;
    return m;
  }
  static Money fromInt(int64_t whole);
  // Exact decimal text as the server sends DECIMAL values ("-12.3400"); digits past the fourth
  // decimal are rounded half away from zero. Throws std::invalid_argument on anything else.
  static Money fromString(const QString& text);
  // Text, number or NULL as read from a query; NULL and empty text read as zero.
  static Money fromVariant(const QVariant& v);
  // Only for values that were never money (a spin box, a chart): rounds to the nearest unit.
  static Money fromDouble(double d);

  constexpr int64_t units() const { return units_; }
  // The canonical text with all four decimals and '.' ("1234.5000"), as SQL takes it.
  QString toString() const;
  double toDouble() const { return double(units_) / Scale; }
  constexpr bool isZero() const { return units_ == 0; }

  Money operator-() const;
  Money operator+(Money o) const;
  Money operator-(Money o) const;
  Money operator*(int64_t n) const;
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  Money& operator*=(int64_t n) { return *this = *this * n; }

  constexpr auto operator<=>(const Money&) const = default;

private:
  int64_t units_ = 0;
};

Q_DECLARE_METATYPE(Money)

// ---------------------------------------------------------------------------------------------
// The one rounding of amounts to fewer decimals: to the nearest, halves to the even neighbour.
// What is computed, stored, shown, printed and exported goes through it, so 382.905 is 382.90
// wherever it appears (the owner's RoundMoney below is the pricing engine's own setting).
// ---------------------------------------------------------------------------------------------

// amount to decimals (0..4) places.
Money RoundHalfEven(Money amount, int decimals);
// amount to whole cents: every amount of a document, and every amount shown with two decimals.
inline Money Cents(Money amount) { return RoundHalfEven(amount, 2); }

// ---------------------------------------------------------------------------------------------
// Rounding by the owner's parameters and the split of a price by a discount.
// ---------------------------------------------------------------------------------------------

// Direction of RoundMoney; the value is the stored parameter RoundMode.
enum TRoundMode : int {
  rnHalfUp = 0,  // "5/4": halves go towards plus infinity (2.5 -> 3, -2.5 -> -2)
  rnDown = 1,    // "Κάτω": towards zero
  rnUp = 2,      // "Επάνω": towards plus infinity (ceiling)
};

inline constexpr int MinDecimalDigits = 0;
inline constexpr int MaxDecimalDigits = 3;

// A RoundMode or DecimalDigits outside its range: there is no rounding for it.
class RoundingSettingsError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// amount rounded to decimalDigits (0..3) places in the direction of roundMode (TRoundMode).
// Throws RoundingSettingsError for values outside those ranges, MoneyOverflow when
// amount x 10^decimalDigits leaves the 64-bit range.
Money RoundMoney(Money amount, int decimalDigits, int roundMode);

// What a discount value takes from an amount. A positive value is a percentage, a negative one
// a fixed amount, zero no discount:
//   zero:      part = 0,                 rest = amount
//   negative:  part = discount,          rest = amount + discount
//   positive:  part = PercentPart(...),  rest = amount - part
// rest may be the same variable as amount.
void SplitPercent(Money amount, Money discount, Money& rest, Money& part);

// amount x percent / 100. The exact product amount x percent is cut towards zero at four
// decimals; the division by 100 is then done in binary floating point and rounded to the nearest
// ten-thousandth with halves to even. Prices already stored by earlier versions of the program
// were split this way, so the same stay must give the same parts to the last ten-thousandth
// (19.99 at 12.5 % takes 2.4987, not 2.4988).
Money PercentPart(Money amount, Money percent);
