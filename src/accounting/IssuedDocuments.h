#pragma once
// The issued receipts, invoices and stay-tax receipts of either hotel as lists: their list
// statements and filters, totals and counts, the withdrawal of the last document with its
// counter, the invoices' sent marks, balance and mail link, the reprints' documents and the .xls
// workbooks of the lists. The three list windows stand on this; nothing here shows a window.

#include "common/Documents.h"
#include "data/Series.h"
#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class TXlsWorkbook;

// Where the issued documents of each hotel are stored, and their rows read as document lines:
// one place for the reprints, the correction and the lists.

// The names a statement over issued documents of one kind uses: its macro ("receipts",
// "invoices", "overnight_tax"), the hotel's table for it ("a_receipts" … "b_overnight_tax") and
// the stem of its columns ("receipt", "invoice", "overnight": receipt_id, invoice_number, …).
// The table is DocumentTable's (data/Series.h). Throws std::out_of_range for another kind.
struct TIssuedTable {
  QString macro;
  QString table;
  QString stem;
};
TIssuedTable IssuedTable(TDocumentKind kind, int hotel);

// The current row of a receipts (kind dkReceipt) or invoices (dkInvoice) dataset as a line of
// that hotel and kind.
TVoucherLine ReadIssuedLine(const DbQuery& dataset, TDocumentKind kind, int hotel);

enum class TIssuedKind { Receipts, Invoices, OvernightTax };

// The counter's kind of a list's kind; "a_receipts", "b_invoices", ... : its table of hotel 1 or 2.
TDocumentKind DocumentKindOf(TIssuedKind kind);
QString IssuedTableName(TIssuedKind kind, int hotel);
// "receipt_number", "invoice_number", "overnight_number".
QString IssuedNumberField(TIssuedKind kind);

// What the invoices list presents.
enum TInvoicesPresentation : int { ipAll = 0, ipSent = 1, ipUnsent = 2 };

// The filter of a list as its window's controls set it.
struct TIssuedFilter {
  int hotel = 1;
  bool byOperator = false;
  int touroperId = 0;
  bool byDates = true;
  QDate from;  // issue dates from .. to, both included
  QDate to;
  // Invoices only.
  int presentation = ipAll;
  bool bySentDate = false;
  QDate sentDate;
  int year = 0;  // the year box: the sent and unsent presentations of an operator keep to it
};

// Sets the list statement of the kind with the filter's condition and parameters (the caller
// opens it). Rows come newest number first; the sent and unsent invoices by operator first.
void SetIssuedList(DbQuery& list, TIssuedKind kind, const TIssuedFilter& filter);

// Sums of net and VAT.
struct TDocumentSums {
  Money net;
  Money vat;
  Money gross() const { return net + vat; }
};
// The receipts total of the summary button: by departure in the period (not by issue date, as
// the list), of the operator when chosen.
TDocumentSums ReceiptSums(DbConnection& db, const TIssuedFilter& filter);
// The sums of the rows a list shows (the invoices' summary).
TDocumentSums ListSums(const DbQuery& list);
// The stay tax of every receipt whose stay left in the period (all of the hotel without dates).
Money OvernightTaxSum(DbConnection& db, const TIssuedFilter& filter);

// Documents in the list as shown: one more for each change of number from a row to the next.
int CountDocuments(const DbQuery& list, TIssuedKind kind);

// The withdrawal of the last document of a kind: the hotel's highest number of the current
// series, and only when it is the last number its counter gave. The user is asked about the
// document by name first (FindLastDocument, WithdrawalQuestion); inside the transaction it is
// found again with locks, and when it is no longer the one named, nothing is withdrawn. Its rows
// go together with the counter's step back, in one transaction, and so does its stay-tax receipt
// when that is the last of its own series (the question says so; otherwise it says which receipt
// stays and why). A receipt or invoice frees the bookings of every stay on its lines for a new
// departure document; the lines of an extra service (its service stored where a room would
// stand) free none. A refusal changes nothing and says why; a database error is thrown after the
// rollback.
struct TWithdrawnStay {
  QString booking_number;
  QDate departure;
};
struct TLastDocument {
  QString refusal;  // nothing to withdraw, and why
  QString series;
  int number = 0;
  QDate issued;
  QString customer;                  // the operator, with the guest's name; the guest of a stay-tax receipt
  Money amount;                      // the sum of its lines
  QVector<TWithdrawnStay> bookings;  // the stays it freed
  // A receipt's or invoice's stay-tax receipt, when one names it (id 0: none).
  int stayTaxId = 0;
  QString stayTaxSeries;
  int stayTaxNumber = 0;
  Money stayTaxAmount;
  bool stayTaxGoes = false;  // the last of its own series: withdrawn with the document
  QString stayTaxStays;      // otherwise, why it stays
};
TLastDocument FindLastDocument(DbConnection& db, TIssuedKind kind, int hotel);
// "Θέλετε να διαγράψετε το τελευταίο παραστατικό;" with the document's name, date, customer and
// amount, and what becomes of its stay-tax receipt.
QString WithdrawalQuestion(TIssuedKind kind, const TLastDocument& document);
struct TWithdrawal {
  bool done = false;
  QString series;
  int number = 0;
  QString refusal;         // why nothing was withdrawn
  TLastDocument document;  // what was withdrawn
};
// asked: the document the question named; without it, whatever is last when the transaction
// runs.
TWithdrawal WithdrawLastDocument(DbConnection& db, TIssuedKind kind, int hotel,
                                 const std::optional<TLastDocument>& asked = std::nullopt);
