#pragma once
// The main menu's own reports, shown in a plain message box: the bookings of a year per hotel
// and the stay tax taken in a year per hotel and way of payment.

#include "platform/db/DbConnection.h"

#include <QString>

// "Κρατήσεις ανά ξενοδοχείο": bookings arriving in the year, every status but cancelled.
QString BookingsPerHotelReport(DbConnection& db, int year);
// "Έσοδα περιβαλλοντικού τέλους": nights of the checked-in and checked-out bookings arriving in
// the year, times each hotel's stay tax, paid in cash and by card.
QString OvernightTaxIncomesReport(DbConnection& db, int year);
