#pragma once
// The plan year as a picture in cells, for the spreadsheet export: one row per room (sorted by
// room type, the unallocated rows first), one column per night from the first arrival to the
// last night, each night of a stay a cell in the colour of its state, the name in its first
// night. A bar whose room is no longer among the rooms is reported, never drawn in another row.
//
// An .xls sheet has 256 columns, fewer than the nights of a year: the nights go on in sheets
// "ΚΡΑΤΗΣΕΙΣ 2", "ΚΡΑΤΗΣΕΙΣ 3", ..., each with the room column, so no night is lost.

#include "common/ExportFile.h"
#include "common/ParamsColors.h"
#include "plan/PlanData.h"

#include <QDate>
#include <QStringList>
#include <vector>

struct TPlanSheetRoom {
  int row = 0;  // 1, 2, ...
  QString room_number;
  QString short_name;
  TColor font = 0xFF0000;  // blue, then switching with each room type
};
struct TPlanSheetBar {
  int row = 0;
  int first = 0, last = 0;  // columns; last < first for a stay of no night
  TColor fill = 0;
  QString text;
};
struct TPlanSheet {
  QDate minDate, maxDate;  // the first and the last night shown
  int columns = 0;         // nights
  std::vector<TPlanSheetRoom> rooms;
  std::vector<TPlanSheetBar> bars;
  QStringList missingRooms;  // one line per bar whose room is gone
};

TPlanSheet BuildPlanSheet(const TPlanData& plan);
// Nights on one sheet (columns 1 to 255).
inline constexpr int PlanSheetNights = 255;
// Writes the workbook, replacing the file. False with the writer's message in *error.
bool WritePlanWorkbook(const TPlanSheet& sheet, const QString& path, QString* error);

inline const QString MsgPlanFileFailed = MsgExportFailed;
// The bars left out because their room is gone, for the user.
QString MissingRoomsMessage(const QStringList& lines);
// Fill colour of a bar in the workbook.
TColor PlanSheetFill(const TPlanBar& bar);
