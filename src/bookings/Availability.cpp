/*
 * Counts the free rooms of each type for 28 days, turns the counts into coloured grid cells and
 * keeps the dates that the grid is moved by. CountAvailability starts every day at the type's
 * number of rooms, subtracts one for each night of each stay the query returns, then derives the
 * totals. AvailabilityCells only formats that result. TAvailabilityGrid holds three dates, which
 * FormShow sets and the navigation changes; Fill passes them on to CountAvailability, so FormShow
 * has to come first.
 */
#include "bookings/Availability.h"

#include "common/Helpers.h"
#include "common/SqlConstants.h"
#include "data/Caches.h"
#include "platform/db/DbQuery.h"

#include <QHash>

TAvailability CountAvailability(DbConnection& db, const QList<TRoomType>& types, const QDate& start,
                                const QDate& bookingTill, const QDate& baseDate) {
  TAvailability a;
  a.StartDate = start;
  for (int c = 0; c < AvailabilityDays; ++c) {
    const QDate day = start.addDays(c);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, the array from 0.
    a.DayNames[size_t(c)] = DayNames[size_t(day.dayOfWeek() - 1)];
    a.DayTexts[size_t(c)] = day.toString(QStringLiteral("dd/MM"));
    // Counted from 1 because column 0 of the grid holds the labels; AvailabilityCells compares it
    // with c + 1 as well.
    if (day == baseDate) a.TodayColumn = c + 1;
  }
  QHash<int, int> rowOfType;
  for (const TRoomType& t : types) {
    TAvailabilityRow row;
    row.RoomTypeId = t.room_type_id;
    row.Name = t.room_type_name;
    row.Rooms = t.num_of_rooms;
    row.Free.fill(t.num_of_rooms);
    // Stays are counted on the first row of a type; a repeated type's later row keeps its full
    // number.
    if (!rowOfType.contains(t.room_type_id)) rowOfType.insert(t.room_type_id, int(a.Types.size()));
    a.Types << row;
  }

  // Every stay that has a night among the 28 days, of every type at once. Each room's stays are
  // read through the room-and-dates index from the first day on: with the rooms named, a range of
  // the index for each room, which skips the room's earlier stays. Joined from the rooms the
  // server would read each room's every stay, all the years it has kept; by the arrival or
  // departure index alone every stay before or after the first day.
  const QDate end = start.addDays(AvailabilityDays);
  QStringList roomNumbers;
  {
    DbQuery rooms(db, QStringLiteral("SELECT room_number FROM rooms"));
    rooms.open();
    for (rooms.first(); !rooms.eof(); rooms.next()) roomNumbers << rooms.asText(QStringLiteral("room_number"));
  }
  DbQuery q(db);
  // The list is bound first, as setTextList returns the text that takes the place of %1 in the
  // statement.
  const QString inRooms = q.setTextList(QStringLiteral("room"), roomNumbers);
  q.setSql(QStringLiteral("SELECT bookings.arrival, bookings.departure, rooms.room_type_id FROM bookings "
                          "FORCE INDEX ( ix_bookings_room_stay ) STRAIGHT_JOIN rooms "
                          "ON bookings.room_number = rooms.room_number "
                          "WHERE ( bookings.room_number IN %1 ) AND ( bookings.booking_date <= :report_date ) AND "
                          "( bookings.booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_CHECKED_IN
                          ", " SQL_BS_CHECKED_OUT " ) ) AND "
                          "( bookings.departure > :start_date ) AND ( bookings.arrival < :end_date )")
               .arg(inRooms));
  q.setDate(QStringLiteral("report_date"), bookingTill);
  q.setDate(QStringLiteral("start_date"), start);
  q.setDate(QStringLiteral("end_date"), end);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    const auto row = rowOfType.constFind(int(q.asInt(QStringLiteral("room_type_id"))));
    // A stay in a room of a type that was not asked for is left out.
    if (row == rowOfType.constEnd()) continue;
    // Clips the stay to the days shown. With start on 1 June, a stay from 30 May to 3 June gives
    // from = max(-2, 0) = 0 and to = 2, so 1 and 2 June each lose a room and the departure day
    // does not.
    const qint64 from = std::max<qint64>(start.daysTo(q.asDate(QStringLiteral("arrival"))), 0);
    const qint64 to = std::min<qint64>(start.daysTo(q.asDate(QStringLiteral("departure"))), AvailabilityDays);
    TDayCounts& free = a.Types[*row].Free;
    for (qint64 c = from; c < to; ++c) --free[size_t(c)];
  }

  int rooms = 0;
  for (const TAvailabilityRow& row : a.Types) {
    rooms += row.Rooms;
    for (int c = 0; c < AvailabilityDays; ++c) a.FreeTotal[size_t(c)] += row.Free[size_t(c)];
  }
  // Overbooking counts in full: 5 rooms with 6 stays give -1 free and 6 occupied.
  for (int c = 0; c < AvailabilityDays; ++c) a.Occupied[size_t(c)] = rooms - a.FreeTotal[size_t(c)];
  return a;
}

