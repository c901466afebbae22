#pragma once
// The day housekeeping report for the housekeeping grid's report menu: the lists of reportDay
// are built from the database, then shown in the modal report window, from which they can be
// printed. A database error leaves no window shown.

#include "platform/db/DbConnection.h"

#include <QDate>

class QWidget;

void OpenCleaningReport(QWidget* owner, DbConnection& db, const QDate& reportDay);
