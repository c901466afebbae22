#pragma once
// Today's and tomorrow's birthdays of the guests in house, as the lines of the birthdays window.

#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QStringList>

// Walks every room's five guests. A guest whose birthday (day and month) is today or tomorrow
// gives the line "%-8s  %3d  %-40s" of room number, age (the year of tomorrow minus the year of
// birth) and name. Returns the window's lines: the section "ΣΗΜΕΡΙΝΑ ΓΕΝΕΘΛΙΑ" and/or
// "ΑΥΡΙΑΝΑ ΓΕΝΕΘΛΙΑ", each under its heading and dash line; empty when nobody has a birthday.
QStringList BirthdayLines(DbConnection& db, const QDate& today = Today());
