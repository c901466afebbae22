#pragma once
// Where the issued documents of each hotel are stored, and their rows read as document lines:
// one place for the reprints and the correction.

#include "common/DocumentRecords.h"
#include "data/Series.h"
#include "platform/db/DbQuery.h"

#include <QString>

// The names a statement over issued documents of one kind uses: its macro ("receipts",
// "invoices", "overnight_tax"), the hotel's table for it ("a_receipts" … "b_overnight_tax") and
// the stem of its columns ("receipt", "invoice", "overnight": receipt_id, invoice_number, …).
// Throws std::out_of_range for a hotel other than 1 or 2.
struct TIssuedTable {
  QString macro;
  QString table;
  QString stem;
};
TIssuedTable IssuedTable(TDocumentKind kind, int hotel);

// The current row of a receipts (kind dkReceipt) or invoices (dkInvoice) dataset as a line of
// that hotel and kind.
TVoucherLine ReadIssuedLine(const DbQuery& dataset, TDocumentKind kind, int hotel);
