#pragma once
// The limits of a booking's typed values, checked by the logic before a booking is stored, so
// that a caller other than the window (whose boxes stop at the same limits) cannot store 1,000
// adults or a reduction of trillions either. The first value out of its range gives the message.

#include "platform/core/Money.h"

#include <QString>

class TRangeCheck {
public:
  TRangeCheck& whole(const QString& caption, qint64 value, qint64 low, qint64 high);
  // Limits in whole euro.
  TRangeCheck& money(const QString& caption, const Money& value, qint64 low, qint64 high);
  // Empty when every value checked was in range; else a Greek message naming the first value out.
  const QString& message() const { return message_; }

private:
  QString message_;
};
