/*
 * Moves records between database rows and the program's structs by passing the matching column
 * table to ReadRecord or WriteRecord. Some readers go on to compute totals from the fields just
 * read, and ReadRoom goes on to fetch the booking that the room points to. SetupRecordQueries
 * gives the data module's shared queries their statements; a writer on a query without stored
 * statements fills them in by itself. LoadOffers fills the shared OfferCache, of which the first
 * OfferCount entries are valid.
 */
#include "data/RecordIO.h"

#include "data/dmLumarin.h"
#include "common/SqlConstants.h"
#include "common/BookingRecord.h"
#include "common/DocumentRecords.h"
#include "common/GuestRecords.h"
#include "common/RateRecords.h"
#include "common/RoomRecord.h"
#include "common/RoomTypeRecord.h"
#include "common/ServiceRecords.h"
#include "common/TourOperRecord.h"
#include "platform/ui/Dialogs.h"

// bookings.* has to come first because a reader takes the first column of a given name: hotel_id
// is also in rooms and email also in touroper, and the booking's own value must win. The left
// joins keep a booking whose room number or operator matches no row.
const QString BookingQuerySql = QStringLiteral(
    "SELECT bookings.*, rooms.*, room_types.*, touroper.*, rooms.room_type_id, "
    "touroper.name AS touroper_name FROM bookings "
    "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
    "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
    "LEFT JOIN touroper ON touroper.touroper_id = bookings.touroper_id "
    "WHERE bookings.booking_id = :booking_id");

// The left join keeps rooms without a booking in the list, with NULL arrival and departure.
const QString RoomsListSql = QStringLiteral(
                                 "SELECT rooms.*, bookings.arrival, bookings.departure FROM rooms "
                                 "LEFT JOIN bookings ON bookings.booking_id = rooms.booking_id "
                                 "ORDER BY ") +
                             SqlRoomOrderRooms;

void ReadBooking(const DbQuery& dataset, TBooking& booking) {
  ReadRecord(dataset, BookingTable(), booking);
  // Runs after ReadRecord because it works on the fields just filled.
  ComputeBookingTotals(booking);
}

// The write binds the key at most as Old_booking_id, not as :booking_id. Where the query's select
// is BookingQuerySql, the reopen after the write depends on the id the caller gave that parameter.
void WriteBooking(DbQuery& query, int mode, const TBooking& booking) {
  WriteRecord(query, BookingTable(), mode, booking);
}

void ReadRoom(const DbQuery& dataset, TRoom& room, DbQuery& qryBookings) {
  ReadRecord(dataset, RoomTable(), room);
  // -1 marks a room without a booking; CurrentBooking then keeps what the record already held.
  if (room.booking_id == -1) return;
  // A statement already on the query is kept, so it must take :booking_id and list the columns of
  // bookings first.
  if (qryBookings.sql().isEmpty()) qryBookings.setSql(BookingQuerySql);
  qryBookings.close();
  qryBookings.setInt(QStringLiteral("booking_id"), room.booking_id);
  qryBookings.open();
  // A fresh record, so nothing of the room's earlier CurrentBooking survives, not even in fields
  // that no column fills. If no booking has the id, the columns read as 0, empty text or day zero.
  TBooking booking;
  ReadBooking(qryBookings, booking);
  qryBookings.close();
  room.CurrentBooking = booking;
}

void WriteRoom(DbQuery& qrySaveRoom, int mode, const TRoom& room, const QString& oldRoomNumber) {
  // The old number is cut to 16 characters like the room_number column, so that the key is
  // compared in the form in which it was stored. Renumbering 101 to 102 sends 102 as room_number
  // and 101 as Old_room_number.
  WriteRecord(qrySaveRoom, RoomTable(), mode, room, QVariant(CutToChars(oldRoomNumber, 16)));
}

void ClearRoom(DbQuery& qrySaveRoom, const TRoom& room) {
  const TRoom empty = EmptiedRoom(room);
  WriteRoom(qrySaveRoom, 1, empty, empty.room_number);
}

TRoom EmptiedRoom(const TRoom& room) {
  TRoom empty = room;
  empty.wake_up = DayZeroTime();
  empty.booking_id = -1;
  // One index picks the name, passport, nationality and birthday of the same person, so the four
  // pointer arrays must keep the same order.
  for (int i = 0; i < RoomPersonCount; ++i) {
    empty.*TRoom::NameFields[i] = QString();
    empty.*TRoom::PassportFields[i] = QString();
    empty.*TRoom::NationalityFields[i] = QString();
    empty.*TRoom::BirthdayFields[i] = DayZero();
  }
  return empty;
}

int RoomTypeOfRoom(DbConnection& connection, const QString& roomNumber) {
  if (roomNumber.isEmpty()) return 0;
  DbQuery q(connection, QStringLiteral("SELECT room_type_id FROM rooms WHERE rooms.room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.open();
  return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("room_type_id")));
}

