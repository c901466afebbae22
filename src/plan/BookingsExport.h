#pragma once
// The bookings workbook: the rows of the list, in its order, on one sheet "ΚΡΑΤΗΣΕΙΣ" of 19
// columns under a yellow bold header, and a totals row of SUM formulas one row below the last.

#include "common/BookingRecord.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>

class TXlsWorkbook;

// One row of the sheet: the booking with the names the list joined to it.
struct TExportRow {
  TBooking Booking;
  QString RoomTypeName;
  QString TourOperName;
};

// Every row of an open list; the list is left on its first row.
QList<TExportRow> BookingsExportRows(DbQuery& list);
// The workbook of the rows (default font Calibri 11, one sheet).
void FillBookingsWorkbook(TXlsWorkbook& book, const QList<TExportRow>& rows);

// "Εξαγωγή" > "Κρατήσεων": writes the workbook to the folder of the export setting (joined to
// "Κρατήσεις.xls" as it stands) or, with an empty setting, where the save dialog says; a file
// that cannot be written is reported and nothing is offered; otherwise the user may open it.
// Returns the file written (empty when cancelled or failed).
QString ExportBookings(DbQuery& list, const QString& bookingsFolder);
