#pragma once
// The text window of an issued document and the reprints of issued documents, for the lists of
// receipts, invoices and stay-tax receipts.

#include "common/Documents.h"
#include "data/Series.h"
#include "platform/db/DbConnection.h"

class QWidget;

// Shows a receipt or invoice of services (lines 1..VoucherLineCount, each with hotel_id, kind and
// touroper_name set; VoucherTourOper the customer of an invoice) as fixed-width text, modally;
// its printer picture prints the text on the printer or, with "PDF" ticked, as a PDF file.
void ShowVoucherText(QWidget* owner, const TVoucherDocument& document);
// The same for a stay-tax receipt (hotel_id set).
void ShowOvernightTaxText(QWidget* owner, const TOvernightVoucher& voucher);

// Where a reprint goes: each document as its own print job on the workstation's printer or its
// PDF printer, or each document shown in the text window, one after the other.
enum class TReprintOutput { Printer, Pdf, View };

// Reprints the documents of one kind (receipts, invoices or stay-tax receipts) of hotel 1 or 2
// numbered fromNumber..toNumber: receipts and invoices issued in year, stay-tax receipts of any
// year. A document is the lines that share series, number and issue date. Returns the number of
// documents found: 0 means nothing was printed or shown.
int ReprintDocuments(QWidget* owner, DbConnection& db, TDocumentKind kind, int hotel, int fromNumber, int toNumber,
                     int year, TReprintOutput output);
