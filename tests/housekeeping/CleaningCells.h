#pragma once
// Cells of the cleaning grid for the tables of cases, named by what they show: MarkCell(caClean)
// shows "Κ", Noted(DepartureCell) "*Αναχώρ".

#include "housekeeping/CleaningGrid.h"

inline constexpr TCleaningCell EmptyCell{}, ArrivalCell{.arrival = true}, DepartureCell{.departure = true};
constexpr TCleaningCell MarkCell(int code) { return {.mark = code}; }
constexpr TCleaningCell Noted(TCleaningCell cell) {
  cell.note = true;
  return cell;
}
