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

QString CleaningDayHeader(const QDate& day) {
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

QString TCleaningGrid::Cell(int roomLine, int dayLine) const {
  if (roomLine < 1 || roomLine > RoomCount() || dayLine < 1 || dayLine > DayCount()) return {};
  return cells[size_t(roomLine - 1)][dayLine - 1];
}

void TCleaningGrid::SetCell(int roomLine, int dayLine, const QString& text) {
  if (roomLine < 1 || roomLine > RoomCount() || dayLine < 1 || dayLine > DayCount()) return;
  cells[size_t(roomLine - 1)][dayLine - 1] = text;
}

QVector<QStringList> TCleaningGrid::Shown(bool vertical) const {
  const int rooms = RoomCount(), days = DayCount();
  const int rows = 1 + (vertical ? days : rooms), columns = 1 + (vertical ? rooms : days);
  QVector<QStringList> grid(rows, QStringList(columns, QString()));
  for (int k = 1; k <= rooms; ++k) (vertical ? grid[0][k] : grid[k][0]) = RoomStays[size_t(k - 1)].Room;
  for (int d = 1; d <= days; ++d) (vertical ? grid[d][0] : grid[0][d]) = CleaningDayHeader(DayOf(d));
  for (int k = 1; k <= rooms; ++k)
    for (int d = 1; d <= days; ++d) (vertical ? grid[d][k] : grid[k][d]) = Cell(k, d);
  return grid;
}

QString GridCellText(const TGridStay& stay, const QDate& firstDay, const QDate& lastDay, const QDate& day,
                     const std::vector<TGridMarkRow>& rows) {
  if (!day.isValid() || day < firstDay || day > lastDay) return {};
  QString text;
  if (day == stay.Arrival) text = CleaningArrivalText;
  if (day == stay.Departure) text = CleaningDepartureText;
  for (const TGridMarkRow& r : rows) {
    if (r.room != stay.Room || r.date != day) continue;
    if (r.action == caNoteOnly && r.note.isEmpty()) continue;
    // A code without a mark keeps the cell's text.
    if (const QString mark = CleaningActionMark(r.action); !mark.isEmpty()) text = mark;
    if (!r.note.isEmpty()) text.prepend(CleaningNoteMarker);
  }
  return text;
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
    if (g.RoomStays.empty() || s.Arrival < g.FirstDay) g.FirstDay = s.Arrival;
    if (g.RoomStays.empty() || s.Departure > g.LastDay) g.LastDay = s.Departure;
    g.RoomStays.push_back(s);
  }

  if (g.RoomStays.empty()) return g;

  // The stored rows of each cell, in the order they were written.
  QHash<QPair<int, int>, std::vector<TGridMarkRow>> rowsOfCell;
  DbQuery qryCleanings(db, QStringLiteral("SELECT cleaning_id, room_number, cleaning_date, cleaning_action, "
                                          "cleaning_note FROM cleaning ORDER BY cleaning_id"));
  qryCleanings.open();
  for (; !qryCleanings.eof(); qryCleanings.next()) {
    const TGridMarkRow row{qryCleanings.asText(QStringLiteral("room_number")),
                           qryCleanings.asDate(QStringLiteral("cleaning_date")),
                           int(qryCleanings.asInt(QStringLiteral("cleaning_action"))),
                           qryCleanings.asText(QStringLiteral("cleaning_note"))};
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
  g.cells.assign(g.RoomStays.size(), QStringList(g.DayCount(), QString()));
  for (int k = 1; k <= g.RoomCount(); ++k)
    for (int d = 1; d <= g.DayCount(); ++d) {
      const auto rows = rowsOfCell.constFind({k, d});
      g.SetCell(k, d,
                GridCellText(g.RoomStays[size_t(k - 1)], g.FirstDay, g.LastDay, g.DayOf(d),
                             rows == rowsOfCell.constEnd() ? noRows : *rows));
    }
  return g;
}

TCleaningGrid LoadCleaningGrid(DbConnection& db, int sortBy) {
  TCleaningGrid g = ReadCleaningGrid(db, sortBy);
  DbQuery del(db, QStringLiteral("DELETE FROM cleaning WHERE cleaning_id = :cleaning_id"));
  for (qint64 id : g.StrayRows) {
    del.setInt(QStringLiteral("cleaning_id"), id);
    del.execute();
  }
  return g;
}

QString SkippedRoomsMessage(const QStringList& rooms) {
  return QStringLiteral("Τα δωμάτια %1 είναι κατειλημμένα χωρίς κράτηση που να διαβάζεται και δεν "
                        "φαίνονται στον πίνακα καθαριότητας.")
      .arg(rooms.join(QStringLiteral(", ")));
}
