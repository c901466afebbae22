#pragma once
// Dates as the whole program shows and reads them: "dd/mm/yy" with "/" whatever the
// workstation's regional settings, and day zero (30/12/1899) for "no date".

#include "platform/core/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// 1899-12-30: the stored value of a date that has none.
QDate DayZero();
QDateTime DayZeroTime();
// True for day zero and for anything that is not a valid date (NULL, 0000-00-00).
bool IsDayZero(const QDate& d);
bool IsDayZero(const QDateTime& d);

// A date column's value as read from the database: NULL, a zero date and 1899-12-30 all read
// as day zero.
QDate DateFromVariant(const QVariant& v);
QDateTime DateTimeFromVariant(const QVariant& v);

// The short date format "dd/mm/yy" (05/03/24).
QString DateToStr(const QDate& d);
// Reads "d/m/yy", "dd/mm/yy" or "dd/mm/yyyy". A two-digit year falls in the hundred years that
// run from 80 years before the reference year to 19 years after it (in 2026: 1946 to 2045), so
// that both birthdays and bookings a few years ahead read right. Returns an invalid date for
// text that is not a date.
QDate StrToDate(const QString& text, int referenceYear = Today().year());
// The year that a two-digit year stands for, by the rule above.
int ExpandTwoDigitYear(int yy, int referenceYear);
