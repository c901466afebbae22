/*
 * Averages guests' ages in whole years and words the result for the user.
 */
#include "common/GuestAges.h"

#include "common/NumberFormat.h"
#include "platform/core/Dates.h"

double AverageAge(const QList<QDate>& birthdays, const QDate& today, std::optional<int> minAge) {
  qint64 sum = 0;
  int count = 0;
  for (const QDate& birthday : birthdays) {
    if (IsDayZero(birthday) || !birthday.isValid()) continue;
    // Leap days are ignored: 7300 days already count as 20, though twenty calendar years take
    // about 7305.
    const qint64 age = birthday.daysTo(today) / 365;
    if (minAge && age < *minAge) continue;
    sum += age;
    ++count;
  }
  // Without this, an empty list would divide by zero below.
  if (count == 0) return 0;
  // Tenths counted in whole numbers, so that the cut to one decimal is exact.
  return double(sum * 10 / count) / 10.0;
}

QString AverageAgeMessage(double average) {
  return QStringLiteral("Ο μέσος όρος ηλικιών είναι ") + FormatAmount(QStringLiteral("%4.1f"), average) +
         QStringLiteral(" χρόνια.");
}
