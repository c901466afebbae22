/*
 * Matches stored seasons against a day by first moving both ends of each season into that day's
 * year.
 */
#include "common/Seasons.h"

#include <algorithm>

namespace {
QDate DayInYear(const QDate& d, int year, bool lastDay) {
  // 29 February in a common year would be an invalid QDate, which sorts before every real day, so
  // such a last day would empty the season.
  if (d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(year))
    return lastDay ? QDate(year, 2, 28) : QDate(year, 3, 1);
  return QDate(year, d.month(), d.day());
}
}  // namespace

TSeason SeasonInYear(const TSeason& season, int year) {
  if (IsDayZero(season.FromDate)) return season;
  return {DayInYear(season.FromDate, year, false), DayInYear(season.ToDate, year, true)};
}

int SeasonOfDay(const QDate& day, const TSeasonTable& seasons, int seasonCount) {
  // Keeps the index inside the table; a negative count searches nothing.
  const int count = std::clamp(seasonCount, 0, MaxSeasons);
  for (int s = 1; s <= count; ++s) {
    if (IsDayZero(seasons[s].FromDate)) continue;
    const TSeason moved = SeasonInYear(seasons[s], day.year());
    if (moved.FromDate <= day && day <= moved.ToDate) return s;
  }
  return 0;
}
