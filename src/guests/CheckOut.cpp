/*
 * Turns a stay in house into history and empties its room. CheckOutGroup finds the rooms of a
 * booking number, asks once, reads each room afresh and hands it to CheckOutRoom, which runs
 * WriteCheckOut under the record locks. WriteCheckOut compares the stored room with the one the
 * caller read before it writes, and copies guests and cleaning marks before it deletes their
 * sources. The steps report trouble by throwing DbError, which CheckOutRoom turns into a message
 * and false.
 */
#include "guests/CheckOut.h"

#include "common/CodeSets.h"
#include "common/GuestRecords.h"
#include "common/SqlConstants.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

namespace {
// These two action codes frame a stay in cleaning_archive: 6 is written with the arrival date and
// 7 with the departure date, around the rows copied from cleaning.
constexpr int CleaningArrivalMark = 6;
constexpr int CleaningDepartureMark = 7;

// Builds the former-guest row in memory from the room and its CurrentBooking, so the booking must
// have been read into the room beforehand.
TOldGuest OldGuestOf(const TRoom& room) {
  TOldGuest g;
  const TBooking& b = room.CurrentBooking;
  g.booking_id = b.booking_id;
  g.hotel_id = b.hotel_id;  // the booking's hotel, also when the room belongs to the other one
  g.room_number = room.room_number;
  g.touroper_id = b.touroper_id;
  g.arrival = b.arrival;
  g.departure = b.departure;
  // Position i must mean the same person in these four tables and in TRoom's field tables; a
  // swapped entry would file one guest's passport or birthday under another's name.
  const std::array<QString TOldGuest::*, RoomPersonCount> names = {
      &TOldGuest::name_1, &TOldGuest::name_2, &TOldGuest::name_3, &TOldGuest::name_4, &TOldGuest::name_5};
  const std::array<QDate TOldGuest::*, RoomPersonCount> birthdays = {&TOldGuest::birthday_1, &TOldGuest::birthday_2,
                                                                     &TOldGuest::birthday_3, &TOldGuest::birthday_4,
                                                                     &TOldGuest::birthday_5};
  const std::array<QString TOldGuest::*, RoomPersonCount> passports = {&TOldGuest::passport_1, &TOldGuest::passport_2,
                                                                       &TOldGuest::passport_3, &TOldGuest::passport_4,
                                                                       &TOldGuest::passport_5};
  const std::array<QString TOldGuest::*, RoomPersonCount> nationalities = {
      &TOldGuest::nationality_1, &TOldGuest::nationality_2, &TOldGuest::nationality_3, &TOldGuest::nationality_4,
      &TOldGuest::nationality_5};
  for (int i = 0; i < RoomPersonCount; ++i) {
    g.*names[i] = room.*TRoom::NameFields[i];
    g.*birthdays[i] = room.*TRoom::BirthdayFields[i];
    g.*passports[i] = room.*TRoom::PassportFields[i];
    g.*nationalities[i] = room.*TRoom::NationalityFields[i];
  }
  return g;
}

void ArchiveMark(DbConnection& db, const QString& room, int action, const QDate& day) {
  DbQuery q(db, QStringLiteral("INSERT INTO cleaning_archive ( room_number, cleaning_action, cleaning_date ) "
                               "VALUES ( :room_number, :cleaning_action, :cleaning_date )"));
  q.setText(QStringLiteral("room_number"), room);
  q.setInt(QStringLiteral("cleaning_action"), action);
  q.setDate(QStringLiteral("cleaning_date"), day);
  q.execute();
}

void RunForRoom(DbConnection& db, const QString& sql, const QString& room) {
  DbQuery q(db, sql);
  q.setText(QStringLiteral("room_number"), room);
  q.execute();
}

// Does the whole check-out inside the caller's transaction and throws at the first failing step.
// The order matters: the copies into old_guests and cleaning_archive need the rows that the later
// steps delete or clear.
void WriteCheckOut(DbConnection& db, const TRoom& room) {
  // The room as it is now, held until the end: a second desk checking the same room out waits
  // here and then finds the room empty instead of archiving the guests twice.
  DbQuery now(db, QStringLiteral("SELECT booking_id FROM rooms WHERE room_number = :room_number FOR UPDATE"));
  now.setText(QStringLiteral("room_number"), room.room_number);
  now.open();
  // If the caller read booking 41 and the row now holds -1 or 57, the numbers differ and nothing
  // has been written yet. The last test is needed for a room that was already empty when read: -1
  // would equal -1 and pass the comparison.
  if (now.isEmpty() || now.asInt(QStringLiteral("booking_id")) != room.booking_id || room.booking_id == -1)
    throw DbError(QStringLiteral("Το δωμάτιο άλλαξε από άλλο σταθμό εργασίας."));

  WriteFormerGuests(db, room);

  RunForRoom(db, QStringLiteral("DELETE FROM charges WHERE room_number = :room_number"), room.room_number);
  // The archive is filled in the order of the stay. For 1 to 8 June with one cleaning row of 4
  // June it receives code 6 for 1 June, the row of 4 June, then code 7 for 8 June.
  ArchiveMark(db, room.room_number, CleaningArrivalMark, room.CurrentBooking.arrival);
  RunForRoom(db,
             QStringLiteral("INSERT INTO cleaning_archive ( room_number, cleaning_action, cleaning_date ) "
                            "SELECT room_number, cleaning_action, cleaning_date FROM cleaning "
                            "WHERE room_number = :room_number ORDER BY cleaning_date, cleaning_id"),
             room.room_number);
  ArchiveMark(db, room.room_number, CleaningDepartureMark, room.CurrentBooking.departure);
  // Must follow the INSERT ... SELECT above, which reads these same rows.
  RunForRoom(db, QStringLiteral("DELETE FROM cleaning WHERE room_number = :room_number"), room.room_number);

  DbQuery save(db);
  ClearRoom(save, room);
}
}  // namespace

