/*
 * Works out how much linen a delivery to the laundry should hold and keeps the laundry rows.
 * ReadLaundryDay gathers the bookings in house, yesterday's late check-outs and today's marks,
 * which TodayCells fetches and LaundryMarkOf sorts into lists of rooms. LaundryPersons turns those
 * lists into numbers of persons, and ProposedLinen turns the persons into counts per kind. The
 * remaining functions insert, find, delete and total the stored rows.
 */
#include "housekeeping/Laundry.h"

#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/SqlConstants.h"
#include "data/RecordIO.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <algorithm>

namespace {
// The schedule holds at most 200 rooms, the program's room limit.
constexpr int MaxRooms = 200;

// Both days belong to the period. The text must end with the sort column, because LaundryListSql
// appends DESC to it.
constexpr const char* LaundryOfPeriod =
    "SELECT * FROM laundry WHERE (( trans_date >= :from_date ) AND ( trans_date <= :to_date )) ORDER BY trans_date";
}  // namespace

QString DefaultLinenName(int kind) {
  // Kinds count from 1 and the array from 0, so kind 3 reads names[2]; the range check keeps every
  // other kind from reading outside the array.
  static const char* const names[] = {"Προσόψια", "Μπουρνούζια", "Μαξιλαροθήκες", "Σενδόνια", "Σενδόνια διπλά"};
  return kind >= 1 && kind <= 5 ? QString::fromUtf8(names[kind - 1]) : QString();
}

TLaundryMark LaundryMarkOf(const TCleaningCell& cell) {
  int code = cell.mark;
  // The proposal has always left a refusal that carries a note out.
  if (const int refused = CleaningRefusedService(code); refused != NoCleaningMark) {
    // This return comes before the switch, so a refusal with a note asks nothing even when the
    // cell shows a departure.
    if (cell.note) return TLaundryMark::None;
    code = refused;
  }
  switch (code) {
    case caTowels: return TLaundryMark::Towels;
    case caSheets: return TLaundryMark::Sheets;
    case caTowelsAndSheets: return TLaundryMark::FullChange;
    // The departure is looked at only when no service mark matched: a departure cell marked for
    // towels gives Towels, not a full change.
    default: return cell.ShowsDeparture() ? TLaundryMark::FullChange : TLaundryMark::None;
  }
}

TLaundryPersons LaundryPersons(const TLaundryDay& day) {
  // The pointer points into day.InHouse and is used only during this call. The first match wins,
  // so the order of InHouse decides which booking speaks for a room that has two.
  auto entryOf = [&day](const QString& room) -> const TLaundryInHouse* {
    for (const TLaundryInHouse& r : day.InHouse)
      if (!r.Room.isEmpty() && r.Room == room) return &r;
    return nullptr;
  };
  // A room that leaves today gives all its linen through its departure (a room checked out
  // today is no longer on the schedule at all), so whatever its cell of today shows adds nothing.
  auto sum = [&](const QStringList& rooms, bool marks) {
    int n = 0;
    for (const QString& room : rooms)
      if (const TLaundryInHouse* r = entryOf(room); r && !(marks && r->Departing)) n += r->Persons;
    return n;
  };
  // With room 101 of 2 persons marked for towels, and room 102 of 3 persons leaving today and
  // marked for a full change, TowelPersons is 2 and FullChangePersons is 3, not 6.
  TLaundryPersons p;
  p.TowelPersons = sum(day.ReportTowels, true);
  p.SheetPersons = sum(day.ReportSheets, true);
  p.FullChangePersons = sum(day.ReportChanges, true) + sum(day.LateCheckoutRooms, false);
  for (const TLaundryInHouse& r : day.InHouse)
    if (!r.Room.isEmpty() && r.Departing) p.FullChangePersons += r.Persons;
  return p;
}

QVector<TRoomCell> TodayCells(DbConnection& db, const QDate& today) {
  const TCleaningGrid grid = ReadCleaningGrid(db, csByRoom);
  // The schedule's days run from the earliest arrival to the latest departure of its rooms.
  const int d = grid.DayLine(today);
  // Day lines count from 1, so a line below 1 or above DayCount must not reach grid.At.
  if (grid.RoomCount() == 0 || d < 1 || d > grid.DayCount()) return {};
  QVector<TRoomCell> cells;
  for (int k = 1; k <= grid.RoomCount() && cells.size() < MaxRooms; ++k)
    cells << TRoomCell{grid.RoomStays[size_t(k - 1)].Room, grid.At(k, d)};
  return cells;
}

