/*
 * Turns a year's bookings, late check-outs and rooms into the bars and rows of the plan.
 * PlanQueries sets up three queries, they are opened by LoadPlan or elsewhere, and PlanOf reads
 * them by their position in the list. A bar and its row are tied together by the text of the room
 * number alone, so the labels made for unallocated bookings must be the same on both sides.
 * CheckOverlap works later on the finished plan and needs no database.
 */
#include "plan/PlanData.h"

#include "common/ParamsHotel.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "data/Parameters.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <algorithm>
#include <map>

namespace {

// Every stay of the year that is allocated, unallocated, in house, departed or unconfirmed, in
// room order then arrival; a booking without a room (or whose room is gone) comes first.
const QString SqlPlanBookings =
    QStringLiteral(
        "SELECT bookings.booking_id, bookings.booking_status, bookings.break_status, bookings.booking_locked, "
        "bookings.break_date, bookings.break_done, bookings.break_room_number, bookings.booked_room_type_rank, "
        "bookings.room_number, bookings.arrival, bookings.departure, bookings.lead_name, bookings.name_1, "
        "bookings.pax, bookings.inf, bookings.bit_requests, touroper.display_name, bookings.touroper_id, "
        "touroper.plan_color, room_types.`rank` AS room_rank "
        "FROM bookings ") +
    SqlByDatesIndexes +
    QStringLiteral(
        " LEFT JOIN rooms ON bookings.room_number = rooms.room_number "
        "LEFT JOIN touroper ON bookings.touroper_id = touroper.touroper_id "
        "LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id "
        "WHERE ( ( bookings.arrival BETWEEN :first AND :last ) OR ( bookings.departure BETWEEN :first AND :last ) ) "
        "AND ( bookings.booking_status BETWEEN " SQL_BS_ALLOCATED " AND " SQL_BS_CHECKED_OUT
        " OR bookings.booking_status = " SQL_BS_UNCONFIRMED
        " ) "
        "ORDER BY ") +
    SqlRoomOrderRooms + QStringLiteral(", bookings.arrival");

// Ends in an open ORDER BY: PlanQueries must append the order before the text is valid SQL.
const char* const SqlPlanRooms =
    "SELECT rooms.room_type_id, rooms.room_number, rooms.floor, rooms.room_view_1, rooms.room_view_2, "
    "rooms.single_beds, rooms.double_beds, rooms.available, room_types.short_name AS room_type_short_name, "
    "room_types.color_font, room_types.color_background "
    "FROM rooms LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id ORDER BY ";

QDate WholeDay(const QVariant& v) { return DateFromVariant(v); }

}  // namespace

// The number is padded to at least four digits: 7 gives "U-0007", while 12345 stays whole as
// "U-12345".
QString UnallocatedRowLabel(int n) { return QStringLiteral("U-%1").arg(n, 4, 10, QLatin1Char('0')); }

// Nothing is read here. The order of the returned list (bookings, late check-outs, rooms) is a
// contract with PlanOf, which takes them as read[0], read[1] and read[2].
QList<DbQuery> PlanQueries(DbConnection& db, int year, bool roomsByNumber) {
  DbQuery bookings(db, SqlPlanBookings);
  bookings.setDate(QStringLiteral("first"), QDate(year, 1, 1));
  bookings.setDate(QStringLiteral("last"), QDate(year, 12, 31));
  // Only the late check-outs of the year shown: those of other years lie outside every day the
  // plan draws, and in the export they would stretch the sheet back to the oldest one stored.
  DbQuery late(db, QStringLiteral("SELECT * FROM late_checkout WHERE departure >= :first AND departure < :next"));
  // The range is half open, from 1 January up to but not including the next 1 January, so a
  // departure stored with a time on 31 December still counts.
  late.setDate(QStringLiteral("first"), QDate(year, 1, 1));
  late.setDate(QStringLiteral("next"), QDate(year + 1, 1, 1));
  // The room order is appended in both cases; by type it only settles the order within one short
  // name. The alias room_type_short_name comes from SqlPlanRooms and must keep that name.
  const QString order = roomsByNumber ? QString::fromLatin1(SqlRoomOrderRooms.c_str())
                                      : QStringLiteral("room_type_short_name, ") + SqlRoomOrderRooms;
  DbQuery rooms(db, QString::fromLatin1(SqlPlanRooms) + order);
  return {bookings, late, rooms};
}

// The queries are opened by reference, in place, so PlanOf receives the very objects that hold the
// rows.
TPlanData LoadPlan(DbConnection& db, int year, bool roomsByNumber, int lateCheckoutColor) {
  QList<DbQuery> queries = PlanQueries(db, year, roomsByNumber);
  for (DbQuery& q : queries) q.open();
  return PlanOf(queries, year, lateCheckoutColor);
}