// What the user reads after a withdrawal: both documents gone, or the stay-tax receipt that
// stays and why, or the reminder to withdraw the other document by hand.
QString WithdrawalDoneText(TIssuedKind kind, const TWithdrawal& withdrawal);

// The invoices' sent marks of an operator. mark: set them (else clear them). In the all
// presentation every invoice of the operator issued from .. to takes the to date (or loses its
// mark); in the unsent one, the unsent invoices of today's year take today; in the sent one the
// marks of sentDate are cleared. Marking the sent presentation or clearing the unsent one does
// nothing: std::nullopt. Otherwise the rows changed.
std::optional<int> MarkInvoicesSent(DbConnection& db, const TIssuedFilter& filter, bool mark, const QDate& today);

// The operator's mail address; the subject "<hotel's own operator> INVOICES <last row's issue
// date> - <first row's issue date>".
QString OperatorEmail(DbConnection& db, int touroperId);
QString InvoicesEmailSubject(DbConnection& db, int hotel, const DbQuery& list);
// The mailto link to the operator, every part percent-encoded: a subject or profile with "&",
// "?" or spaces arrives whole.
QString OperatorMailLink(const QString& email, const QString& subject, const QString& profileName);

// The invoices of the list against the operator's (or everyone's) payments of the year of the
// list's last row.
struct TInvoicesBalance {
  bool withOperator = false;
  Money invoices;
  Money payments;
  Money commission;
  Money rest() const { return invoices - commission - payments; }
};
TInvoicesBalance InvoicesBalance(DbConnection& db, const DbQuery& list, bool byOperator, int touroperId);
QString InvoicesBalanceText(const TInvoicesBalance& b);

// A reprint's number from the input box: a whole number above 0, else nothing.
std::optional<int> ParseDocumentNumber(const QString& text);

// One receipt or invoice of a list: a run of rows with one number; texts from its first row,
// money summed over the run.
struct TListedDocument {
  int number = 0;
  QDate issue_date;
  QDate arrival;
  QDate departure;
  QDate sent_date;
  QString touroper_name;
  QString booking_number;
  QString guest_name;
  Money rooms;  // net + VAT
  Money food;   // net + VAT
  Money net;    // rooms and food net
};
QVector<TListedDocument> GatherDocuments(const DbQuery& list, TIssuedKind kind);

// The .xls workbooks of the lists ("Calibri" 11, yellow bold headers, totals as formulas).
void BuildReceiptsWorkbook(TXlsWorkbook& wb, const QVector<TListedDocument>& docs, int commission);
struct TPaymentRow {
  QDate date;
  Money amount;
};
// The invoices; with a balance, the second sheet of the operator's payments against them.
struct TInvoicesExport {
  bool balance = false;
  bool withSentColumn = false;  // the operator is paid by bank transfer
  int commission = 0;
  QVector<TPaymentRow> payments;  // newest first
};
void BuildInvoicesWorkbook(TXlsWorkbook& wb, const QVector<TListedDocument>& docs, const TInvoicesExport& how);
void BuildStatementWorkbook(TXlsWorkbook& wb, const QVector<TListedDocument>& docs, const QString& operatorName);
void BuildOvernightWorkbook(TXlsWorkbook& wb, const DbQuery& list);
// The commission and bank-transfer flag of an operator, and its payments of a year.
struct TOperatorTerms {
  int commission = 0;
  bool invoicesSend = false;
};
TOperatorTerms ReadOperatorTerms(DbConnection& db, int touroperId);
QVector<TPaymentRow> ReadPayments(DbConnection& db, int touroperId, int year);

// File names proposed for the exports (without ".xls"). monthFrom/monthTo are the month boxes'
// texts (empty while the dates are off); operatorName empty while the operator filter is off.
QString MonthsExportName(const QString& stem, const QString& operatorName, const QString& monthFrom,
                         const QString& monthTo);
// "<stem><operator> <last date> - <first date>", dates "dd-MM-yy" of the list's last and first
// documents (today's date for an empty list).
QString DatesExportName(const QString& stem, const QString& operatorName, const QVector<TListedDocument>& docs);

// Saves the workbook through the one export path (common/ExportFile.h): into folder under
// name + ".xls" without a question when a folder was chosen, else where the save dialog says;
// not offered to open. The path written, or empty.
QString SaveExportWorkbook(const TXlsWorkbook& wb, const QString& folder, const QString& name);
