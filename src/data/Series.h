#pragma once
// Document series (letters and next numbers of receipts, invoices and stay-tax receipts of both
// hotels) and the colour parameters, stored in table `params` like the other parameters.
//
// Document numbers: a document takes its number with TakeNextNumber inside the transaction that
// stores it (RunNumberedTransaction). The counter row is locked and advanced on the server, so
// two workstations issuing documents at the same moment get different, consecutive numbers, and
// a rolled-back document gives its number back with the transaction. The in-memory copies
// (APYNumber1 …), which only show the next number, follow the counters when that transaction
// commits and stay as they were when it rolls back.

#include "platform/db/DbConnection.h"

#include <QString>
#include <functional>

// Reads the series letters and numbers, the board-set names, the default board set and the
// hotels' tour operators.
void ReadSeries(DbConnection& db);
// Stores the series letters and numbers that changed since they were read (the demo hotel's
// builder; the series dialog saves through SaveSeriesSettings, documents through TakeNextNumber).
void WriteSeries(DbConnection& db);
// Stores the colours and grid flags (and the comparison year) that changed since they were read.
void WriteColors(DbConnection& db);

enum TDocumentKind : int {
  dkReceipt = 0,      // ΑΠΥ, key stem APY
  dkInvoice = 1,      // ΤΠΥ, key stem TPY
  dkOvernightTax = 2  // stay-tax receipt, key stem TD
};

// The hotel whose counters and tables take a document of a booking or line of hotel_id: hotel 1
// for 1 and hotel 2 for any other value, as a document prints hotel 2's letterhead for any value
// but 1 (a stored hotel is 1 or 2; a row without one goes with hotel 2's documents throughout).
int DocumentHotel(int hotelId);
// The table of a kind of document of hotel_id: "a_receipts", "b_invoices", "a_overnight_tax", ...
QString DocumentTable(TDocumentKind kind, int hotelId);

// The key of the next number of a kind of document of hotel 1 or 2 ("TDΝumber2" for hotel 2's
// stay-tax receipts, with a Greek Nu).
QString SeriesNumberKey(TDocumentKind kind, int hotel);
QString SeriesLetterKey(TDocumentKind kind, int hotel);

// Runs work as the one transaction of a document (joining the caller's when one is open), in
// which TakeNextNumber and GiveBackNumber move the counters. When it commits, the in-memory
// copies of the counters it moved take their new values; when it fails it is rolled back, the
// copies stay as they were and the error goes on to the caller. Inside a transaction the caller
// opened, the copies are left alone (the caller re-reads the series after its commit).
void RunNumberedTransaction(DbConnection& db, const std::function<void()>& work);

// Takes the next number of the counter under the key: the counter row is locked until the
// caller's transaction ends, advanced by one, and the number it held is returned. Must run
// inside a transaction (throws DbError otherwise).
int TakeNextNumber(DbConnection& db, const QString& numberKey);
// Gives a number back when the document that took it is deleted: the counter steps back only
// when that number is still the last one issued; returns whether it did. Runs inside the
// caller's transaction.
bool GiveBackNumber(DbConnection& db, const QString& numberKey, int number);
