#include "bookings/BookingInsert.h"

#include "common/Helpers.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "data/ServerLock.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QSet>

namespace {

const QString NumberLockName = QStringLiteral("lumarin_booking_number_");
constexpr int NumberLockSeconds = 15;
const QString MsgNumbersBusy =
    QStringLiteral("Άλλος σταθμός καταχωρεί αυτή τη στιγμή κράτηση. Δεν αποθηκεύτηκε τίποτα: δοκιμάστε ξανά.");
const QString MsgInsertConflict =
    QStringLiteral("Η κράτηση ΔΕΝ αποθηκεύτηκε: άλλος σταθμός άλλαζε την ίδια στιγμή κρατήσεις. Δοκιμάστε ξανά.");
const QString MsgNoFreeNumber = QStringLiteral("Δεν βρέθηκε ελεύθερος αριθμός κράτησης.");

// The rooms the bookings are to hold, for ClaimRooms.
QList<TRoomNights> RoomsOf(const QList<TBooking>& bookings) {
  QList<TRoomNights> claims;
  for (const TBooking& b : bookings)
    if (!b.room_number.isEmpty()) claims << TRoomNights{b.room_number, b.arrival, b.departure};
  return claims;
}

// The first number from now's on that no stored booking has. The numbers of a day share their
// first six digits, so each day's stored numbers are read once. A locking read: it sees what
// other workstations committed, and waits for a row of the same day still being inserted.
QString ChooseBookingNumber(DbConnection& db, const QDateTime& now) {
  DbQuery q(db, QStringLiteral("SELECT booking_number FROM bookings WHERE booking_number LIKE :day_prefix "
                               "LOCK IN SHARE MODE"));
  QSet<QString> taken;
  QDate loaded;
  QDateTime at = now;
  for (int step = 0; step < 2 * 24 * 3600; ++step, at = at.addSecs(1)) {
    const QString number = NewBookingNumber(at);
    if (at.date() != loaded) {
      loaded = at.date();
      taken.clear();
      q.setText(QStringLiteral("day_prefix"), number.left(6) + u'%');
      q.open();
      for (q.first(); !q.eof(); q.next()) taken.insert(q.asText(QStringLiteral("booking_number")));
    }
    if (!taken.contains(number)) return number;
  }
  throw DbError(MsgNoFreeNumber);
}

// Runs the insert; a deadlock or lock wait, which rolled the whole transaction back, is run again
// from the start when this insert owns the transaction.
TInsertedBookings Insert(DbConnection& db, QList<TBooking> rows, const QDateTime* freshNumberFrom,
                         TInsertedBookings* made) {
  TInsertedBookings own;
  TInsertedBookings& r = made ? *made : own;
  RunInTransaction(
      db,
      [&] {
        r = {};
        if (!rows.isEmpty()) r.BookingNumber = rows.first().booking_number;
        ClaimRooms(db, RoomsOf(rows), {});
        if (freshNumberFrom) {
          const QString number = ChooseBookingNumber(db, *freshNumberFrom);
          for (TBooking& b : rows) b.booking_number = number;
          r.BookingNumber = number;
        }
        DbQuery q(db);
        StoreStatements(q, BookingTable());
        for (const TBooking& b : rows) {
          WriteBooking(q, 0, b);
          r.Ids << int(q.lastInsertId());
        }
      },
      MsgInsertConflict);
  return r;
}

}  // namespace

QList<int> InsertBookings(DbConnection& db, const QList<TBooking>& bookings, TInsertedBookings* made) {
  return Insert(db, bookings, nullptr, made).Ids;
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

TInsertedBookings InsertNewBookings(DbConnection& db, const QList<TBooking>& bookings, const QDateTime& now,
                                    TInsertedBookings* made) {
  TServerLock numbers(db, NumberLockName, NumberLockSeconds, MsgNumbersBusy);
  return Insert(db, bookings, &now, made);
}

bool UpdateInsertedBooking(DbConnection& db, int bookingId, TBooking sent, TBooking now) {
  sent.booking_id = now.booking_id = bookingId;
  bool found = false;
  RunInTransaction(
      db,
      [&] {
        DbQuery row(db, QStringLiteral("SELECT COUNT(*) FROM bookings WHERE booking_id = :booking_id FOR UPDATE"));
        row.setInt(QStringLiteral("booking_id"), bookingId);
        row.open();
        found = row.value(0, 0).toLongLong() > 0;
        if (!found) return;
        ClaimRooms(db, RoomsOf({now}), {bookingId});
        WriteChangedColumns(db, BookingTable(), sent, now);
      },
      MsgInsertConflict);
  return found;
}
