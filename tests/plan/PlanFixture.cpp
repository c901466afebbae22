/*
 * Fills the tables the plan is drawn from and stores stays and late check-outs without going
 * through the application's checks. SetUp must come first, since addStay gives each booking the
 * tour operator with id 3 that is inserted there. Conflicting or odd rows are accepted as far as
 * the database allows, so the test decides what is plausible.
 */
#include "PlanFixture.h"

#include "platform/db/DbQuery.h"

void PlanFixture::SetUp() {
  DbTest::SetUp();
  // The column name rank stands in backquotes because it is a reserved word in MySQL 8.
  exec(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, color_font, color_background) "
      "VALUES (1, 1, 'Δίκλινο', 'DBL', 0, 16777215), (2, 2, 'Τρίκλινο', 'TRP', 255, 12632256)");
  // Room 204 is the one stored as not available.
  exec(
      "INSERT INTO rooms (room_number, room_type_id, floor, single_beds, double_beds, available, room_view_1) VALUES "
      "('7', 2, 0, 3, 0, 1, 'Θ'), ('101', 1, 1, 0, 1, 1, ''), ('105', 1, 1, 2, 0, 1, ''), "
      "('204', 1, 2, 2, 1, 0, ''), ('301', 2, 3, 1, 1, 1, '')");
  exec(QStringLiteral("INSERT INTO touroper (touroper_id, display_name, name, plan_color) VALUES (3, 'SUN', "
                      "'Sun Travel', %1)")
           .arg(TourOperColor));
}

int PlanFixture::addStay(const TStay& s) {
  DbQuery q(*db,
            "INSERT INTO bookings (room_number, arrival, departure, booking_status, lead_name, name_1, "
            "booked_room_type_rank, bit_requests, break_date, break_room_number, break_done, booking_locked, "
            "pax, inf, touroper_id) VALUES (:room, :arrival, :departure, :status, :name, :name1, :rank, "
            ":requests, :break_date, :break_room, :break_done, :locked, :pax, :inf, 3)");
  q.setText("room", s.room);
  q.setDate("arrival", s.arrival);
  q.setDate("departure", s.departure);
  q.setInt("status", s.status);
  q.setText("name", s.name);
  // The suffix keeps the two name columns apart: "GUEST" in lead_name becomes "GUEST 1" in name_1,
  // so a test can tell which was used.
  q.setText("name1", s.name + QStringLiteral(" 1"));
  // The booked rank is not derived from the room. A stay in 301, a room of rank 2, is still booked
  // as rank 1 unless the test sets bookedRank.
  q.setInt("rank", s.bookedRank);
  q.setInt("requests", s.requests);
  // An invalid date would not say "no move" in the table, so 1899-12-30 is stored in its place.
  q.setDate("break_date", s.breakDate.isValid() ? s.breakDate : QDate(1899, 12, 30));
  q.setText("break_room", s.breakRoom);
  q.setBool("break_done", s.breakDone);
  q.setBool("locked", s.locked);
  q.setInt("pax", s.pax);
  q.setInt("inf", s.inf);
  q.execute();
  return int(q.lastInsertId());
}

// The row carries no booking id. Departure date and departure room are its sole tie to a stay, so
// pass the same values that were given to addStay.
void PlanFixture::addLateCheckout(const QDate& departure, const QString& fromRoom, const QString& dayRoom, bool paid) {
  DbQuery q(*db,
            "INSERT INTO late_checkout (departure, departure_room, latecheckout_room, latecheckout_paid) "
            "VALUES (:d, :from, :day, :paid)");
  q.setDate("d", departure);
  q.setText("from", fromRoom);
  q.setText("day", dayRoom);
  q.setBool("paid", paid);
  q.execute();
}