// Expects three queries already read. The list is not const because the late check-outs and rooms
// are walked with the query's own cursor. Bookings come first, since they give the number of
// unallocated rows to add after the rooms.
TPlanData PlanOf(QList<DbQuery>& read, int year, int lateCheckoutColor) {
  TPlanData plan;
  plan.year = year;
  QList<DbReading> readings;
  // The plan is no fresher than its stalest query, hence the oldest of the readings.
  for (const DbQuery& q : read) readings << q.readAt();
  plan.readAt = OldestOf(readings);

  DbQuery& q = read[0];
  // Column positions are looked up once, before the loop, rather than by name for each booking.
  const int cId = q.fieldIndex("booking_id"), cStatus = q.fieldIndex("booking_status"),
            cBreakStatus = q.fieldIndex("break_status"), cLocked = q.fieldIndex("booking_locked"),
            cBreakDate = q.fieldIndex("break_date"), cBreakDone = q.fieldIndex("break_done"),
            cBreakRoom = q.fieldIndex("break_room_number"), cBookedRank = q.fieldIndex("booked_room_type_rank"),
            cRoom = q.fieldIndex("room_number"), cArrival = q.fieldIndex("arrival"),
            cDeparture = q.fieldIndex("departure"), cLead = q.fieldIndex("lead_name"), cName1 = q.fieldIndex("name_1"),
            cPax = q.fieldIndex("pax"), cInf = q.fieldIndex("inf"), cRequests = q.fieldIndex("bit_requests"),
            cDisplay = q.fieldIndex("display_name"), cTourOper = q.fieldIndex("touroper_id"),
            cColor = q.fieldIndex("plan_color"), cRoomRank = q.fieldIndex("room_rank");
  // The extra 16 leaves space for some second parts and late check-outs; the vector still grows if
  // there are more.
  plan.bars.reserve(size_t(q.recordCount()) + 16);
  for (int r = 0; r < q.recordCount(); ++r) {
    auto v = [&](int c) { return q.value(r, c); };
    TPlanBar b;
    b.booking_id = v(cId).toInt();
    b.booking_status = v(cStatus).toInt();
    b.break_status = v(cBreakStatus).toInt();
    b.booking_locked = v(cLocked).toInt() != 0;
    const QDate breakDate = WholeDay(v(cBreakDate));
    // A stored day zero means no break. It becomes an invalid date because broken() and the split
    // below test validity.
    b.break_date = IsDayZero(breakDate) ? QDate() : breakDate;
    b.break_done = v(cBreakDone).toInt() != 0;
    b.break_room_number = v(cBreakRoom).toString();
    // A booking without a room (or whose room is gone) counts as rank 0.
    const int roomRank = v(cRoomRank).isNull() ? 0 : v(cRoomRank).toInt();
    const int bookedRank = v(cBookedRank).toInt();
    // Booked rank 2 in a room of rank 3 gives 1, booked 3 in a room of rank 2 gives -1, equal
    // ranks give 0. With no room the rank is 0, so a booked rank of 2 gives -1.
    b.UpgradeMark = bookedRank < roomRank ? 1 : bookedRank > roomRank ? -1 : 0;
    b.room_number = v(cRoom).toString();
    b.arrival = WholeDay(v(cArrival));
    b.departure = WholeDay(v(cDeparture));
    b.lead_name = v(cLead).toString();
    b.name_1 = v(cName1).toString();
    b.pax = std::clamp(v(cPax).toInt(), 0, 255);
    b.inf = std::clamp(v(cInf).toInt(), 0, 255);
    b.display_name = v(cDisplay).toString();
    b.touroper_id = v(cTourOper).toInt();
    b.plan_color = v(cColor).toInt();
    const int requests = v(cRequests).toInt();
    // Bit n of the stored number becomes flag n: 5 (binary 101) sets flags 0 and 2.
    for (int bit = 0; bit < RoomRequestCount; ++bit) b.RequestFlags[size_t(bit)] = (requests >> bit) & 1;
    // An unallocated booking has no room: it gets a row of its own. A stored break_status of unallocated
    // is read the same way, so such a first part is never drawn over another room's stays.
    if (b.booking_status == bsUnallocated || b.break_status == bsUnallocated)
      b.room_number = UnallocatedRowLabel(++plan.unallocatedCount);
    plan.bars.push_back(b);
    if (b.break_date.isValid()) {
      // Copied from b, which still has the full departure; only the bar already in the list is
      // shortened. A stay from 1 to 8 June with a break on 4 June becomes bars 1 to 4 and 4 to 8
      // June.
      TPlanBar second = b;
      second.arrival = b.break_date;
      second.SecondPart = true;
      // The new room counts only when the break itself is allocated; otherwise the second part
      // carries no room number.
      second.room_number = b.break_status == bsAllocated ? b.break_room_number : QString();
      // Without a break date of its own, the second part stays recognisable as broken through
      // SecondPart.
      second.break_date = QDate();
      second.break_room_number.clear();
      // Must come before the push below, while back() is still the first part.
      plan.bars.back().departure = b.break_date;
      plan.bars.push_back(second);
    }
  }

  DbQuery& late = read[1];
  for (late.first(); !late.eof(); late.next()) {
    TPlanBar b;
    b.booking_status = bsLateCheckout;
    b.break_status = bsLateCheckout;
    b.booking_id = -2;
    b.break_done = late.asBool("latecheckout_paid");
    b.break_room_number = late.asText("departure_room");
    b.room_number = late.asText("latecheckout_room");
    b.arrival = late.asDate("departure");
    // The bar covers one day, starting on the day the guests leave: a departure on 7 June gives a
    // bar from 7 to 8 June.
    b.departure = b.arrival.addDays(1);
    b.touroper_id = -1;
    b.plan_color = lateCheckoutColor;
    plan.bars.push_back(b);
  }

  DbQuery& rooms = read[2];
  plan.rooms.reserve(size_t(rooms.recordCount() + plan.unallocatedCount));
  for (rooms.first(); !rooms.eof(); rooms.next()) {
    TPlanRoom room;
    room.room_type_id = int(rooms.asInt("room_type_id"));
    room.room_number = rooms.asText("room_number");
    room.single_beds = int(rooms.asInt("single_beds"));
    room.double_beds = int(rooms.asInt("double_beds"));
    room.short_name = rooms.asText("room_type_short_name");
    room.floor = rooms.asText("floor");
    if (room.floor.size() == 1) room.floor.prepend(u' ');
    room.room_view_1 = rooms.asText("room_view_1");
    room.room_view_2 = rooms.asText("room_view_2");
    room.available = rooms.asBool("available");
    room.color_font = int(rooms.asInt("color_font"));
    room.color_background = int(rooms.asInt("color_background"));
    plan.rooms.push_back(room);
  }
  // Labels are generated again from 1 up to the count reached while reading bookings, so each
  // unallocated bar finds its row. These rows keep an empty short name and room type 0.
  for (int k = 1; k <= plan.unallocatedCount; ++k) {
    TPlanRoom row;
    row.room_number = UnallocatedRowLabel(k);
    row.floor.clear();
    plan.rooms.push_back(row);
  }
  return plan;
}

