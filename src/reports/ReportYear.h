#pragma once
// The reports of a year select their rows by dates bound as parameters (1 January to 31
// December), so the server can use the date indexes and no year is written into a statement.

#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QDate>

inline void BindYearDays(DbQuery& q, int year) {
  q.setDate(QStringLiteral("year_first"), QDate(year, 1, 1));
  q.setDate(QStringLiteral("year_last"), QDate(year, 12, 31));
}

// The year a report opens on: from November on the hotel plans next year's season.
inline int DefaultReportYear(const QDate& today) { return today.year() + (today.month() >= 11 ? 1 : 0); }

// The open season a report window shows under "Ανοιχτό από" and "Έως": its first counted night
// and its last counted night, the day before the latest departure counted, in the short date
// format. Every report window shows the season this way, so two reports of one season name the
// same days.
struct TOpenSeasonTexts {
  QString from, to;
};
inline TOpenSeasonTexts OpenSeasonTexts(const QDate& firstNight, const QDate& latestDeparture) {
  return {DateToStr(firstNight), DateToStr(latestDeparture.addDays(-1))};
}
