/*
 * Builds the room-by-day grid from the database and holds the rules that turn a cell into text and
 * a look. ReadCleaningGrid first collects the stays, which fix the span of days, then sorts the
 * stored rows into cells and lets GridCell merge each cell's rows with its stay. Rows that find no
 * place are counted or listed by key, and LoadCleaningGrid deletes the listed ones afterwards.
 * Lines count from 1 throughout while the vectors behind them count from 0, so each access
 * subtracts one.
 */
#include "housekeeping/CleaningGrid.h"

#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/Helpers.h"
#include "common/SqlConstants.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QHash>
#include <QPair>
#include <QSet>

QString CleaningActionMark(int code) {
  switch (code) {
    case caClean: return QStringLiteral("Κ");
    case caTowels: return QStringLiteral("Π");
    case caSheets: return QStringLiteral("Σ");
    case caTowelsAndSheets: return QStringLiteral("Π/Σ");
    case caRoomMove: return QStringLiteral("ΜΤΦ");
    case caCleanRefused: return QStringLiteral("#Κ");
    case caTowelsRefused: return QStringLiteral("#Π");
    case caSheetsRefused: return QStringLiteral("#Σ");
    case caTowelsAndSheetsRefused: return QStringLiteral("#Π/Σ");
    case caArrival: return QStringLiteral("ΑΦΞ");
    case caDeparture: return QStringLiteral("ΑΝΧ");
    default: return {};
  }
}

// Services and refusals must keep the same order in two unbroken code ranges: one fixed distance,
// caCleanRefused - caClean, leads from a service to its refusal, and CleaningRefusedService
// subtracts it again.
int CleaningRefusalOf(int serviceCode) {
  return serviceCode >= caClean && serviceCode <= caTowelsAndSheets ? serviceCode + (caCleanRefused - caClean)
                                                                    : NoCleaningMark;
}

int CleaningRefusedService(int refusalCode) {
  return refusalCode >= caCleanRefused && refusalCode <= caTowelsAndSheetsRefused
             ? refusalCode - (caCleanRefused - caClean)
             : NoCleaningMark;
}

bool TCleaningCell::ShowsDeparture() const { return ShowsDepartureText() || mark == caDeparture; }

QString CleaningCellText(const TCleaningCell& cell) {
  static const QString arrival = QStringLiteral("Αφιξη"), departure = QStringLiteral("Αναχώρ");
  // The order of the tests is the precedence: a stored mark hides the stay's text, and departure
  // comes before arrival, so a stay of a single day reads "Αναχώρ". A note adds its "*" even when
  // there is no other text, leaving a lone "*".
  QString text = cell.mark != NoCleaningMark ? CleaningActionMark(cell.mark)
                 : cell.departure            ? departure
                 : cell.arrival              ? arrival
                                             : QString();
  if (cell.note) text.prepend(u'*');
  return text;
}

TCleaningCellLook CleaningCellLook(const TCleaningCell& cell) {
  // Tested before the stay's texts, so an arrival or departure day with a note is painted as an
  // ordinary entry although its text still shows.
  if (cell.note) return TCleaningCellLook::Entry;
  if (cell.ShowsDepartureText()) return TCleaningCellLook::Departure;
  if (cell.ShowsArrivalText()) return TCleaningCellLook::Arrival;
  return TCleaningCellLook::Entry;
}

QString CleaningDayHeader(const QDate& day) {
  // Qt numbers the days from 1 for Monday, hence the - 1. The day must be valid, as an invalid
  // date has day of week 0.
  return DayNames[size_t(day.dayOfWeek() - 1)] + QStringLiteral("  ") + day.toString(QStringLiteral("dd/MM"));
}

QString CleaningRoomsOrder(int sortBy) {
  switch (sortBy) {
    case csByArrival: return QStringLiteral("bookings.arrival DESC, rooms.room_number");
    case csByDeparture: return QStringLiteral("bookings.departure, rooms.room_number");
    case csByRoom: return QString::fromLatin1(SqlRoomOrderRooms.view());
    default: return {};
  }
}

int TCleaningGrid::RoomLine(const QString& room) const {
  for (size_t k = 0; k < RoomStays.size(); ++k)
    if (RoomStays[k].Room == room) return int(k) + 1;
  return 0;
}