// Sets the global and stores the date as a count of days from day zero, so whoever reads the
// parameter must add it to the same day.
void SavePlanFromDate(DbConnection& db, const QDate& firstDate) {
  PlanFromDate = firstDate;
  SetParam(db, QStringLiteral("PlanFromDate"), qint32(DayZero().daysTo(firstDate)), QString());
}

// First parts and whole stays are checked against each other, then each second part against them.
// The day of departure is not a night: leaving and arriving on 5 June do not clash.
QStringList CheckOverlap(const TPlanData& plan) {
  struct TEntry {
    QString room;
    QDate arrival, departure;
    bool overlap = false;
  };
  std::vector<TEntry> main, seconds;
  for (const TPlanBar& b : plan.bars) {
    if (!StatusOccupiesRoom(b.booking_status)) continue;
    (b.SecondPart ? seconds : main).push_back({b.room_number, b.arrival, b.departure});
  }
  // The pass below relies on this order: stays of one room side by side, earliest arrival first.
  std::stable_sort(main.begin(), main.end(), [](const TEntry& a, const TEntry& b) {
    if (a.room != b.room) return a.room < b.room;
    return a.arrival < b.arrival;
  });
  int count = 0;
  // Each stay against the latest departure so far in its room, not only its neighbour: a long
  // stay hides every shorter one that starts within it.
  QDate latest;
  for (size_t i = 0; i < main.size(); ++i) {
    // The first stay of a room has nothing before it and just starts a new latest departure.
    if (i == 0 || main[i].room != main[i - 1].room) {
      latest = main[i].departure;
      continue;
    }
    // With stays 1 to 10, 3 to 5 and 6 to 8 June, latest remains 10 June, so both shorter ones are
    // marked.
    if (main[i].arrival < latest) {
      main[i].overlap = true;
      ++count;
    }
    latest = std::max(latest, main[i].departure);
  }
  for (const TEntry& part : seconds) {
    for (TEntry& e : main) {
      if (e.room != part.room) continue;
      // For a second part from 4 to 8 June, a stay from 6 to 9 starts within it and one from 1 to
      // 5 covers its first night; stays from 1 to 4 or 8 to 10 meet neither test.
      const bool startsWithin = e.arrival >= part.arrival && e.arrival < part.departure;
      const bool covers = e.arrival <= part.arrival && e.departure > part.arrival;
      if (startsWithin || covers) {
        e.overlap = true;
        // A stay may be counted more than once; the count is just tested against zero, and the
        // flag yields one message per stay.
        ++count;
      }
    }
  }
  QStringList messages;
  if (count == 0) return messages;
  for (const TEntry& e : main)
    if (e.overlap)
      messages << QStringLiteral("Επικάλυψη, Δωμάτιο : ") + e.room + QStringLiteral("    Ημερομηνία : ") +
                      DateToStr(e.arrival);
  return messages;
}
