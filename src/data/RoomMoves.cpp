/*
 * Moves guests between rooms in two halves: the rooms rows and the rows of other tables that carry
 * a room number. For the first, a room is read and locked, a changed copy is built in memory, and
 * the difference between the two is written back. For the second, cleaning rows and charges are
 * renumbered by SQL alone. Nothing here commits, so the halves hold together only within the
 * caller's transaction.
 */
#include "data/RoomMoves.h"

#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

bool ReadRoomForUpdate(DbConnection& db, const QString& roomNumber, TRoom& room) {
  DbQuery q(db, QStringLiteral("SELECT * FROM rooms WHERE room_number = :room_number FOR UPDATE"));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.open();
  // An unknown number leaves the caller's room as it was.
  if (q.isEmpty()) return false;
  DbQuery qryBookings(db);
  ReadRoom(q, room, qryBookings);
  return true;
}

// Either sign is enough: a first guest's name without a booking, or a booking id from 0 up without
// a name.
bool RoomIsTaken(const TRoom& room) { return room.booking_id > -1 || !room.name_1.isEmpty(); }

void WriteRoomChanges(DbConnection& db, const TRoom& asRead, const TRoom& changed) {
  bool found = true;
  WriteChangedColumns(db, RoomTable(), asRead, changed, &found);
  if (!found) throw DbError(QStringLiteral("Το δωμάτιο ") + asRead.room_number + QStringLiteral(" δεν υπάρχει!"));
}

TRoom WithGuestsOf(const TRoom& to, const TRoom& from) {
  // Starting from a copy of the target room means that a field not assigned below stays the
  // target's.
  TRoom r = to;
  r.wake_up = from.wake_up;
  r.booking_id = from.booking_id;
  r.CurrentBooking = from.CurrentBooking;
  // One index picks the same person in all four field arrays.
  for (int i = 0; i < RoomPersonCount; ++i) {
    r.*TRoom::NameFields[i] = from.*TRoom::NameFields[i];
    r.*TRoom::BirthdayFields[i] = from.*TRoom::BirthdayFields[i];
    r.*TRoom::PassportFields[i] = from.*TRoom::PassportFields[i];
    r.*TRoom::NationalityFields[i] = from.*TRoom::NationalityFields[i];
  }
  return r;
}

// toRoom must be empty and differ from fromRoom: the first statement deletes all its cleaning
// rows, so a direct call on two occupied rooms would lose one's rows and mix their charges.
void MoveRoomRows(DbConnection& db, const QString& fromRoom, const QString& toRoom, const QDate& today, bool markMove) {
  {
    // The room moved to is empty: rows of its own are left over from guests gone (the schedule
    // drops them at its next load) and would stand on the guests' days, one row a room and day.
    DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE room_number = :room_number"));
    q.setText(QStringLiteral("room_number"), toRoom);
    q.execute();
  }
  {
    DbQuery q(db,
              QStringLiteral("UPDATE cleaning SET room_number = :room_number WHERE room_number = :old_room_number"));
    q.setText(QStringLiteral("room_number"), toRoom);
    q.setText(QStringLiteral("old_room_number"), fromRoom);
    q.execute();
  }
  // The rows already carry the new number: after a move from 101 to 205, today's row is found
  // under 205. The insert relies on the unique key over room and day to overwrite that row instead
  // of adding a second.
  if (markMove) {
    // Today's row becomes the move's mark, without the note it had.
    DbQuery q(db, QStringLiteral("INSERT INTO cleaning ( room_number, cleaning_date, cleaning_action ) VALUES "
                                 "( :room_number, :cleaning_date, :cleaning_action ) ON DUPLICATE KEY UPDATE "
                                 "cleaning_action = VALUES( cleaning_action ), cleaning_note = ''"));
    q.setText(QStringLiteral("room_number"), toRoom);
    q.setDate(QStringLiteral("cleaning_date"), today);
    q.setInt(QStringLiteral("cleaning_action"), 4);
    q.execute();
  } else {
    DbQuery q(db,
              QStringLiteral(
                  "DELETE FROM cleaning WHERE ( room_number = :room_number ) AND ( cleaning_date = :modify_date )"));
    q.setText(QStringLiteral("room_number"), toRoom);
    q.setDate(QStringLiteral("modify_date"), today);
    q.execute();
  }
  DbQuery q(db, QStringLiteral("UPDATE charges SET room_number = :room_number WHERE room_number = :old_room_number"));
  q.setText(QStringLiteral("room_number"), toRoom);
  q.setText(QStringLiteral("old_room_number"), fromRoom);
  q.execute();
}
