#pragma once
// The bookings workbook: the rows of the list, in its order, on one sheet "ΚΡΑΤΗΣΕΙΣ" of 19
// columns under a yellow bold header, and a totals row of SUM formulas one row below the last.

#include "platform/db/DbQuery.h"

#include <QString>

class TXlsWorkbook;

// The workbook of every row of an open list, each written straight from the fetched row with
// the room type and tour operator names the list joined to it (default font Calibri 11, one
// sheet); the list is left on its first row.
void FillBookingsWorkbook(TXlsWorkbook& book, DbQuery& list);

// "Εξαγωγή" > "Κρατήσεων": writes the workbook to the folder of the export setting (joined to
// "Κρατήσεις.xls" as it stands) or, with an empty setting, where the save dialog says; a file
// that cannot be written is reported and nothing is offered; otherwise the user may open it.
// Returns the file written (empty when cancelled or failed).
QString ExportBookings(DbQuery& list, const QString& bookingsFolder);
