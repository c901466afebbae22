/*
 * Remembers the first value out of range over a chain of checks. Each call returns the same
 * object, so calls can be strung together and the message read once at the end.
 */
#include "bookings/BookingRanges.h"

namespace {
// The arg() with four strings replaces in one pass, so a "%1" inside a caption is not taken for a
// marker.
QString OutOfRange(const QString& caption, const QString& value, const QString& low, const QString& high) {
  return QStringLiteral("«%1»: η τιμή %2 είναι εκτός ορίων (%3 έως %4). Η κράτηση δεν αποθηκεύτηκε.")
      .arg(caption, value, low, high);
}
}  // namespace

TRangeCheck& TRangeCheck::whole(const QString& caption, qint64 value, qint64 low, qint64 high) {
  // Both limits are allowed: with 1 to 999, 999 passes and 1000 fails.
  if (message_.isEmpty() && (value < low || value > high))
    message_ = OutOfRange(caption, QString::number(value), QString::number(low), QString::number(high));
  return *this;
}

TRangeCheck& TRangeCheck::money(const QString& caption, const Money& value, qint64 low, qint64 high) {
  if (message_.isEmpty() && (value < Money::fromInt(low) || value > Money::fromInt(high)))
    message_ = OutOfRange(caption, value.toString(), QString::number(low), QString::number(high));
  return *this;
}
