#include "bookings/BookingInsert.h"

#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

QList<int> InsertBookings(DbConnection& db, const QList<TBooking>& bookings) {
  QList<int> ids;
  RunInTransaction(db, [&] {
    DbQuery q(db);
    StoreStatements(q, BookingTable());
    for (const TBooking& b : bookings) {
      WriteBooking(q, 0, b);
      ids << int(q.lastInsertId());
    }
  });
  return ids;
}

QList<int> InsertGroup(DbConnection& db, const TBooking& booking, const QStringList& rooms) {
  QList<TBooking> rows;
  for (const QString& room : rooms) {
    TBooking b = booking;
    b.room_number = room;
    rows << b;
  }
  return InsertBookings(db, rows);
}