const TCleaningCell& TCleaningGrid::At(int roomLine, int dayLine) const {
  // Static because the function returns a reference, which has to outlive the call. A caller that
  // keeps a reference to a real cell sees later SetCell changes through it.
  static const TCleaningCell outside;
  if (roomLine < 1 || roomLine > RoomCount() || dayLine < 1 || dayLine > DayCount()) return outside;
  return cells[size_t(roomLine - 1)][size_t(dayLine - 1)];
}

void TCleaningGrid::SetCell(int roomLine, int dayLine, const TCleaningCell& cell) {
  if (roomLine < 1 || roomLine > RoomCount() || dayLine < 1 || dayLine > DayCount()) return;
  cells[size_t(roomLine - 1)][size_t(dayLine - 1)] = cell;
}

QVector<QStringList> TCleaningGrid::Shown(bool vertical) const {
  const int rooms = RoomCount(), days = DayCount();
  const int rows = 1 + (vertical ? days : rooms), columns = 1 + (vertical ? rooms : days);
  // One extra row and column hold the headers: 3 rooms over 5 days give 6 rows by 4 columns when
  // vertical, 4 by 6 otherwise.
  QVector<QStringList> grid(rows, QStringList(columns, QString()));
  for (int k = 1; k <= rooms; ++k) (vertical ? grid[0][k] : grid[k][0]) = RoomStays[size_t(k - 1)].Room;
  for (int d = 1; d <= days; ++d) (vertical ? grid[d][0] : grid[0][d]) = CleaningDayHeader(DayOf(d));
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c < columns; ++c) grid[r][c] = CleaningCellText(ShownAt(r, c, vertical));
  return grid;
}

TCleaningCell GridCell(const TGridStay& stay, const QDate& firstDay, const QDate& lastDay, const QDate& day,
                       const std::vector<TGridMarkRow>& rows) {
  if (!day.isValid() || day < firstDay || day > lastDay) return {};
  TCleaningCell cell;
  // Both flags can be set, for a stay that leaves on the day it arrives; the text and look rules
  // then settle which one shows.
  cell.arrival = day == stay.Arrival;
  cell.departure = day == stay.Departure;
  for (const TGridMarkRow& r : rows) {
    // Rows of other rooms or days are passed over, so the caller may hand in an unfiltered list.
    if (r.room != stay.Room || r.date != day) continue;
    // A code without a mark keeps what the cell shows.
    if (!CleaningActionMark(r.action).isEmpty()) cell.mark = r.action;
    if (!r.note.isEmpty()) cell.note = true;
  }
  return cell;
}