// Writes the former-guest row first because the booking has to store its id. The row takes its
// booking from CurrentBooking while the UPDATE uses room.booking_id, so both must name the same
// booking.
int WriteFormerGuests(DbConnection& db, const TRoom& room) {
  DbQuery old(db);
  WriteOldGuest(old, 0, OldGuestOf(room), 0);
  // Taken from the same query object straight after its write, before another statement runs.
  const int oldGuestId = int(old.lastInsertId());
  DbQuery booking(
      db, QStringLiteral("UPDATE bookings SET booking_status = " SQL_BS_CHECKED_OUT ", old_guests_id = :old_guests_id "
                         "WHERE booking_id = :booking_id"));
  booking.setInt(QStringLiteral("old_guests_id"), oldGuestId);
  booking.setInt(QStringLiteral("booking_id"), room.booking_id);
  booking.execute();
  return oldGuestId;
}

QString DeparturesQuestion(int rooms) {
  // One room takes the singular's genitive: "1 δωματίου", never "1 δωματίων".
  return rooms == 1 ? QStringLiteral("Να προχωρήσω στην αναχώρηση 1 δωματίου;")
                    : QStringLiteral("Να προχωρήσω στην αναχώρηση %1 δωματίων;").arg(rooms);
}

// When no row is found the caller's room stays as it was, unlike in RoomOf, which resets it first.
bool ReadRoomByNumber(DbConnection& db, const QString& roomNumber, TRoom& room) {
  // Only the room query is used here, so -1 serves as the booking id: the real one is not known
  // until the row has been read, and ReadRoom gets a query of its own for the booking.
  DbQuery q = RoomByNumberQueries(db, roomNumber, -1).first();
  q.open();
  if (q.isEmpty()) return false;
  DbQuery bookings(db);
  room = TRoom();
  ReadRoom(q, room, bookings);
  return true;
}

// The order of the list is a contract with RoomOf, which takes entry 0 as the room and entry 1 as
// the booking.
QList<DbQuery> RoomByNumberQueries(DbConnection& db, const QString& roomNumber, int bookingId) {
  DbQuery q(db, QStringLiteral("SELECT * FROM rooms WHERE room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), roomNumber);
  DbQuery booking(db, BookingQuerySql);
  booking.setInt(QStringLiteral("booking_id"), bookingId);
  return {q, booking};
}

// Both queries must have been opened by the caller. The booking query was bound to an id before
// the room row was read, so that id has to be the one the row names; for a row with -1 the booking
// query is not looked at.
bool RoomOf(const QList<DbQuery>& read, TRoom& room) {
  room = TRoom();
  if (read[0].isEmpty()) return false;
  ReadRecord(read[0], RoomTable(), room);
  if (room.booking_id != -1) ReadBooking(read[1], room.CurrentBooking);
  return true;
}

// Only DbError is caught, so an exception of another type passes on to the caller.
bool CheckOutRoom(DbConnection& db, const TRoom& room) {
  try {
    WriteUnderLock(db, {TRecordLock::Booking(room.booking_id), TRecordLock::General()}, [&] {
      // The list checks out under the booking's lock, a departure under the general lock.
      WriteCheckOut(db, room);
    });
    return true;
  } catch (const DbError& e) {
    Dialogs().message(
        DbFailureText(QStringLiteral("Η αναχώρηση του δωματίου %1 ΔΕΝ έγινε!\n").arg(room.room_number), e),
        TMsgKind::Error);
    return false;
  }
}

// Works through the rooms one by one, each with its own CheckOutRoom call, so rooms already
// checked out stay so when a later one fails. With three rooms of which the second fails, the
// third is still tried and the result is Failed.
TGroupCheckOut CheckOutGroup(DbConnection& db, const QString& bookingNumber) {
  DbQuery departures(db, QStringLiteral("SELECT rooms.room_number FROM rooms "
                                        "LEFT JOIN bookings ON rooms.booking_id = bookings.booking_id "
                                        "WHERE booking_number = :booking_number ORDER BY rooms.room_number"));
  // Rooms without a booking have no booking_number after the LEFT JOIN, so the WHERE drops them.
  departures.setText(QStringLiteral("booking_number"), bookingNumber);
  departures.open();
  const int n = departures.recordCount();
  if (n == 0) return TGroupCheckOut::NothingInHouse;
  if (Dialogs().question(DeparturesQuestion(n), {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Αναχωρήσεις")) !=
      TMsgButton::Yes)
    return TGroupCheckOut::Declined;
  bool failed = false;
  for (departures.first(); !departures.eof(); departures.next()) {
    TRoom room;
    // Read again because the list dates from before the question, and the room may have changed
    // while the user was answering.
    if (!ReadRoomByNumber(db, departures.asText(QStringLiteral("room_number")), room)) continue;
    // A room that is empty by now or whose booking is not checked in is passed over without
    // counting as a failure, so the result can still be Done.
    if (room.booking_id == -1 || room.CurrentBooking.booking_status != bsCheckedIn) continue;
    if (!CheckOutRoom(db, room)) failed = true;
  }
  return failed ? TGroupCheckOut::Failed : TGroupCheckOut::Done;
}
