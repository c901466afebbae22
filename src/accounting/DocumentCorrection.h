#pragma once
// The correction of one issued row of a receipt or an invoice of services: the customer, the
// guest's name and the payment of the whole document, and the accommodation and board amounts of
// the row, split again into net amount and VAT.

#include "common/DocumentRecords.h"
#include "platform/db/DbConnection.h"

// Net amounts and VAT of the row's two gross amounts in cents, as a line is issued
// (SetLineAmounts): VAT of accommodation at VATRooms and of board at VATFood; net = gross − VAT.
// The row stores the two rates with its amounts, as an issued line does.
struct TCorrectedAmounts {
  Money rooms_net, rooms_vat, food_net, food_vat;
  int vat_rooms = 0, vat_food = 0;
  Money Total() const { return rooms_net + rooms_vat + food_net + food_vat; }
};
TCorrectedAmounts SplitCorrectedAmounts(Money roomsGross, Money foodGross);

// What the user chose. A payment outside 0..3 or a tour operator of 0 (nothing chosen) keeps
// the document's own.
struct TVoucherCorrection {
  int touroper_id = 0;
  QString guest_name;  // trimmed and cut to its column
  int payment = -1;
  Money roomsGross, foodGross;
};

// The row rowId of hotel 1's or 2's receipts or invoices, with hotel_id and kind set; false when
// there is none.
bool ReadVoucherRow(DbConnection& db, bool isInvoice, int hotel, int rowId, TVoucherLine& line);

// Stores the correction in one transaction: the row is read again under a lock and must still be
// as asRead (another workstation may have corrected or withdrawn it meanwhile; the user is then
// told to open it again and nothing is written). Customer, guest name and payment go to every
// row of the document (the rows of the same series, number and issue date); the amounts to this
// row only.
void SaveVoucherCorrection(DbConnection& db, bool isInvoice, int hotel, const TVoucherLine& asRead,
                           const TVoucherCorrection& correction);

// An amount in the shortest notation: no trailing zeros of its decimals, no decimal separator
// for a whole amount ("113", "113,5"), with the workstation's separator.
QString ShortestAmountText(Money amount);