TLaundryDay ReadLaundryDay(DbConnection& db, const QDate& today) {
  TLaundryDay day;
  // A booking checked out today is read too, since its linen still has to go; its departure equals
  // the report date, so it is marked Departing below.
  DbQuery qryNumOfPax(
      db, QStringLiteral("SELECT room_number, break_date, break_room_number, break_done, arrival, "
                         "departure, pax, inf FROM bookings WHERE ( booking_status = " SQL_BS_CHECKED_IN " ) OR "
                         "( ( booking_status = " SQL_BS_CHECKED_OUT " ) AND ( departure = :report_date ) ) "
                         "ORDER BY LENGTH( room_number ), room_number"));
  qryNumOfPax.setDate(QStringLiteral("report_date"), today);
  qryNumOfPax.open();
  // Skipped arrivals take no place under the limit. Where one guest leaves a room and another
  // arrives today, only the leaving one is entered, so the room's lookup finds the persons who
  // used the linen.
  for (qryNumOfPax.first(); !qryNumOfPax.eof() && day.InHouse.size() < MaxRooms; qryNumOfPax.next()) {
    // A room arriving today has used no linen yet.
    if (qryNumOfPax.asDate(QStringLiteral("arrival")) == today) continue;
    TLaundryInHouse r;
    // The room after a finished move is stored, because LaundryPersons matches rooms by this text.
    r.Room = PresentRoom(qryNumOfPax.asText(QStringLiteral("room_number")),
                         qryNumOfPax.asText(QStringLiteral("break_room_number")),
                         qryNumOfPax.asBool(QStringLiteral("break_done")));
    // Infants count as full persons: pax 2 and inf 1 give 3.
    r.Persons = int(qryNumOfPax.asInt(QStringLiteral("pax")) + qryNumOfPax.asInt(QStringLiteral("inf")));
    r.Departing = qryNumOfPax.asDate(QStringLiteral("departure")) == today;
    day.InHouse << r;
  }

  // Yesterday by the calendar (never by integer arithmetic on a date): right at every month end.
  DbQuery qryLateCheckout(db, QStringLiteral("SELECT * FROM late_checkout WHERE departure = :report_date"));
  qryLateCheckout.setDate(QStringLiteral("report_date"), today.addDays(-1));
  qryLateCheckout.open();
  for (qryLateCheckout.first(); !qryLateCheckout.eof(); qryLateCheckout.next())
    day.LateCheckoutRooms << qryLateCheckout.asText(QStringLiteral("latecheckout_room"));

  for (const TRoomCell& c : TodayCells(db, today)) {
    switch (LaundryMarkOf(c.cell)) {
      case TLaundryMark::Towels: day.ReportTowels << c.room; break;
      case TLaundryMark::Sheets: day.ReportSheets << c.room; break;
      case TLaundryMark::FullChange: day.ReportChanges << c.room; break;
      case TLaundryMark::None: break;
    }
  }
  return day;
}

std::array<int, LinenKindCount> ProposedLinen(const TLaundryPersons& p) {
  std::array<int, LinenKindCount> counts{};
  // For 2 towel, 3 sheet and 4 full-change persons, kinds 1 and 2 get 6 each and kinds 3 and 4 get
  // 7 each.
  counts[0] = counts[1] = p.TowelPersons + p.FullChangePersons;
  counts[2] = counts[3] = p.SheetPersons + p.FullChangePersons;
  return counts;
}

void InsertLaundry(DbConnection& db, const TLaundry& laundry) {
  DbQuery qryLaundry(db);
  WriteLaundry(qryLaundry, laundry);
}

std::optional<int> LastLaundryId(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT laundry_id FROM laundry ORDER BY laundry_id DESC LIMIT 1"));
  q.open();
  // An empty table must be told apart here, before the field is read, so that the caller gets no
  // key instead of a made-up one.
  if (q.isEmpty()) return std::nullopt;
  return int(q.asInt(QStringLiteral("laundry_id")));
}

void DeleteLaundry(DbConnection& db, int laundryId) {
  DbQuery q(db, QStringLiteral("DELETE FROM laundry WHERE laundry_id = :laundry_id"));
  q.setInt(QStringLiteral("laundry_id"), laundryId);
  q.execute();
}

QString LaundryListSql() { return QString::fromUtf8(LaundryOfPeriod) + QStringLiteral(" DESC"); }

TLaundryTotals LaundryTotals(DbConnection& db, const QDate& from, const QDate& to) {
  TLaundryTotals t;
  DbQuery qryLaundry(db, QString::fromUtf8(LaundryOfPeriod));
  qryLaundry.setDate(QStringLiteral("from_date"), from);
  qryLaundry.setDate(QStringLiteral("to_date"), to);
  qryLaundry.open();
  for (qryLaundry.first(); !qryLaundry.eof(); qryLaundry.next()) {
    TLaundry l;
    ReadLaundry(qryLaundry, l);
    auto& sums = l.direction == ldDelivery ? t.Delivered : t.Received;
    // LinenFields holds pointers to members, so one index addresses the same kind in the row and
    // in the sums.
    for (int k = 0; k < LinenKindCount; ++k) sums[k] += l.*TLaundry::LinenFields[k];
  }
  // Negative when less came back than went out: 50 delivered and 45 received give -5. Linen sent
  // before the period but received within it raises the difference.
  for (int k = 0; k < LinenKindCount; ++k) t.Difference[k] = t.Received[k] - t.Delivered[k];
  return t;
}
