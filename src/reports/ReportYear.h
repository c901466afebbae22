#pragma once
// The reports of a year select it as every other statement selects a period (common/SqlPeriod.h):
// a range of the column, its bounds worked out by the server from the year bound as :report_year.

#include "common/SqlPeriod.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QDate>

inline void SetReportYear(DbQuery& q, int year) { q.setInt(QStringLiteral("report_year"), year); }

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