QList<TRoomType> CachedRoomTypes() {
  QList<TRoomType> types;
  for (int i = 1; i <= RoomTypeCount; ++i) types << RoomTypes[i];
  return types;
}

QString AvailabilityCell(int n) { return QStringLiteral("%1").arg(n, 9); }

TGridCells AvailabilityCells(const TAvailability& a) {
  constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
  const QColor heading(240, 240, 240);
  TGridCells rows;
  TGridRow names{TGridCell{{}, {}, false, {}, heading}};
  TGridRow days{TGridCell{QStringLiteral("Τύποι Δωματίων"), Qt::AlignLeft | Qt::AlignVCenter, true, {}, heading}};
  for (int c = 0; c < AvailabilityDays; ++c) {
    const bool today = c + 1 == a.TodayColumn;
    const QColor color = today ? QColor(Qt::red) : QColor();
    names << TGridCell{a.DayNames[size_t(c)], Qt::AlignCenter, today, color, heading};
    days << TGridCell{a.DayTexts[size_t(c)], Qt::AlignCenter, today, color, heading};
  }
  rows << names << days;
  const auto countRow = [&](const QString& label, const TDayCounts& counts, bool bold, const QColor& color) {
    TGridRow row{TGridCell{label, Qt::AlignLeft | Qt::AlignVCenter, bold, {}, {}}};
    for (int n : counts) row << TGridCell{AvailabilityCell(n), Right, bold, color, {}};
    return row;
  };
  for (const TAvailabilityRow& t : a.Types) rows << countRow(t.Name, t.Free, false, {});
  rows << countRow(QStringLiteral("ΣΥΝΟΛΟ ΔΙΑΘΕΣΙΜΩΝ  ΔΩΜΑΤΙΩΝ"), a.FreeTotal, true, QColor(Qt::blue));
  rows << countRow(QStringLiteral("ΣΥΝΟΛΟ ΚΑΤΗΛΗΜΕΝΩΝ ΔΩΜΑΤΙΩΝ"), a.Occupied, true, QColor(Qt::red));
  return rows;
}

void TAvailabilityGrid::FormShow(const QDate& today) { base_ = start_ = bookingTill_ = today; }

void TAvailabilityGrid::setYear(int year) {
  const auto moved = [year](const QDate& d) {
    // Between valid years only 29 February can be missing: 29 February 2024 moved to 2025 becomes
    // the 28th, and stays the 28th when moved back to 2024.
    QDate r(year, d.month(), d.day());
    return r.isValid() ? r : QDate(year, d.month(), 28);
  };
  base_ = moved(base_);
  start_ = moved(start_);
  bookingTill_ = moved(bookingTill_);
}

void TAvailabilityGrid::move(int days) { start_ = start_.addDays(days); }

// Only the first day shown becomes today; the base date and the booking date take today's year but
// keep their month and day.
void TAvailabilityGrid::btTodayClick(const QDate& today) {
  setYear(today.year());
  start_ = today;
}

TAvailability TAvailabilityGrid::Fill(DbConnection& db, const QList<TRoomType>& types) const {
  return CountAvailability(db, types, start_, bookingTill_, base_);
}
