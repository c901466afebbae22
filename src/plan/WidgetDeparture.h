#pragma once
// The departure of plan/Departure.h with the check-out documents dialog as its confirming step:
// what the bookings list's departure and document entries (tags 8, 88, 0, 9, 99) call.

#include "plan/Departure.h"

class QWidget;

TDepartureOutcome DepartureWithDocuments(QWidget* owner, DbConnection& db, const QString& bookingNumber,
                                         const QDate& departure, int tag);
