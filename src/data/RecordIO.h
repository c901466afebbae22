#pragma once
// Readers and writers of the row records (common/Records.h), all driven by the column tables of
// data/RecordTable.h.
//
// A reader takes the current row of any open dataset, finds every column by name (the first
// column of that name, so a joined query lists its own table first) and fills the record; NULL
// reads as 0, false, empty text or day zero; a missing column raises DbError.
//
// A writer takes the caller's query: mode 0 runs its stored insert, any other mode its stored
// update keyed by the "Old_<key>" parameter, with one named parameter per column. A query that
// carries no stored statements gets its table's (StoreStatements). The query's select is kept;
// bookings, tour operators, room types, rates, offers, charges, board, late check-outs and former
// guests reopen it afterwards, the others leave the query closed. Writers neither catch errors
// nor open transactions.

#include "data/RecordTable.h"
#include "common/RecordsFwd.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

class TdmLumarin;

// The single-booking query (bookings first, then the room, its type and the operator; parameter
// :booking_id) and the rooms list.
extern const QString BookingQuerySql;
extern const QString RoomsListSql;

void ReadBooking(const DbQuery& dataset, TBooking& booking);
void WriteBooking(DbQuery& query, int mode, const TBooking& booking);

// Fills every column field; when booking_id is not -1 also CurrentBooking, read through
// qryBookings (which gets BookingQuerySql when it has no statement).
void ReadRoom(const DbQuery& dataset, TRoom& room, DbQuery& qryBookings);
// Mode 0 inserts; any other mode updates the row numbered oldRoomNumber (which renumbers it when
// the record's number differs). The query is left closed.
void WriteRoom(DbQuery& qrySaveRoom, int mode, const TRoom& room, const QString& oldRoomNumber);
// Writes room back as an empty room: no booking, no guests, no wake-up call; number, type,
// hotel, floor, views, note, beds and availability stay.
void ClearRoom(DbQuery& qrySaveRoom, const TRoom& room);
// The room as ClearRoom writes it.
TRoom EmptiedRoom(const TRoom& room);
// room_type_id of the room; 0 for an empty number or a number that no room has.
int RoomTypeOfRoom(DbConnection& connection, const QString& roomNumber);

void ReadTourOper(const DbQuery& dataset, TTourOper& tourOper);
void WriteTourOper(DbQuery& query, int mode, const TTourOper& tourOper);
void ReadRoomType(const DbQuery& dataset, TRoomType& roomType);
void WriteRoomType(DbQuery& query, int mode, const TRoomType& roomType);
void ReadRates(const DbQuery& dataset, TRates& rates);
// The rates row of the set, room type and year; false (rates left all zero) when there is none.
bool LoadRates(DbConnection& db, int ratesSetId, int roomTypeId, int year, TRates& rates);
void WriteRates(DbQuery& query, int mode, const TRates& rates);
void ReadOffer(const DbQuery& dataset, TOffer& offer);
void WriteOffer(DbQuery& query, int mode, const TOffer& offer);
void ReadCharge(const DbQuery& dataset, TCharge& charge);
void WriteCharge(DbQuery& query, int mode, const TCharge& charge);
void ReadOldGuest(const DbQuery& dataset, TOldGuest& oldGuest);
// The update is keyed by oldGuestId, not by the record's own key.
void WriteOldGuest(DbQuery& query, int mode, const TOldGuest& oldGuest, int oldGuestId);
void ReadGuestOffer(const DbQuery& dataset, TGuestOffer& guestOffer);
void WriteGuestOffer(DbQuery& query, int mode, const TGuestOffer& guestOffer);

// Insert-only writers. Receipts, invoices and stay-tax receipts run on the caller's "&receipts",
// "&invoices" or "&overnight_tax" macro (hotel 1's or hotel 2's table).
// On the data module's qryLateCheckout; the amount goes as a whole number.
void WriteLateCheckout(DbQuery& qryLateCheckout, const TLateCheckout& lateCheckout);
// Read the document's columns; hotel_id, kind, touroper_name and display_name stay as they were.
void ReadReceipt(const DbQuery& dataset, TVoucherLine& line);
void WriteReceipt(DbQuery& query, const TVoucherLine& line);
void ReadInvoice(const DbQuery& dataset, TVoucherLine& line);
void WriteInvoice(DbQuery& query, const TVoucherLine& line);
// hotel_id stays as it was.
void ReadOvernightVoucher(const DbQuery& dataset, TOvernightVoucher& voucher);
void WriteOvernightVoucher(DbQuery& query, const TOvernightVoucher& voucher);
void ReadLaundry(const DbQuery& dataset, TLaundry& laundry);
void WriteLaundry(DbQuery& query, const TLaundry& laundry);

// Fills OfferCache with every offer ("SELECT * FROM offers;" on qryOffers), at most MaxOffers;
// more rows are reported once and left out of the cache.
void LoadOffers(DbQuery& qryOffers);

// Gives the data module's shared record queries their statements (select, and the stored insert
// and update where a writer runs on them). Called once when the data module is created.
void SetupRecordQueries(TdmLumarin& dm);
