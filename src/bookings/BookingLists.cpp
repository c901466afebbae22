/*
 * Reads room types and tour operators into whole records and finds a room type in a list already
 * read.
 */
#include "bookings/BookingLists.h"

#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"

QList<TRoomType> ReadRoomTypes(DbConnection& db, const QString& sql) {
  QList<TRoomType> types;
  DbQuery q(db, sql);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    TRoomType t;
    ReadRoomType(q, t);
    types << t;
  }
  return types;
}

const TRoomType* FindRoomType(const QList<TRoomType>& types, int roomTypeId) {
  // The pointer goes into the caller's list, so it holds only while that list lives and is not
  // changed.
  for (const TRoomType& t : types)
    if (t.room_type_id == roomTypeId) return &t;
  return nullptr;
}

TTourOper ReadTourOperById(DbConnection& db, int tourOperId) {
  TTourOper t;
  DbQuery q(db, QStringLiteral("SELECT * FROM touroper WHERE touroper_id = :touroper_id_get"));
  q.setInt(QStringLiteral("touroper_id_get"), tourOperId);
  q.open();
  if (!q.isEmpty()) ReadTourOper(q, t);
  return t;
}
