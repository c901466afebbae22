/*
 * Seeds the test database with rooms, room types and tour operators, then inserts bookings and
 * late check-outs through bound statements. Days arrive as numbers and are stored through Day(),
 * so tests and rows count from the same first day. Bookings refer to rooms by number, so SetUp has
 * to run before the lists can find a room's type.
 */
#include "DayFixture.h"

#include "platform/db/DbQuery.h"

void DayFixture::SetUp() {
  DbTest::SetUp();
  // Room 99 tells numeric order from text order: as text it would follow 202, but the room-ordered
  // lists expect it ahead of 101.
  exec(
      QStringLiteral("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES "
                     "(1, 'Δίκλινο', 'DBL'), (2, 'Στούντιο', 'STU');"
                     "INSERT INTO rooms (room_number, room_type_id, available) VALUES "
                     "('101', 1, 1), ('102', 1, 1), ('103', 1, 1), ('104', 1, 0), ('105', 1, 1), ('99', 1, 1),"
                     "('201', 2, 1), ('202', 2, 1);"
                     "INSERT INTO touroper (touroper_id, display_name, name) VALUES "
                     "(1, 'Ήλιος Travel', 'Ήλιος Α.Ε.'), (2, 'Nordic', 'Nordic AB');"));
}

int DayFixture::add(const Booking& b) {
  DbQuery q(*db, QStringLiteral("INSERT INTO bookings (booking_number, booking_status, room_number, arrival, "
                                "departure, break_date, break_room_number, break_done, name_1, lead_name, "
                                "touroper_id, pax, inf, ac, safe_box, invoiced, voucher_type, note, hotel_id) "
                                "VALUES (:n, :s, :r, :a, :d, :bd, :br, :done, :name, :name, :t, :pax, :inf, "
                                ":ac, :safe, :inv, :vt, :note, 1)"));
  q.setText("n", b.number);
  q.setInt("s", b.status);
  q.setText("r", b.room);
  q.setDate("a", Day(b.arrival));
  q.setDate("d", Day(b.departure));
  // Day 0 is a valid move day, so a negative number means no move and is stored as 1899-12-30, not
  // NULL; 7 becomes 2026-07-08.
  q.setDate("bd", b.moveDay < 0 ? QDate(1899, 12, 30) : Day(b.moveDay));
  q.setText("br", b.moveRoom);
  q.setBool("done", b.moveDone);
  // One bound value fills both name_1 and lead_name, because the statement uses :name twice.
  q.setText("name", b.name.isEmpty() ? b.number : b.name);
  q.setInt("t", b.touroper);
  q.setInt("pax", b.pax);
  q.setInt("inf", b.inf);
  q.setBool("ac", b.ac);
  q.setBool("safe", b.safe);
  q.setBool("inv", b.invoiced);
  q.setInt("vt", b.voucherType);
  q.setText("note", b.note);
  q.execute();
  return int(q.lastInsertId());
}

void DayFixture::addLateCheckout(int day, const QString& departureRoom, const QString& lendRoom, bool paid) {
  DbQuery q(*db, QStringLiteral("INSERT INTO late_checkout (departure, departure_room, "
                                "latecheckout_room, latecheckout_paid) VALUES (:d, :r, :l, :p)"));
  q.setDate("d", Day(day));
  q.setText("r", departureRoom);
  q.setText("l", lendRoom);
  q.setBool("p", paid);
  q.execute();
}
