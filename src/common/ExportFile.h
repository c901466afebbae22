#pragma once
// Where the spreadsheet exports (the bookings list, the plan, the cleaning schedule) write their
// workbook.

#include <QString>

// The file `baseName`.xls in the workstation's export folder when that setting is not empty,
// joined with a separator whether the setting ends in one or not ("." is the working folder,
// never a hidden ".name.xls"); with no folder set, the file the user picks in the save dialog,
// which proposes `proposedName` (baseName when empty; ".xls" added to a name typed without
// extension). Empty when the dialog is cancelled.
QString ExportFileName(const QString& folder, const QString& baseName, const QString& proposedName = {});
