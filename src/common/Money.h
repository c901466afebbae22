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
  static constexpr Money fromUnits(int64_t units) { Money m; m.units_ = units; return m; }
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
