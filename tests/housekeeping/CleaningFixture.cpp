/*
 * Fills the rooms, bookings and cleaning tables for tests of the schedule and reads them back as
 * text or as a number. A guest in house is stored on both sides, as a booking of status 2 and as
 * its id on the room, so the room has to be one that SetUp inserted.
 */
#include "CleaningFixture.h"

#include "platform/db/DbQuery.h"

void CleaningFixture::SetUp() {
  DbTest::SetUp();
  exec(
      "INSERT INTO rooms (room_number, room_type_id, available, booking_id) VALUES "
      "('7', 1, 1, -1), ('99', 1, 1, -1), ('101', 1, 1, -1), ('105', 1, 1, -1), ('204', 1, 1, -1)");
}

int CleaningFixture::addInHouse(const QString& room, const QDate& arrival, const QDate& departure, int pax, int inf) {
  DbQuery q(*db,
            "INSERT INTO bookings (room_number, arrival, departure, booking_status, lead_name, pax, inf) "
            "VALUES (:room, :arrival, :departure, 2, 'GUEST', :pax, :inf)");
  q.setText("room", room);
  q.setDate("arrival", arrival);
  q.setDate("departure", departure);
  q.setInt("pax", pax);
  q.setInt("inf", inf);
  q.execute();
  const int id = int(q.lastInsertId());
  // Runs after the insertion because it needs the new booking's id; for an unknown room it would
  // match no row.
  DbQuery r(*db, "UPDATE rooms SET booking_id = :id, name_1 = 'GUEST ONE' WHERE room_number = :room");
  r.setInt("id", id);
  r.setText("room", room);
  r.execute();
  return id;
}

void CleaningFixture::addRow(const QString& room, const QDate& day, int code, const QString& note) {
  DbQuery q(*db,
            "INSERT INTO cleaning (room_number, cleaning_date, cleaning_action, cleaning_note) "
            "VALUES (:room, :day, :code, :note)");
  q.setText("room", room);
  q.setDate("day", day);
  q.setInt("code", code);
  q.setText("note", note);
  q.execute();
}

QStringList CleaningFixture::rows() {
  // Ordering by length first puts 7 before 99 and 101, where plain text order would begin with
  // 101.
  return QueryRows(*db,
                   "SELECT room_number, DATE_FORMAT(cleaning_date, '%Y-%m-%d'), cleaning_action, cleaning_note "
                   "FROM cleaning ORDER BY LENGTH(room_number), room_number, cleaning_date, cleaning_id");
}

qint64 CleaningFixture::scalar(const QString& sql) {
  DbQuery q(*db, sql);
  q.open();
  return q.value(0, 0).toLongLong();
}
