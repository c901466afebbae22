#pragma once
// Issued documents as fixed-width text (what the document window shows and prints), and the
// issued documents of a number range read back for a reprint.
//
// The text is laid out for a fixed-pitch font: a text field's width counts characters, so a
// column stands under its header for Greek and Latin text alike; amounts have two decimals with
// the workstation's decimal separator and no grouping. Nothing here reads a table.

#include "common/Documents.h"
#include "data/Series.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <QStringList>

// The receipt or invoice of services of lines 1..VoucherLineCount (the first line decides the
// kind, the hotel's header and the booking shown); VoucherTourOper is the customer of an invoice.
// Throws std::out_of_range for a document of no line or of more than MaxVoucherLines.
QStringList ServicesVoucherText(const TVoucherDocument& document);
// The stay-tax receipt.
QStringList OvernightTaxVoucherText(const TOvernightVoucher& voucher);

// The room type as the rooms table of the text shows it: cut to 14 characters and
// right-aligned in 14.
QString VoucherRoomTypeField(const QString& roomType);

// The receipts (dkReceipt) or invoices (dkInvoice) of hotel 1 or 2 numbered from..to and issued
// in year, as documents: the lines that share series, number and issue date make one document,
// in number order from the highest, lines by room. Each line carries its hotel, kind and the
// operator's display name; an invoice's VoucherTourOper is its operator's record. A document of
// more lines than a document holds is refused with a message naming it.
QList<TVoucherDocument> ReadVoucherDocuments(DbConnection& db, TDocumentKind kind, int hotel, int fromNumber,
                                             int toNumber, int year);
// The stay-tax receipts of hotel 1 or 2 numbered from..to, of any year, one per row.
QList<TOvernightVoucher> ReadOvernightDocuments(DbConnection& db, int hotel, int fromNumber, int toNumber);
