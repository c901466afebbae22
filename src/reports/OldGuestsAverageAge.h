#pragma once
// The birthdays of the former guests whose stay touches a date window, for the average age.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QList>

// birthday_1 .. birthday_5 of every stay with a day in [from, to]: its arrival or departure in
// the window or the stay around it. A guest staying twice counts twice; a "to" before "from"
// gives nothing.
QList<QDate> OldGuestBirthdaysBetween(DbConnection& db, const QDate& from, const QDate& to);
