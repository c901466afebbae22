/*
 * Serves a TCleaningGrid to a Qt view in either orientation. The grid is stored once, by room and
 * day; vertical_ only changes how rows and columns map to its lines, through RoomLineOf, DayLineOf
 * and IndexOf. SetGrid swaps in new data under a reset, while SetCellMark alters one cell and
 * announces just that one. Text and look come from the shared cell rules, and colours are looked
 * up on each request.
 */
#include "housekeeping/CleaningGridModel.h"

#include "common/ColorCodes.h"
#include "common/ParamsColors.h"

#include <QGuiApplication>
#include <QPalette>

TCleaningGridModel::TCleaningGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TCleaningGridModel::SetGrid(TCleaningGrid grid, bool vertical, const QDate& today) {
  // Grid, orientation and date change together between the two reset calls, as a view must not ask
  // for sizes or cells halfway through.
  beginResetModel();
  grid_ = std::move(grid);
  vertical_ = vertical;
  today_ = today;
  endResetModel();
}

int TCleaningGridModel::rowCount(const QModelIndex& parent) const {
  // A table has no children, so a valid parent has no rows.
  if (parent.isValid()) return 0;
  return vertical_ ? grid_.DayCount() : grid_.RoomCount();
}

int TCleaningGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return vertical_ ? grid_.RoomCount() : grid_.DayCount();
}

int TCleaningGridModel::RoomLineOf(const QModelIndex& index) const {
  if (!index.isValid()) return 0;
  return (vertical_ ? index.column() : index.row()) + 1;
}

int TCleaningGridModel::DayLineOf(const QModelIndex& index) const {
  if (!index.isValid()) return 0;
  return (vertical_ ? index.row() : index.column()) + 1;
}

QModelIndex TCleaningGridModel::IndexOf(int roomLine, int dayLine) const {
  return vertical_ ? index(dayLine - 1, roomLine - 1) : index(roomLine - 1, dayLine - 1);
}

void TCleaningGridModel::SetCellMark(const QModelIndex& index, int code) {
  if (!index.isValid()) return;
  // Works on a copy that keeps the stay's flags, so clearing the mark on an arrival day brings
  // "Αφιξη" back. Only the model's grid changes, not the database.
  TCleaningCell cell = grid_.At(RoomLineOf(index), DayLineOf(index));
  cell.mark = CleaningActionMark(code).isEmpty() ? NoCleaningMark : code;
  cell.note = false;
  grid_.SetCell(RoomLineOf(index), DayLineOf(index), cell);
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole});
}

namespace {
QColor Paint(TColor code) { return ColorFromCode(code, QGuiApplication::palette()); }
}  // namespace

QVariant TCleaningGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TCleaningCell& cell = grid_.At(RoomLineOf(index), DayLineOf(index));
  const TCleaningCellLook look = CleaningCellLook(cell);
  const bool arrival = look == TCleaningCellLook::Arrival, departure = look == TCleaningCellLook::Departure;
  switch (role) {
    case Qt::DisplayRole: return CleaningCellText(cell);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
      if (arrival || departure) return Paint(ArrDepartBackgr);
      return {};
    case Qt::ForegroundRole: {
      if (arrival) return Paint(CleanArrivalColor);
      if (departure) return Paint(CleanDepartureColor);
      const QDate day = grid_.DayOf(DayLineOf(index));
      // Compares with the date given to SetGrid, not the clock, so the colours move on to a new
      // day only with the next SetGrid.
      return Paint(day == today_ ? CleanTodayColor : day > today_ ? CleanFutureActions : CleanOldActions);
    }
    case Qt::FontRole: {
      QFont f = font_;
      f.setBold(arrival || departure);
      return f;
    }
    default: return {};
  }
}

QVariant TCleaningGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The days run along the top when the rooms are rows, down the side when they are columns.
  const bool days = (orientation == Qt::Horizontal) != vertical_;
  // Also guards the direct indexing of RoomStays below, which has no check of its own.
  if (section < 0 || section >= (days ? grid_.DayCount() : grid_.RoomCount())) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (days) return CleaningDayHeader(grid_.DayOf(section + 1));
      return grid_.RoomStays[size_t(section)].Room;
    case Qt::TextAlignmentRole:
      // The side column is right-aligned, the rest centred.
      return int(orientation == Qt::Vertical ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::BackgroundRole: return Paint(days ? CleanDatesBackgr : CleanRoomsBackgr);
    case Qt::ForegroundRole:
      if (days) return Paint(grid_.DayOf(section + 1) == today_ ? CleanTodayColor : CleanDatesColor);
      return Paint(CleanRoomsColor);
    case Qt::FontRole: {
      QFont f = font_;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}
