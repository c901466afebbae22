#pragma once
// Ages of guests, shared by the lists of the guests in house and of the former guests and by the
// average-age statistics.

#include "platform/core/Clock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Whole days from each birthday (day zero left out) to today divided by 365, averaged and cut
// (not rounded) to one decimal; 0 when no birthday counts. With minAge, younger guests are left
// out.
double AverageAge(const QList<QDate>& birthdays, const QDate& today = Today(),
                  std::optional<int> minAge = std::nullopt);
// "Ο μέσος όρος ηλικιών είναι %4.1f χρόνια." with the workstation's decimal separator.
QString AverageAgeMessage(double average);
