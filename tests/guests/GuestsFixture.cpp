/*
 * Fills the test database with a fixed set of room types, rooms and operators, then lets a test
 * place bookings and guests with plain SQL, so the starting state does not depend on the program's
 * own booking and check-in code. SetUp has to run first, because later statements refer to its
 * rooms. The id that addBooking returns is what moveIn takes, and scalar and text read the outcome
 * back over the same connection.
 */
#include "GuestsFixture.h"

#include "platform/db/DbQuery.h"

void GuestsFixture::SetUp() {
  DbTest::SetUp();
  ScriptedDialogs::instance().reset();
  exec(QStringLiteral(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax) VALUES "
      "(1, 1, 'ΔΙΚΛΙΝΟ', 'DBL', 2), (2, 2, 'ΣΤΟΥΝΤΙΟ', 'STU', 3);"
      "INSERT INTO rooms (room_number, room_type_id, hotel_id, available, room_note) VALUES "
      "('101', 1, 1, 1, 'ΒΡΥΣΗ'), ('102', 1, 1, 1, ''), ('201', 2, 1, 1, ''), ('301', 2, 2, 1, '');"
      "INSERT INTO touroper (touroper_id, enabled, display_name, name, voucher_type, commission_detached) VALUES "
      "(1, 1, 'ALPHA', 'ALPHA TRAVEL', 0, 0), (2, 1, 'BETA', 'BETA TOURS', 1, 1);"));
}

// The lead name is bound once and fills both lead_name and name_1, so the first guest is the lead.
// The second guest and booked_room_type_name are constants: a stay in 201, a room of type 2, still
// carries the name of type 1.
int GuestsFixture::addBooking(const TStay& s) {
  DbQuery q(*db, QStringLiteral(
                     "INSERT INTO bookings (booking_number, room_number, booking_status, hotel_id, touroper_id, "
                     "arrival, departure, lead_name, name_1, name_2, food, pax, booking_total, deposit, voucher_type, "
                     "booked_room_type_name) VALUES (:n, :r, :s, :h, :t, :a, :d, :l, :l, 'ΜΑΡΙΑ', :f, :p, :total, "
                     ":dep, :vt, 'ΔΙΚΛΙΝΟ')"));
  q.setText("n", s.number);
  q.setText("r", s.room);
  q.setInt("s", s.status);
  q.setInt("h", s.hotel);
  q.setInt("t", s.touroper);
  q.setDate("a", s.arrival);
  q.setDate("d", s.departure);
  q.setText("l", s.lead);
  q.setText("f", s.food);
  q.setInt("p", s.pax);
  q.setMoney("total", Money::fromString(s.total));
  q.setMoney("dep", Money::fromString(s.deposit));
  q.setInt("vt", s.voucherType);
  q.execute();
  return int(q.lastInsertId());
}

// Writes the room first and then sets the booking to status 2, so the two tables agree. Only the
// first two names are used, and value() gives an empty string for a missing one. The room must
// exist, since an UPDATE that matches no row changes nothing.
void GuestsFixture::moveIn(int bookingId, const QString& room, const QStringList& names) {
  DbQuery q(*db, QStringLiteral("UPDATE rooms SET booking_id = :b, wake_up = '2026-01-01 07:30:00', name_1 = :n1, "
                                "name_2 = :n2, passport_1 = 'AB123', nationality_1 = 'ΕΛΛΑΔΑ', "
                                "birthday_1 = '1980-05-17' WHERE room_number = :r"));
  q.setInt("b", bookingId);
  q.setText("n1", names.value(0));
  q.setText("n2", names.value(1));
  q.setText("r", room);
  q.execute();
  DbQuery s(*db, QStringLiteral("UPDATE bookings SET booking_status = 2 WHERE booking_id = :b"));
  s.setInt("b", bookingId);
  s.execute();
}

// For queries that return a row whatever the data, such as COUNT(*); unlike text, it does not
// check for an empty result.
qint64 GuestsFixture::scalar(const QString& sql) {
  DbQuery q(*db, sql);
  q.open();
  return q.value(0, 0).toLongLong();
}

// No row gives a null string, which compares equal to an empty one, so a caller cannot tell a
// missing row from a blank column.
QString GuestsFixture::text(const QString& sql) {
  DbQuery q(*db, sql);
  q.open();
  return q.isEmpty() ? QString() : q.value(0, 0).toString();
}
