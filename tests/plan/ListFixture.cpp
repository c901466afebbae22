/*
 * Builds the data the bookings-list tests start from and writes bookings straight into the table,
 * past the application's own operations. SetUp runs the base set-up and then fills the lookup
 * tables, so their ids exist before a test calls add. Each call to add binds one struct to one
 * INSERT and returns the new key, which tests use to read the row back or to patch columns the
 * struct has no field for. Nothing here links a room to a booking; a test that needs guests in
 * house must update the rooms row itself.
 */
#include "ListFixture.h"

#include "platform/db/DbQuery.h"

void ListFixture::SetUp() {
  DbTest::SetUp();
  // The ids are written out because tests and the defaults of Booking refer to them, as with tour
  // operator 1. Room numbers are text, so a plain sort puts '99' after '202'.
  exec(
      QStringLiteral("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES "
                     "(1, 'Δίκλινο', 'DBL'), (2, 'Στούντιο', 'STU');"
                     "INSERT INTO rooms (room_number, room_type_id, available) VALUES "
                     "('101', 1, 1), ('102', 1, 1), ('99', 1, 1), ('201', 2, 1), ('202', 2, 1);"
                     "INSERT INTO touroper (touroper_id, display_name, name, enabled) VALUES "
                     "(1, 'Ήλιος Travel', 'Zeta Ήλιος', 1), (2, 'Nordic', 'Alpha Nordic', 1);"));
}

int ListFixture::add(const Booking& b) {
  DbQuery q(
      *db, QStringLiteral("INSERT INTO bookings (booking_number, booking_status, room_number, arrival, departure, "
                          "booking_date, name_1, lead_name, name_2, name_3, name_4, touroper_id, hotel_id, pax, inf, "
                          "baby, food, booking_total, commission, commission_to_pay, overnight_tax, deposit, payoff_1, "
                          "payoff_2, invoiced, break_done, break_room_number, break_date) VALUES (:n, :s, :r, :a, :d, "
                          ":bd, :name, :lead, :n2, :n3, :n4, :t, :h, :pax, :inf, :baby, :food, :total, :com, :topay, "
                          ":tax, :dep, :p1, :p2, :inv, :done, :mroom, :mday)"));
  q.setText("n", b.number);
  q.setInt("s", b.status);
  q.setText("r", b.room);
  q.setDate("a", b.arrival);
  q.setDate("d", b.departure);
  q.setDate("bd", b.bookingDate);
  // A booking without a name takes its number as name: {.number = "T"} is stored with name_1 "T".
  q.setText("name", b.name.isEmpty() ? b.number : b.name);
  // Falls back in two steps, from lead to name and then to number, so lead_name is empty only when
  // all three are.
  q.setText("lead", b.lead.isEmpty() ? (b.name.isEmpty() ? b.number : b.name) : b.lead);
  q.setText("n2", b.name2);
  q.setText("n3", b.name3);
  q.setText("n4", b.name4);
  q.setInt("t", b.touroper);
  q.setInt("h", b.hotel);
  q.setInt("pax", b.pax);
  q.setInt("inf", b.inf);
  q.setInt("baby", b.baby);
  q.setText("food", b.food);
  q.setMoney("total", Money::fromString(QString::fromLatin1(b.total)));
  q.setMoney("com", Money::fromString(QString::fromLatin1(b.commission)));
  q.setMoney("topay", Money::fromString(QString::fromLatin1(b.toPay)));
  q.setMoney("tax", Money::fromString(QString::fromLatin1(b.tax)));
  q.setMoney("dep", Money::fromString(QString::fromLatin1(b.deposit)));
  q.setMoney("p1", Money::fromString(QString::fromLatin1(b.payoff1)));
  q.setMoney("p2", Money::fromString(QString::fromLatin1(b.payoff2)));
  q.setBool("inv", b.invoiced);
  q.setBool("done", b.moveDone);
  q.setText("mroom", b.moveRoom);
  // The move date hangs on moveDone alone: a default arrival of 10 July gives 11 July, otherwise
  // the date that stands for no move is stored. A room in moveRoom without moveDone therefore gets
  // no date, and a test of a move still to come must set break_date with its own UPDATE.
  q.setDate("mday", b.moveDone ? b.arrival.addDays(1) : QDate(1899, 12, 30));
  q.execute();
  return int(q.lastInsertId());
}