TCleaningGrid ReadCleaningGrid(DbConnection& db, int sortBy) {
  TCleaningGrid g;
  {
    DbQuery qryCheckin(db, QStringLiteral("SELECT room_number, break_room_number, break_done, pax, inf "
                                          "FROM bookings WHERE booking_status = " SQL_BS_CHECKED_IN " ORDER BY ") +
                               QString::fromLatin1(SqlRoomOrder));
    qryCheckin.open();
    for (; !qryCheckin.eof(); qryCheckin.next()) {
      TInHouseRoom r;
      r.Room = PresentRoom(qryCheckin.asText(QStringLiteral("room_number")),
                           qryCheckin.asText(QStringLiteral("break_room_number")),
                           qryCheckin.asBool(QStringLiteral("break_done")));
      r.Persons = int(qryCheckin.asInt(QStringLiteral("pax")) + qryCheckin.asInt(QStringLiteral("inf")));
      g.InHouse.push_back(r);
    }
  }

  // A room counts as occupied while its first guest's name is filled in.
  QStringList lines = {QStringLiteral("SELECT rooms.room_number, rooms.name_1, bookings.arrival, bookings.departure"),
                       QStringLiteral("FROM rooms"),
                       QStringLiteral("LEFT JOIN bookings ON rooms.booking_id = bookings.booking_id"),
                       QStringLiteral("WHERE rooms.name_1 <> ''")};
  const QString order = CleaningRoomsOrder(sortBy);
  if (!order.isEmpty()) lines << QStringLiteral("ORDER BY ") + order;
  DbQuery qryRooms(db);
  qryRooms.setSqlLines(lines);
  qryRooms.open();
  // The same rooms as SkippedRooms, as a set for the lookup below: it keeps their stored rows from
  // being listed as stray and so deleted by LoadCleaningGrid.
  QSet<QString> skipped;
  for (; !qryRooms.eof(); qryRooms.next()) {
    TRoomStay s{qryRooms.asText(QStringLiteral("room_number")), qryRooms.asDate(QStringLiteral("arrival")),
                qryRooms.asDate(QStringLiteral("departure"))};
    // Without its booking a room has no days: laid out from day zero it would span a century.
    if (IsDayZero(s.Arrival) || IsDayZero(s.Departure) || s.Departure < s.Arrival) {
      g.SkippedRooms << s.Room;
      skipped.insert(s.Room);
      continue;
    }
    // Widens the span to take in this stay. The first stay sets both ends, so these tests must run
    // before the push_back. Stays of 3 to 6 July and 5 to 9 July give 3 to 9 July, seven day
    // lines.
    if (g.RoomStays.empty() || s.Arrival < g.FirstDay) g.FirstDay = s.Arrival;
    if (g.RoomStays.empty() || s.Departure > g.LastDay) g.LastDay = s.Departure;
    g.RoomStays.push_back(s);
  }

  // Without a stay there is no span to place rows in. The stored rows are not read, StrayRows
  // stays empty, and LoadCleaningGrid then deletes nothing.
  if (g.RoomStays.empty()) return g;

  // The stored rows of each cell, in the order they were written.
  QHash<QPair<int, int>, std::vector<TGridMarkRow>> rowsOfCell;
  // The key order matters: GridCell lets the later of two marks on one day win.
  DbQuery qryCleanings(db, QStringLiteral("SELECT cleaning_id, room_number, cleaning_date, cleaning_action, "
                                          "cleaning_note FROM cleaning ORDER BY cleaning_id"));
  qryCleanings.open();
  for (; !qryCleanings.eof(); qryCleanings.next()) {
    const TGridMarkRow row{qryCleanings.asText(QStringLiteral("room_number")),
                           qryCleanings.asDate(QStringLiteral("cleaning_date")),
                           int(qryCleanings.asInt(QStringLiteral("cleaning_action"))),
                           qryCleanings.asText(QStringLiteral("cleaning_note"))};
    // Such a row shows nothing, so it is dropped before it could count as stray or as outside the
    // grid.
    if (row.action == caNoteOnly && row.note.isEmpty()) continue;
    const int k = g.RoomLine(row.room);
    if (k == 0) {
      if (!skipped.contains(row.room)) g.StrayRows << qryCleanings.asInt(QStringLiteral("cleaning_id"));
      continue;
    }
    const int d = g.DayLine(row.date);
    if (d < 1 || d > g.DayCount()) {
      ++g.RowsOutsideGrid;
      continue;
    }
    rowsOfCell[{k, d}].push_back(row);
  }

  static const std::vector<TGridMarkRow> noRows;
  // Must come before the loop: SetCell checks its lines against RoomCount and DayCount, not
  // against the size of cells.
  g.cells.assign(g.RoomStays.size(), std::vector<TCleaningCell>(size_t(g.DayCount())));
  for (int k = 1; k <= g.RoomCount(); ++k)
    for (int d = 1; d <= g.DayCount(); ++d) {
      // A lookup with constFind adds no entry for the many cells that have no row; those share
      // noRows.
      const auto rows = rowsOfCell.constFind({k, d});
      g.SetCell(k, d,
                GridCell(g.RoomStays[size_t(k - 1)], g.FirstDay, g.LastDay, g.DayOf(d),
                         rows == rowsOfCell.constEnd() ? noRows : *rows));
    }
  return g;
}

TCleaningGrid LoadCleaningGrid(DbConnection& db, int sortBy) {
  // The keys are gathered before anything is deleted, and the returned grid still lists them in
  // StrayRows.
  TCleaningGrid g = ReadCleaningGrid(db, sortBy);
  DbQuery del(db, QStringLiteral("DELETE FROM cleaning WHERE cleaning_id = :cleaning_id"));
  for (qint64 id : g.StrayRows) {
    del.setInt(QStringLiteral("cleaning_id"), id);
    del.execute();
  }
  return g;
}

QString SkippedRoomsMessage(const QStringList& rooms) {
  return QStringLiteral(
             "Τα δωμάτια %1 είναι κατειλημμένα χωρίς κράτηση που να διαβάζεται και δεν "
             "φαίνονται στον πίνακα καθαριότητας.")
      .arg(rooms.join(QStringLiteral(", ")));
}