void ReadTourOper(const DbQuery& d, TTourOper& r) { ReadRecord(d, TourOperTable(), r); }
void WriteTourOper(DbQuery& q, int mode, const TTourOper& r) { WriteRecord(q, TourOperTable(), mode, r); }
void ReadRoomType(const DbQuery& d, TRoomType& r) { ReadRecord(d, RoomTypeTable(), r); }
void WriteRoomType(DbQuery& q, int mode, const TRoomType& r) { WriteRecord(q, RoomTypeTable(), mode, r); }
void ReadRates(const DbQuery& d, TRates& r) { ReadRecord(d, RatesTable(), r); }
void WriteRates(DbQuery& q, int mode, const TRates& r) { WriteRecord(q, RatesTable(), mode, r); }
void ReadOffer(const DbQuery& d, TOffer& r) { ReadRecord(d, OfferTable(), r); }
void WriteOffer(DbQuery& q, int mode, const TOffer& r) { WriteRecord(q, OfferTable(), mode, r); }
void ReadCharge(const DbQuery& d, TCharge& r) { ReadRecord(d, ChargeTable(), r); }
void WriteCharge(DbQuery& q, int mode, const TCharge& r) { WriteRecord(q, ChargeTable(), mode, r); }
void ReadOldGuest(const DbQuery& d, TOldGuest& r) { ReadRecord(d, OldGuestTable(), r); }
// The id travels as a non-null QVariant, so an update uses it instead of the record's
// old_guest_id, even when it is 0. An insert ignores it.
void WriteOldGuest(DbQuery& q, int mode, const TOldGuest& r, int oldGuestId) {
  WriteRecord(q, OldGuestTable(), mode, r, QVariant(oldGuestId));
}
void ReadGuestOffer(const DbQuery& d, TGuestOffer& r) {
  ReadRecord(d, GuestOfferTable(), r);
  ComputeGuestOfferTotals(r);
}
void WriteGuestOffer(DbQuery& q, int mode, const TGuestOffer& r) { WriteRecord(q, GuestOfferTable(), mode, r); }

// The mode is fixed at 0 because this table has no key column by which an update could find its
// row.
void WriteLateCheckout(DbQuery& q, const TLateCheckout& r) { WriteRecord(q, LateCheckoutTable(), 0, r); }
// The receipt table has no sent_date column, so that field also stays as the caller left it.
void ReadReceipt(const DbQuery& d, TVoucherLine& r) {
  ReadRecord(d, ReceiptTable(), r);
  ComputeVoucherLineTotals(r);
}
void WriteReceipt(DbQuery& q, const TVoucherLine& r) { WriteRecord(q, ReceiptTable(), 0, r); }
void ReadInvoice(const DbQuery& d, TVoucherLine& r) {
  ReadRecord(d, InvoiceTable(), r);
  ComputeVoucherLineTotals(r);
}
void WriteInvoice(DbQuery& q, const TVoucherLine& r) { WriteRecord(q, InvoiceTable(), 0, r); }
void ReadOvernightVoucher(const DbQuery& d, TOvernightVoucher& r) {
  ReadRecord(d, OvernightVoucherTable(), r);
  ComputeOvernightTotals(r);
}
void WriteOvernightVoucher(DbQuery& q, const TOvernightVoucher& r) { WriteRecord(q, OvernightVoucherTable(), 0, r); }
void ReadLaundry(const DbQuery& d, TLaundry& r) { ReadRecord(d, LaundryTable(), r); }
void WriteLaundry(DbQuery& q, const TLaundry& r) { WriteRecord(q, LaundryTable(), 0, r); }

void LoadOffers(DbQuery& qryOffers) {
  // Reset before the query runs, so that entries of an earlier load no longer count if this one
  // fails.
  OfferCount = 0;
  qryOffers.setSql(QStringLiteral("SELECT * FROM offers;"));
  qryOffers.open();
  for (qryOffers.first(); !qryOffers.eof(); qryOffers.next()) {
    // Tested before the row is stored, so the index stays below MaxOffers. Exactly MaxOffers rows
    // end the loop without a message; it takes one row more to get here.
    if (OfferCount == MaxOffers) {
      qryOffers.close();
      ShowMessage(QStringLiteral("Υπάρχουν περισσότερες από %1 προσφορές: υπολογίζονται μόνο οι "
                                 "πρώτες %1.")
                      .arg(MaxOffers));
      return;
    }
    ReadOffer(qryOffers, OfferCache[OfferCount]);
    // Counted after the read, so a row whose reading throws is not part of the cache.
    ++OfferCount;
  }
  qryOffers.close();
}

void SetupRecordQueries(TdmLumarin& dm) {
  dm.qryBookings.setSql(BookingQuerySql);
  StoreStatements(dm.qryBookings, BookingTable());
  // qryRooms gets a select only. Rooms are written through qrySaveRoom, because WriteRecord closes
  // the query it runs on and would shut an open rooms list.
  dm.qryRooms.setSql(RoomsListSql);
  StoreStatements(dm.qrySaveRoom, RoomTable());
  dm.qryOffers.setSql(QStringLiteral("SELECT * FROM offers;"));
  StoreStatements(dm.qryOffers, OfferTable());
  dm.qryLateCheckout.setSql(QStringLiteral("SELECT * FROM late_checkout"));
  StoreStatements(dm.qryLateCheckout, LateCheckoutTable());
  dm.qryLockStatus.setSql(QStringLiteral("SELECT * FROM lock_status"));
  dm.qryEMailSMTP.setSql(QStringLiteral("SELECT * FROM email_smtp"));
}

bool LoadRates(DbConnection& db, int ratesSetId, int roomTypeId, int year, TRates& rates) {
  rates = TRates();
  DbQuery q(db, QStringLiteral("SELECT * FROM rates WHERE ( rates_set_id = :rates_set_id ) AND "
                               "( room_type_id = :room_type_id ) AND ( year = :year )"));
  q.setInt(QStringLiteral("rates_set_id"), ratesSetId);
  q.setInt(QStringLiteral("room_type_id"), roomTypeId);
  q.setInt(QStringLiteral("year"), year);
  q.open();
  if (q.isEmpty()) return false;
  ReadRates(q, rates);
  return true;
}
