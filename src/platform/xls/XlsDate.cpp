/*
 * Converts between dates and Excel serials by counting days from DayZero(), shifted by one below
 * serial 60.
 */
#include "platform/xls/XlsDate.h"

#include "platform/core/Dates.h"

#include <cmath>

namespace {
constexpr int kLeapBugSerial = 60;         // 29/02/1900
constexpr double kLastSerial = 2958465.0;  // 31/12/9999
}  // namespace

int DateToXlsSerial(const QDate& date) {
  const qint64 days = DayZero().daysTo(date);
  // Before 01/03/1900 Excel's count lacks its own 29/02/1900.
  return int(days < kLeapBugSerial + 1 && days > 0 ? days - 1 : days);
}

QDate XlsSerialToDate(double serial) {
  // Must precede the int cast, undefined for NaN or huge values; 2958465.75 still passes.
  if (!std::isfinite(serial) || serial < 0 || serial >= kLastSerial + 1) return {};
  const int day = int(std::floor(serial));
  if (day == kLeapBugSerial) return {};
  // Serial 59 gives day 60, 28/02/1900; 61 stays 61, 01/03/1900.
  return DayZero().addDays(day < kLeapBugSerial && day > 0 ? day + 1 : day);
}
