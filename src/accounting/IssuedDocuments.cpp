/*
 * Lists, totals, withdraws, marks as sent, mails and exports the issued receipts, invoices and
 * stay-tax receipts of two hotels. SetIssuedList prepares a query that the caller opens; its rows
 * then feed ListSums, CountDocuments, InvoicesBalance and GatherDocuments, and the gathered
 * documents feed the workbook builders. A withdrawal goes from FindLastDocument and
 * WithdrawalQuestion to WithdrawLastDocument, which reads everything again under locks before it
 * deletes, and ends in WithdrawalDoneText. Statements name their table through a macro, filled in
 * by kind and hotel, so one text serves both hotels. Several steps rely on the lines of one
 * document standing next to each other in the list.
 */
#include "accounting/IssuedDocuments.h"

#include "common/ExportFile.h"
#include "common/NumberFormat.h"
#include "common/NumberInput.h"
#include "common/ParamsHotel.h"
#include "accounting/RoomUpgradeReceipt.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "data/RecordIO.h"
#include "data/Series.h"
#include "platform/core/Rounding.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"
#include "platform/xls/XlsWriter.h"
#include "platform/core/Clock.h"

#include <QSet>
#include <QUrl>
#include <stdexcept>

// Both arrays are indexed by the enum's value, so their order has to follow TDocumentKind.
// DocumentTable must run before the indexing, since its refusal keeps an unknown kind from reading
// past their ends.
TIssuedTable IssuedTable(TDocumentKind kind, int hotel) {
  static const char* const macros[] = {"receipts", "invoices", "overnight_tax"};
  static const char* const stems[] = {"receipt", "invoice", "overnight"};
  const QString table = DocumentTable(kind, hotel);  // refuses a kind it does not know
  return {QString::fromLatin1(macros[kind]), table, QString::fromLatin1(stems[kind])};
}

// Fills a line from the query's current row. The hotel comes from the caller, and hotel and kind
// are set after the read so that they hold whatever the read put there. A stay-tax receipt has no
// such line and throws.
TVoucherLine ReadIssuedLine(const DbQuery& dataset, TDocumentKind kind, int hotel) {
  TVoucherLine line;
  if (kind == dkInvoice) ReadInvoice(dataset, line);
  else if (kind == dkReceipt) ReadReceipt(dataset, line);
  else throw std::out_of_range("receipts or invoices only");
  line.hotel_id = hotel;
  line.kind = kind == dkInvoice ? 1 : 0;
  return line;
}

namespace {
// The name must match the one after "&" in the statements, or setMacro would fill in nothing. The
// default branch stands for the stay-tax receipts here and in the similar switches below.
QString MacroOf(TIssuedKind kind) {
  switch (kind) {
    case TIssuedKind::Receipts: return QStringLiteral("receipts");
    case TIssuedKind::Invoices: return QStringLiteral("invoices");
    default: return QStringLiteral("overnight_tax");
  }
}

QString SeriesField(TIssuedKind kind) {
  switch (kind) {
    case TIssuedKind::Receipts: return QStringLiteral("receipt_series");
    case TIssuedKind::Invoices: return QStringLiteral("invoice_series");
    default: return QStringLiteral("overnight_series");
  }
}

// Brings any hotel number to 1 or 2: whatever is not 2 counts as hotel 1, so table names and
// counter keys agree on the hotel.
int Hotel(int hotel) { return hotel == 2 ? 2 : 1; }
}  // namespace

TDocumentKind DocumentKindOf(TIssuedKind kind) {
  switch (kind) {
    case TIssuedKind::Receipts: return dkReceipt;
    case TIssuedKind::Invoices: return dkInvoice;
    default: return dkOvernightTax;
  }
}

QString IssuedTableName(TIssuedKind kind, int hotel) { return IssuedTable(DocumentKindOf(kind), Hotel(hotel)).table; }

// Also names the column by which CountDocuments and GatherDocuments tell one document from the
// next.
QString IssuedNumberField(TIssuedKind kind) {
  switch (kind) {
    case TIssuedKind::Receipts: return QStringLiteral("receipt_number");
    case TIssuedKind::Invoices: return QStringLiteral("invoice_number");
    default: return QStringLiteral("overnight_number");
  }
}

// ---- lists ----

void SetIssuedList(DbQuery& list, TIssuedKind kind, const TIssuedFilter& f) {
  // The query object is reused from one filter to the next: parameters of the previous filter must
  // go, since the new statement may not contain them. The query is left closed, and the caller
  // opens it.
  list.close();
  list.clearParams();
  const QString macro = MacroOf(kind);
  const QString table = QLatin1Char('&') + macro;
  QString where;
  auto dates = [&] {
    list.setDate(QStringLiteral("from_issue_date"), f.from);
    list.setDate(QStringLiteral("to_issue_date"), f.to);
  };
  QString select, order;
  // For stay-tax receipts the filter's period and hotel count; operator and presentation are not
  // looked at. The tax is nights x tax per night x rooms: 3 nights at 1.50 for 2 rooms make 9.00.
  if (kind == TIssuedKind::OvernightTax) {
    select = QStringLiteral(
                 "SELECT *, DATEDIFF( departure, arrival ) AS days, "
                 "(( tax_per_night * DATEDIFF( departure, arrival )) * num_of_rooms ) AS total_tax, "
                 "CONCAT( voucher_series, voucher_number ) AS full_voucher_number FROM ") +
             table;
    order = QStringLiteral(" ORDER BY overnight_number DESC");
    if (f.byDates) {
      where = QStringLiteral("( issue_date >= :from_issue_date ) AND ( issue_date <= :to_issue_date )");
      dates();
    }
  } else {
    // The document's own columns: the operator's many others would only slow a year's list down.
    // The amounts as the line's document shows them (LineInCents), for the grid and its sums.
    select = QStringLiteral("SELECT ") + table + QStringLiteral(".*, DATEDIFF( departure, arrival ) AS days, ") +
             QLatin1String(SqlLineRoomsNetCents) + QStringLiteral(" AS line_rooms_net, ") +
             QLatin1String(SqlLineFoodNetCents) + QStringLiteral(" AS line_food_net, ") +
             QLatin1String(SqlLineNetCents) + QStringLiteral(" AS total_net, ") + QLatin1String(SqlLineVatCents) +
             QStringLiteral(" AS total_vat, ") + QLatin1String(SqlLineGrossCents) +
             QStringLiteral(" AS grand_total, touroper.display_name AS touroper_name, touroper.touroper_id FROM ") +
             table + QStringLiteral(" INNER JOIN touroper ON ") + table +
             QStringLiteral(".touroper_id = touroper.touroper_id");
    // Receipts are not split into sent and unsent, so f.presentation is ignored for them.
    const int mode = kind == TIssuedKind::Invoices ? f.presentation : ipAll;
    // Sorting by the length of the room first puts room 9 before room 10, which plain text order
    // would reverse. The number comes ahead of the room in each order, so that the lines of one
    // document stay together.
    if (kind == TIssuedKind::Receipts)
      order = QStringLiteral(" ORDER BY receipt_number DESC, LENGTH( room_number ), room_number");
    else if (mode == ipAll) order = QStringLiteral(" ORDER BY invoice_number DESC, LENGTH( room_number ), room_number");
    else order = QStringLiteral(" ORDER BY touroper_name, invoice_number DESC, LENGTH( room_number ), room_number");
    const QString op = QStringLiteral("( touroper.touroper_id = :touroper_id )");
    const QString period = QStringLiteral("(( issue_date >= :from_issue_date ) AND ( issue_date <= :to_issue_date ))");
    const QString sent = QStringLiteral("( sent_date <> " SQL_DAY_ZERO " )");
    // Unsent invoices are listed just for operators whose invoices_send is set; the day zero in
    // sent_date is the mark of an invoice not yet sent.
    const QString unsent = QStringLiteral("( sent_date = " SQL_DAY_ZERO " AND invoices_send )");
    const QString inYear = SqlInYear(QStringLiteral("issue_date"), QStringLiteral("issue_date_year"));
    QStringList parts;
    if (mode == ipAll) {
      if (f.byOperator) parts << op;
      // The comma operator keeps both steps under the one if: the period's two parameters are
      // bound exactly when its text enters the statement.
      if (f.byDates) parts << period, dates();
    } else if (mode == ipSent) {
      if (f.byOperator) parts << op;
      // One sending day is looked up in all years. Without it, the year limits the sent invoices
      // just when an operator is chosen; otherwise the sent invoices of all years are listed.
      if (f.bySentDate) {
        parts << QStringLiteral("( sent_date = :sent_date )");
        list.setDate(QStringLiteral("sent_date"), f.sentDate);
      } else {
        if (f.byOperator) parts << inYear;
        parts << sent;
      }
    } else {
      if (f.byOperator) parts << op;
      // The unsent view is limited to f.year whether or not an operator is chosen, unlike the sent
      // view.
      parts << inYear << unsent;
    }
    // Operator and year are bound by looking at the conditions really collected, so a new branch
    // above needs no binding of its own as long as it adds these same strings.
    if (parts.contains(op)) list.setInt(QStringLiteral("touroper_id"), f.touroperId);
    if (parts.contains(inYear)) list.setInt(QStringLiteral("issue_date_year"), f.year);
    where = parts.join(QStringLiteral(" AND "));
  }
  // With no condition the WHERE is dropped altogether, as an empty one would be a syntax error.
  list.setSql(select + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + order);
  list.setMacro(macro, IssuedTableName(kind, f.hotel));
}

// Sums receipts in the database, without a list. The period is measured on the departure, whereas
// SetIssuedList measures it on the issue date, so the same two days can cover different receipts
// in the two.
TDocumentSums ReceiptSums(DbConnection& db, const TIssuedFilter& f) {
  QStringList parts;
  DbQuery q(db);
  if (f.byOperator) {
    parts << QStringLiteral("( touroper_id = :touroper_id )");
    q.setInt(QStringLiteral("touroper_id"), f.touroperId);
  }
  if (f.byDates) {
    parts << QStringLiteral("( departure >= :from_date ) AND ( departure <= :to_date )");
    q.setDate(QStringLiteral("from_date"), f.from);
    q.setDate(QStringLiteral("to_date"), f.to);
  }
  // Each line is brought to cents inside the SUM, so the totals agree with the documents' own
  // figures instead of rounding once at the end.
  q.setSql(QStringLiteral("SELECT SUM( ") + QLatin1String(SqlLineNetCents) + QStringLiteral(" ) AS net, SUM( ") +
           QLatin1String(SqlLineVatCents) + QStringLiteral(" ) AS vat FROM &receipts") +
           (parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "))));
  q.setMacro(QStringLiteral("receipts"), IssuedTableName(TIssuedKind::Receipts, f.hotel));
  q.open();
  return {q.asMoney(QStringLiteral("net")), q.asMoney(QStringLiteral("vat"))};
}

// Needs the total_net and total_vat columns that SetIssuedList gives receipts and invoices; a
// stay-tax list has neither. Rows are read by index, so the list's cursor is not used.
TDocumentSums ListSums(const DbQuery& list) {
  TDocumentSums s;
  const int net = list.fieldIndex(QStringLiteral("total_net")), vat = list.fieldIndex(QStringLiteral("total_vat"));
  for (int r = 0; r < list.recordCount(); ++r) {
    s.net += Money::fromVariant(list.value(r, net));
    s.vat += Money::fromVariant(list.value(r, vat));
  }
  return s;
}

Money OvernightTaxSum(DbConnection& db, const TIssuedFilter& f) {
  DbQuery q(db, QStringLiteral("SELECT SUM(( DATEDIFF( departure, arrival ) * tax_per_night ) * num_of_rooms ) AS "
                               "grand_total FROM &overnight_tax") +
                    (f.byDates ? QStringLiteral(" WHERE ( departure >= :from_date ) AND ( departure <= :to_date )")
                               : QString()));
  if (f.byDates) {
    q.setDate(QStringLiteral("from_date"), f.from);
    q.setDate(QStringLiteral("to_date"), f.to);
  }
  q.setMacro(QStringLiteral("overnight_tax"), IssuedTableName(TIssuedKind::OvernightTax, f.hotel));
  q.open();
  return q.asMoney(QStringLiteral("grand_total"));
}

// Counts changes of number from row to row, so the lines of a document must be adjacent: 12, 12,
// 11 gives 2.
int CountDocuments(const DbQuery& list, TIssuedKind kind) {
  const int field = list.fieldIndex(IssuedNumberField(kind));
  int count = 0;
  // No issued number is negative, so the first row counts as a new document.
  qint64 previous = -1;
  for (int r = 0; r < list.recordCount(); ++r) {
    const qint64 n = list.value(r, field).toLongLong();
    if (n != previous) ++count;
    previous = n;
  }
  return count;
}

// ---- withdrawal ----

namespace {
const QString NoLock;
// The lock texts are appended to a finished SELECT, hence the leading space. The share lock lets
// others read the row but not change it until the transaction ends; the update lock also keeps out
// other locking reads.
const QString ShareLock = QStringLiteral(" LOCK IN SHARE MODE");
const QString UpdateLock = QStringLiteral(" FOR UPDATE");

// A params row, matched byte for byte (the collation ignores case); lock: NoLock, ShareLock or
// UpdateLock.
QVariant ReadParam(DbConnection& db, const QString& key, const QString& column, const QString& lock) {
  // key_name is selected along with the value because the comparison in SQL may also return a key
  // that differs in case; the loop below picks the exact one. If there is none, the result is a
  // null QVariant, which callers test for.
  DbQuery q(db, QStringLiteral("SELECT key_name, ") + column +
                    QStringLiteral(" FROM params WHERE key_name = :key_name") + lock);
  q.setText(QStringLiteral("key_name"), key);
  q.open();
  for (q.first(); !q.eof(); q.next())
    if (q.asText(QStringLiteral("key_name")) == key) return q.value(column);
  return {};
}

// The receipt of an extra service stores the service where a room would stand; its lines free
// no booking. A room of any name, also one renamed or removed since the stay, is a room.
bool IsServiceLine(const QString& room) { return room == QLatin1String("UPGRADE") || UpgradeServices().contains(room); }

QString DateText(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString AmountText(Money m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }

// Shared by the stay-tax lookup and the withdrawal's own line query; both read the result back
// under the alias total_tax.
const QString StayTaxAmount =
    QStringLiteral("( DATEDIFF( departure, arrival ) * tax_per_night ) * num_of_rooms AS total_tax");

// Finds the stay-tax receipt that names the document and whether it is the last of its own
// series (then it goes with the document).
void ReadStayTaxOf(DbConnection& db, TIssuedKind kind, int hotel, TLastDocument& d, const QVariant& taxNext,
                   const QString& taxSeries, const QString& lock) {
  const QString table = IssuedTableName(TIssuedKind::OvernightTax, hotel);
  // Several stay-tax receipts may name the same series and number. The comparison of issue dates
  // yields 1 or 0, so sorting it downwards prefers a receipt issued on the document's own day, and
  // the highest id decides among the rest.
  DbQuery tax(db, QStringLiteral("SELECT overnight_id, overnight_series, overnight_number, ") + StayTaxAmount +
                      QStringLiteral(" FROM &overnight_tax WHERE ( voucher_series = :series ) AND "
                                     "( voucher_number = :number ) AND ( voucher_name IN ( :name_1, :name_2 )) "
                                     "ORDER BY ( issue_date = :issue_date ) DESC, overnight_id DESC LIMIT 1") +
                      lock);
  tax.setMacro(QStringLiteral("overnight_tax"), table);
  tax.setText(QStringLiteral("series"), d.series);
  tax.setInt(QStringLiteral("number"), d.number);
  // The partner hotel's stay-tax receipt names its invoice "ΤΠY", with a Latin Y.
  tax.setText(QStringLiteral("name_1"), kind == TIssuedKind::Receipts ? QStringLiteral("ΑΠΥ") : QStringLiteral("ΤΠΥ"));
  tax.setText(QStringLiteral("name_2"), kind == TIssuedKind::Receipts ? QStringLiteral("ΑΠΥ") : QStringLiteral("ΤΠY"));
  tax.setDate(QStringLiteral("issue_date"), d.issued);
  tax.open();
  // Without a match the stay-tax fields keep their initial values, and the messages then treat the
  // document as having no stay-tax receipt.
  if (tax.isEmpty()) return;
  d.stayTaxId = int(tax.asInt(QStringLiteral("overnight_id")));
  d.stayTaxSeries = tax.asText(QStringLiteral("overnight_series"));
  d.stayTaxNumber = int(tax.asInt(QStringLiteral("overnight_number")));
  d.stayTaxAmount = tax.asMoney(QStringLiteral("total_tax"));

  // The highest number in the series of the receipt found, which need not be the series in use
  // now.
  DbQuery last(db, QStringLiteral("SELECT overnight_number FROM &overnight_tax WHERE overnight_series = :series "
                                  "ORDER BY overnight_number DESC LIMIT 1") +
                       lock);
  last.setMacro(QStringLiteral("overnight_tax"), table);
  last.setText(QStringLiteral("series"), d.stayTaxSeries);
  last.open();
  const int lastNumber = int(last.asInt(QStringLiteral("overnight_number")));
  // Three conditions must hold for the receipt to go: nothing was issued after it in its series,
  // that series is still the current one, and the counter stands right behind it. Number 41 goes
  // when the counter says 42 and stays when it says 43. The first condition that fails supplies
  // the reason shown to the user.
  if (lastNumber > d.stayTaxNumber)
    d.stayTaxStays = QStringLiteral("μετά από αυτήν εκδόθηκε η %1%2").arg(d.stayTaxSeries).arg(lastNumber);
  else if (d.stayTaxSeries != taxSeries)
    d.stayTaxStays = QStringLiteral("οι αποδείξεις φόρου διαμονής εκδίδονται τώρα στη σειρά \"%1\"").arg(taxSeries);
  else if (taxNext.isNull() || qint64(d.stayTaxNumber) + 1 != taxNext.toLongLong())
    d.stayTaxStays = QStringLiteral("ο μετρητής της σειράς της δείχνει επόμενο αριθμό %1").arg(taxNext.toLongLong());
  // An empty reason is what allows the deletion, so each new obstacle has to set stayTaxStays.
  d.stayTaxGoes = d.stayTaxStays.isEmpty();
}

// What a withdrawal of the hotel's last document of the kind would take, read as the
// withdrawal reads it. lock: NoLock for the question; UpdateLock inside the withdrawal, where
// the counters are locked first, as an issuer takes them (the document's, then the stay-tax
// receipts'), then the rows.
TLastDocument ReadLastDocument(DbConnection& db, TIssuedKind kind, int hotel, const QString& lock) {
  TLastDocument d;
  const TDocumentKind docKind = DocumentKindOf(kind);
  const bool withStayTax = kind != TIssuedKind::OvernightTax;
  // The series letters are read here but not changed, so a share lock is enough for them, while
  // the counters, which the withdrawal sets back, take the caller's full lock.
  const QString shared = lock.isEmpty() ? NoLock : ShareLock;
  const QVariant next = ReadParam(db, SeriesNumberKey(docKind, hotel), QStringLiteral("value_int"), lock);
  const QVariant taxNext =
      withStayTax ? ReadParam(db, SeriesNumberKey(dkOvernightTax, hotel), QStringLiteral("value_int"), lock)
                  : QVariant();
  // The current series letter decides which documents are looked at: the last document of an
  // earlier series is not found here.
  d.series = ReadParam(db, SeriesLetterKey(docKind, hotel), QStringLiteral("value_str"), shared).toString();
  const QString taxSeries =
      withStayTax
          ? ReadParam(db, SeriesLetterKey(dkOvernightTax, hotel), QStringLiteral("value_str"), shared).toString()
          : QString();

  const QString macro = MacroOf(kind), table = IssuedTableName(kind, hotel);
  const QString seriesField = SeriesField(kind), numberField = IssuedNumberField(kind);
  DbQuery last(db, QStringLiteral("SELECT ") + numberField + QStringLiteral(", issue_date FROM &") + macro +
                       QStringLiteral(" WHERE ") + seriesField + QStringLiteral(" = :series ORDER BY ") + numberField +
                       QStringLiteral(" DESC, issue_date DESC LIMIT 1") + lock);
  last.setMacro(macro, table);
  last.setText(QStringLiteral("series"), d.series);
  last.open();
  // The early returns leave a reason in refusal and the remaining fields unfilled, so callers must
  // look at refusal first.
  if (last.isEmpty()) {
    d.refusal = QStringLiteral("Δεν υπάρχει παραστατικό της σειράς \"%1\" για διαγραφή.").arg(d.series);
    return d;
  }
  d.number = int(last.asInt(numberField));
  d.issued = last.asDate(QStringLiteral("issue_date"));
  // The counter holds the next number to give. If the last document is 57, it must say 58; at 60
  // the numbers 58 and 59 were given and have no document here, so taking back 57 is refused. The
  // sum is made in 64 bits so that it can't overflow.
  if (next.isNull() || qint64(d.number) + 1 != next.toLongLong()) {
    d.refusal = QStringLiteral(
                    "Το παραστατικό %1%2 δεν είναι το τελευταίο που έδωσε ο μετρητής (επόμενος αριθμός %3): "
                    "δεν διαγράφεται.")
                    .arg(d.series)
                    .arg(d.number)
                    .arg(next.toLongLong());
    return d;
  }

  // The issue date is part of the condition, as it is in the later DELETE, so both cover the same
  // lines even where a series has the same number on another day. Ordering by id makes the first
  // line, which names the customer, a stable choice.
  DbQuery lines(db);
  if (withStayTax)
    // The amount as the document shows it: its lines' totals to the cent.
    lines.setSql(QStringLiteral("SELECT touroper_id, guest_name, booking_number, departure, room_number, ") +
                 QLatin1String(SqlLineGrossCents) + QStringLiteral(" AS gross FROM &") + macro +
                 QStringLiteral(" WHERE ( ") + seriesField + QStringLiteral(" = :series ) AND ( ") + numberField +
                 QStringLiteral(" = :number ) AND ( issue_date = :issue_date ) ORDER BY ") +
                 IssuedTable(docKind, hotel).stem + QStringLiteral("_id") + lock);
  else
    lines.setSql(QStringLiteral("SELECT overnight_id, guest_name, ") + StayTaxAmount + QStringLiteral(" FROM &") +
                 macro +
                 QStringLiteral(" WHERE ( overnight_series = :series ) AND ( overnight_number = :number ) AND "
                                "( issue_date = :issue_date ) ORDER BY overnight_id") +
                 lock);
  lines.setMacro(macro, table);
  lines.setText(QStringLiteral("series"), d.series);
  lines.setInt(QStringLiteral("number"), d.number);
  lines.setDate(QStringLiteral("issue_date"), d.issued);
  lines.open();
  // A booking with several rooms has a line for each; the set lets each pair of booking and
  // departure into d.bookings once.
  QSet<QString> freed;
  for (lines.first(); !lines.eof(); lines.next()) {
    // The amount adds up all lines, those of services included, before any line is skipped for the
    // bookings.
    d.amount += lines.asMoney(withStayTax ? QStringLiteral("gross") : QStringLiteral("total_tax"));
    if (!withStayTax) continue;
    const QString room = lines.asText(QStringLiteral("room_number"));
    const QString booking = lines.asText(QStringLiteral("booking_number"));
    const QDate departure = lines.asDate(QStringLiteral("departure"));
    // The zero character keeps the two parts apart, so that a booking number running into the date
    // can't make two different stays look alike.
    const QString key = booking + QChar(0) + departure.toString(Qt::ISODate);
    if (!IsServiceLine(room) && !freed.contains(key)) {
      freed.insert(key);
      d.bookings.append({booking, departure});
    }
  }
  // The loop has run past the end; the customer is read from the first line again.
  lines.first();
  const QString guest = lines.asText(QStringLiteral("guest_name"));
  if (withStayTax) {
    DbQuery op(db, QStringLiteral("SELECT display_name FROM touroper WHERE touroper_id = :touroper_id"));
    op.setInt(QStringLiteral("touroper_id"), lines.asInt(QStringLiteral("touroper_id")));
    op.open();
    const QString name = op.asText(QStringLiteral("display_name"));
    // Shows operator and guest as "operator (guest)", or just the one that is known.
    d.customer = name.isEmpty() ? guest : guest.isEmpty() ? name : name + QStringLiteral(" (") + guest + u')';
    // Has to come after series, number and issue date are filled in, since the stay-tax receipt is
    // found through them.
    ReadStayTaxOf(db, kind, hotel, d, taxNext, taxSeries, lock);
  } else {
    d.customer = guest;
  }
  return d;
}

// The document's name as the messages give it: "ΑΠΥ Α3", "ΤΠΥ Α3", "Απόδειξη φόρου διαμονής Α3".
QString DocumentName(TIssuedKind kind, const QString& series, int number) {
  switch (kind) {
    case TIssuedKind::Receipts: return QStringLiteral("ΑΠΥ %1%2").arg(series).arg(number);
    case TIssuedKind::Invoices: return QStringLiteral("ΤΠΥ %1%2").arg(series).arg(number);
    default: return QStringLiteral("Απόδειξη φόρου διαμονής %1%2").arg(series).arg(number);
  }
}

// Starts in lower case because it stands in the middle of a sentence; StayTaxStaysText raises the
// first letter when it opens one.
QString StayTaxName(const TLastDocument& d) {
  return QStringLiteral("η απόδειξη φόρου διαμονής %1%2 (%3)")
      .arg(d.stayTaxSeries)
      .arg(d.stayTaxNumber)
      .arg(AmountText(d.stayTaxAmount));
}

QString StayTaxStaysText(const TLastDocument& d) {
  QString text = StayTaxName(d) + QStringLiteral(" του παραστατικού μένει: ") + d.stayTaxStays + u'.';
  text[0] = text[0].toUpper();
  return text;
}

// The withdrawal the question named is still the one the transaction finds.
bool SameWithdrawal(const TLastDocument& a, const TLastDocument& b) {
  // Compares which document goes and what happens to its stay-tax receipt. Amount, customer and
  // bookings are not compared, so a change in those alone does not stop the withdrawal.
  return a.series == b.series && a.number == b.number && a.issued == b.issued && a.stayTaxId == b.stayTaxId &&
         a.stayTaxNumber == b.stayTaxNumber && a.stayTaxGoes == b.stayTaxGoes;
}
}  // namespace

// Reads without locks, so that an open question holds nobody up. The answer may be out of date by
// the time the user confirms, which is why it is handed to WithdrawLastDocument as asked.
TLastDocument FindLastDocument(DbConnection& db, TIssuedKind kind, int hotel) {
  return ReadLastDocument(db, kind, Hotel(hotel), NoLock);
}

// Expects a document without a refusal. The ending depends on the stay-tax receipt: it goes too,
// it stays for a stated reason, or there is none and nothing is added.
QString WithdrawalQuestion(TIssuedKind kind, const TLastDocument& d) {
  QString text = QStringLiteral("Θέλετε να διαγράψετε το τελευταίο παραστατικό;\n\n") +
                 DocumentName(kind, d.series, d.number) + QStringLiteral(" της ") + DateText(d.issued) +
                 QStringLiteral("\nΠελάτης: ") + d.customer + QStringLiteral("\nΠοσό: ") + AmountText(d.amount);
  if (d.stayTaxId > 0 && d.stayTaxGoes)
    text += QStringLiteral("\n\nΜαζί του διαγράφεται και ") + StayTaxName(d) +
            QStringLiteral(", η τελευταία της σειράς της.");
  else if (d.stayTaxId > 0) text += QStringLiteral("\n\n") + StayTaxStaysText(d);
  return text;
}

// Meant for a withdrawal that was done. With no linked stay-tax receipt, or after withdrawing a
// stay-tax receipt itself, the text reminds the user to delete the counterpart by hand if needed.
QString WithdrawalDoneText(TIssuedKind kind, const TWithdrawal& w) {
  const TLastDocument& d = w.document;
  if (kind == TIssuedKind::OvernightTax)
    return QStringLiteral("Διέγραψε και το τιμολόγιο ή την απόδειξη αν χρειάζεται!");
  if (d.stayTaxId == 0) return QStringLiteral("Διέγραψε και το περιβαλλοντικό τέλος αν χρειάζεται!");
  const QString name = DocumentName(kind, d.series, d.number);
  if (d.stayTaxGoes)
    return QStringLiteral("Διαγράφηκαν το %1 και η απόδειξη φόρου διαμονής %2%3.")
        .arg(name, d.stayTaxSeries)
        .arg(d.stayTaxNumber);
  return QStringLiteral("Διαγράφηκε το %1. ").arg(name) + StayTaxStaysText(d);
}

TWithdrawal WithdrawLastDocument(DbConnection& db, TIssuedKind kind, int hotel,
                                 const std::optional<TLastDocument>& asked) {
  hotel = Hotel(hotel);
  TWithdrawal result;
  const QString macro = MacroOf(kind), table = IssuedTableName(kind, hotel);
  const QString seriesField = SeriesField(kind), numberField = IssuedNumberField(kind);
  // Freeing the bookings, deleting the lines and setting back the counters belong in one
  // transaction: a number given back while its document still stood would be issued twice.
  RunNumberedTransaction(db, [&] {
    // Starts from an empty result whenever the body runs, so nothing from an abandoned run can be
    // reported.
    result = TWithdrawal();
    const TLastDocument d = ReadLastDocument(db, kind, hotel, UpdateLock);
    // Both refusals come before the first write, so leaving here changes no data.
    if (!d.refusal.isEmpty()) {
      result.refusal = d.refusal;
      return;
    }
    // Without asked, the last document is withdrawn whatever it is; with it, a document issued
    // since the question stops the withdrawal.
    if (asked && !SameWithdrawal(*asked, d)) {
      result.refusal = QStringLiteral(
                           "Το τελευταίο παραστατικό άλλαξε στο μεταξύ (τώρα είναι το %1). Δεν "
                           "διαγράφηκε τίποτα.")
                           .arg(DocumentName(kind, d.series, d.number));
      return;
    }
    // Every stay of the document may get a new one: its bookings are freed, whatever their
    // rooms are called now.
    DbQuery free(db, QStringLiteral("UPDATE bookings SET invoiced = 0 WHERE ( booking_number = :booking_number ) "
                                    "AND ( departure = :departure )"));
    // One statement is reused with new parameters for each stay. The list is empty for a stay-tax
    // receipt, which frees no booking.
    for (const TWithdrawnStay& stay : d.bookings) {
      free.setText(QStringLiteral("booking_number"), stay.booking_number);
      free.setDate(QStringLiteral("departure"), stay.departure);
      free.execute();
    }
    // Removes all lines of the document at once, by the same three values that ReadLastDocument
    // collected them with.
    DbQuery del(db, QStringLiteral("DELETE FROM &") + macro + QStringLiteral(" WHERE ( ") + seriesField +
                        QStringLiteral(" = :series ) AND ( ") + numberField +
                        QStringLiteral(" = :number ) AND ( issue_date = :issue_date )"));
    del.setMacro(macro, table);
    del.setText(QStringLiteral("series"), d.series);
    del.setInt(QStringLiteral("number"), d.number);
    del.setDate(QStringLiteral("issue_date"), d.issued);
    // No deleted line means the document is gone. The exception leaves the body before done is
    // set, as do the ones below.
    if (del.execute() < 1)
      throw DbError(QStringLiteral("Το παραστατικό %1%2 δεν βρέθηκε.").arg(d.series).arg(d.number));
    // The counter is set back after the delete, so that the number becomes free once its lines are
    // gone.
    if (!GiveBackNumber(db, SeriesNumberKey(DocumentKindOf(kind), hotel), d.number))
      throw DbError(QStringLiteral("Ο μετρητής της σειράς \"%1\" άλλαξε στο μεταξύ.").arg(d.series));
    // The linked receipt is a single row, deleted by its id, and its own counter goes back with
    // it. Both must succeed, or the whole withdrawal is given up.
    if (d.stayTaxGoes) {
      DbQuery tax(db, QStringLiteral("DELETE FROM &overnight_tax WHERE overnight_id = :overnight_id"));
      tax.setMacro(QStringLiteral("overnight_tax"), IssuedTableName(TIssuedKind::OvernightTax, hotel));
      tax.setInt(QStringLiteral("overnight_id"), d.stayTaxId);
      if (tax.execute() != 1 || !GiveBackNumber(db, SeriesNumberKey(dkOvernightTax, hotel), d.stayTaxNumber))
        throw DbError(QStringLiteral("Η απόδειξη φόρου διαμονής %1%2 άλλαξε στο μεταξύ.")
                          .arg(d.stayTaxSeries)
                          .arg(d.stayTaxNumber));
    }
    result.done = true;
    result.series = d.series;
    result.number = d.number;
    result.document = d;
  });
  return result;
}

// ---- invoices: sent marks, mail, balance ----

std::optional<int> MarkInvoicesSent(DbConnection& db, const TIssuedFilter& f, bool mark, const QDate& today) {
  // Marking invoices already listed as sent, or unmarking those listed as unsent, has no meaning;
  // the empty result tells this apart from an update that touched 0 rows.
  if ((mark && f.presentation == ipSent) || (!mark && f.presentation == ipUnsent)) return std::nullopt;
  DbQuery q(db);
  q.setInt(QStringLiteral("touroperid"), f.touroperId);
  // Works on the operator's invoices issued in the chosen period. Marking writes the period's last
  // day, not today, and also replaces an earlier sent date, since sent_date is not part of the
  // condition; unmarking writes day zero.
  if (f.presentation == ipAll) {
    q.setSql(
        QStringLiteral("UPDATE &invoices SET sent_date = :sent_date WHERE ( touroper_id = :touroperid ) AND "
                       "(( issue_date >= :from_issue_date ) AND ( issue_date <= :to_issue_date ))"));
    q.setDate(QStringLiteral("sent_date"), mark ? f.to : DayZero());
    q.setDate(QStringLiteral("from_issue_date"), f.from);
    q.setDate(QStringLiteral("to_issue_date"), f.to);
  } else if (f.presentation == ipUnsent) {
    // Marks the operator's unsent invoices of today's year with today's date. The year comes from
    // today and not from f.year.
    q.setSql(QStringLiteral("UPDATE &invoices SET sent_date = :sent_date WHERE ( touroper_id = :touroperid ) AND "
                            "( sent_date = " SQL_DAY_ZERO " ) AND ") +
             SqlInYear(QStringLiteral("issue_date"), QStringLiteral("issue_date_year")));
    q.setDate(QStringLiteral("sent_date"), today);
    q.setInt(QStringLiteral("issue_date_year"), today.year());
  } else {
    // Unmarks just the invoices sent on the chosen day, so one mailing can be taken back while the
    // others keep their marks.
    q.setSql(QStringLiteral("UPDATE &invoices SET sent_date = " SQL_DAY_ZERO " WHERE ( touroper_id = :touroperid ) "
                            "AND ( sent_date = :sent_date )"));
    q.setDate(QStringLiteral("sent_date"), f.sentDate);
  }
  q.setMacro(QStringLiteral("invoices"), IssuedTableName(TIssuedKind::Invoices, f.hotel));
  return q.execute();
}

namespace {
// The operator's particulars the invoices list works with.
DbQuery OperatorDetails(DbConnection& db, int touroperId) {
  DbQuery q(db,
            QStringLiteral("SELECT email, commission, display_name, invoices_send FROM touroper WHERE touroper_id = "
                           ":touroper_id"));
  q.setInt(QStringLiteral("touroper_id"), touroperId);
  q.open();
  return q;
}
}  // namespace

QString OperatorEmail(DbConnection& db, int touroperId) {
  return OperatorDetails(db, touroperId).asText(QStringLiteral("email"));
}

// The list runs from the highest number down, so its last row gives the starting date and its
// first row the end. The sender's name comes from the hotel's own record in the touroper table.
QString InvoicesEmailSubject(DbConnection& db, int hotel, const DbQuery& list) {
  DbQuery q(db, QStringLiteral("SELECT display_name FROM touroper WHERE touroper_id = :touroper_id"));
  q.setInt(QStringLiteral("touroper_id"), Hotel(hotel) == 2 ? Hotel2TourOperId : Hotel1TourOperId);
  q.open();
  auto dateText = [&](int row) {
    // An empty list asks for row -1 and gets an empty text, so the subject is still built, without
    // dates.
    if (row < 0) return QString();
    const QDate d = list.value(row, list.fieldIndex(QStringLiteral("issue_date"))).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")).left(20) : QString();
  };
  const int n = list.recordCount();
  return q.asText(QStringLiteral("display_name")) + QStringLiteral(" INVOICES ") + dateText(n - 1) +
         QStringLiteral(" - ") + dateText(n > 0 ? 0 : -1);
}

// Each part is percent-encoded on its own, so that an "&", a space or a line break in the subject
// or body can't end the field early. The "@" of the address is left as it is. Encoded text is
// plain ASCII, so fromLatin1 loses nothing.
QString OperatorMailLink(const QString& email, const QString& subject, const QString& profileName) {
  const QString body = QStringLiteral("Please confirm on receipt\r\n\nKind regards\r\n") + profileName;
  return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(email.trimmed(), "@")) +
         QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
         QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

TOperatorTerms ReadOperatorTerms(DbConnection& db, int touroperId) {
  const DbQuery q = OperatorDetails(db, touroperId);
  return {int(q.asInt(QStringLiteral("commission"))), q.asBool(QStringLiteral("invoices_send"))};
}

// A payment is assigned to a year by its saizon column, not by its payment date, so a payment made
// in another year still counts in its season.
QVector<TPaymentRow> ReadPayments(DbConnection& db, int touroperId, int year) {
  DbQuery q(db,
            QStringLiteral("SELECT * FROM payments WHERE ( touroper_id = :touroper_id ) AND ( saizon = :report_year ) "
                           "ORDER BY payment_date DESC"));
  q.setInt(QStringLiteral("touroper_id"), touroperId);
  q.setInt(QStringLiteral("report_year"), year);
  q.open();
  QVector<TPaymentRow> out;
  for (q.first(); !q.eof(); q.next())
    out.append({q.asDate(QStringLiteral("payment_date")), q.asMoney(QStringLiteral("ammount"))});
  return out;
}

TInvoicesBalance InvoicesBalance(DbConnection& db, const DbQuery& list, bool byOperator, int touroperId) {
  TInvoicesBalance b;
  b.withOperator = byOperator;
  b.invoices = ListSums(list).gross();
  // The year of the payments is taken from the list's last row, in number order its oldest
  // invoice. A list that spans two years is therefore set against the payments of the earlier one.
  // An empty list has no date to go by and uses day zero's year.
  const int year =
      list.isEmpty()
          ? DayZero().year()
          : list.value(list.recordCount() - 1, list.fieldIndex(QStringLiteral("issue_date"))).toDate().year();
  DbQuery q(db);
  if (byOperator) {
    q.setSql(
        QStringLiteral("SELECT SUM( ammount ) AS summary_payments FROM payments WHERE ( touroper_id = :touroper_id ) "
                       "AND ( saizon = :report_year )"));
    q.setInt(QStringLiteral("touroper_id"), touroperId);
    // The commission is a whole percentage of the gross total. One division by 100 x 100 takes
    // care of the percent and of the 100 units in a cent, so rounding happens once: 10 % of 123.45
    // is 12.345 and gives 12.34, the even cent.
    const int percent = ReadOperatorTerms(db, touroperId).commission;
    // To the cent at once (halves to the even cent), as every figure of the balance is shown.
    b.commission = Money::fromUnits(DivideHalfEven(b.invoices.units() * percent, 100 * 100) * 100);
  } else {
    // Without an operator the payments of all operators in the year are summed and no commission
    // is worked out, as each operator has its own rate.
    q.setSql(QStringLiteral("SELECT SUM( ammount ) AS summary_payments FROM payments WHERE saizon = :report_year"));
  }
  q.setInt(QStringLiteral("report_year"), year);
  q.open();
  b.payments = Cents(q.asMoney(QStringLiteral("summary_payments")));
  return b;
}

// Captions are padded to 12 characters and amounts to 15, so the figures line up in a fixed-pitch
// font. The commission line appears just when the balance belongs to one operator.
QString InvoicesBalanceText(const TInvoicesBalance& b) {
  auto line = [](const QString& caption, Money amount) {
    return caption.leftJustified(12, QLatin1Char(' ')) + QStringLiteral(" :  ") +
           FormatFloat(QStringLiteral("#,##0.00"), amount).rightJustified(15, QLatin1Char(' '));
  };
  QStringList lines{line(QStringLiteral("Τιμολογια"), b.invoices), line(QStringLiteral("Πληρωμές"), b.payments)};
  if (b.withOperator) lines << line(QStringLiteral("Προμήθεια"), b.commission);
  lines << QString() << line(QStringLiteral("Υπόλοιπο"), b.rest());
  return lines.join(QLatin1Char('\n'));
}

// ---- reprints ----

std::optional<int> ParseDocumentNumber(const QString& text) {
  // Zero and negative numbers are refused like text that is no number, so callers have one failure
  // to handle.
  const std::optional<int> n = ParseWholeNumberInput(text);
  if (!n || *n <= 0) return std::nullopt;
  return n;
}

// ---- exports ----

QVector<TListedDocument> GatherDocuments(const DbQuery& list, TIssuedKind kind) {
  // Folds the list's lines into one entry per document. Dates, operator, booking and guest come
  // from the document's first line, and the amounts add up over all its lines.
  QVector<TListedDocument> docs;
  const int numberCol = list.fieldIndex(IssuedNumberField(kind));
  auto col = [&](const char* name) { return list.fieldIndex(QLatin1String(name)); };
  const int issue = col("issue_date"), arr = col("arrival"), dep = col("departure"), sent = col("sent_date"),
            opName = col("touroper_name"), booking = col("booking_number"), guest = col("guest_name"),
            rn = col("rooms_net"), rv = col("rooms_vat"), fn = col("food_net"), fv = col("food_vat");
  for (int r = 0; r < list.recordCount(); ++r) {
    const int number = list.value(r, numberCol).toInt();
    // A new entry begins where the number changes, so the list must keep a document's lines
    // together: rows 12, 12, 11 give two entries, the first with the sums of two lines.
    if (docs.isEmpty() || docs.back().number != number) {
      TListedDocument d;
      d.number = number;
      d.issue_date = list.value(r, issue).toDate();
      d.arrival = list.value(r, arr).toDate();
      d.departure = list.value(r, dep).toDate();
      // The sent date is read just when the list has that column; otherwise it keeps its initial
      // value and the export leaves the cell empty.
      if (sent >= 0) d.sent_date = list.value(r, sent).toDate();
      d.touroper_name = list.value(r, opName).toString();
      d.booking_number = list.value(r, booking).toString();
      d.guest_name = list.value(r, guest).toString();
      docs.append(d);
    }
    TListedDocument& d = docs.back();
    // The line as its document shows it, so the workbook's figures add up as the documents do.
    TVoucherLine line;
    const auto amount = [&](int c) { return Money::fromVariant(list.value(r, c)); };
    line.rooms_net = amount(rn);
    line.rooms_vat = amount(rv);
    line.food_net = amount(fn);
    line.food_vat = amount(fv);
    // Rounding has to come before adding, line by line; adding first could differ from the printed
    // documents by a cent. The call also supplies NetTotal, which is used below.
    line = LineInCents(line);
    d.rooms += line.rooms_net + line.rooms_vat;
    d.food += line.food_net + line.food_vat;
    d.net += line.NetTotal;
  }
  return docs;
}

namespace {
const QColor kYellow(255, 255, 0);

TXlsStyle Header(TXlsAlign align) { return TXlsStyle().Bold().Fill(kYellow).Align(align); }

// One column of a sheet's header row. The title is held as UTF-8 bytes, which WriteHeaders
// decodes, so the Greek titles can be plain literals.
struct THeader {
  const char* title;
  double width;
  TXlsAlign align;
};

// Columns are numbered by their position in the list, so inserting a header shifts the later ones,
// and the column numbers in the rows and sums must follow.
void WriteHeaders(TXlsSheet& s, std::initializer_list<THeader> headers) {
  int c = 0;
  for (const THeader& h : headers) {
    s.SetColumnWidth(c, h.width);
    s.WriteText(0, c++, QString::fromUtf8(h.title), Header(h.align));
  }
}

// Sets the workbook's font and hands the same workbook back, so that a builder can add its first
// sheet in one expression.
TXlsWorkbook& Calibri(TXlsWorkbook& wb) {
  wb.SetDefaultFont(QStringLiteral("Calibri"), 11);
  return wb;
}

const TXlsStyle kCentre = TXlsStyle().Align(TXlsAlign::Centre);
const TXlsStyle kMoney = TXlsStyle().Format(QStringLiteral("0.00")).Align(TXlsAlign::Right);
const TXlsStyle kMoneyBold = TXlsStyle().Format(QStringLiteral("0.00")).Align(TXlsAlign::Right).Bold();
const TXlsStyle kThousands = TXlsStyle().Format(QStringLiteral("#,##0.00")).Align(TXlsAlign::Right);
const TXlsStyle kThousandsBold = TXlsStyle().Format(QStringLiteral("#,##0.00")).Align(TXlsAlign::Right).Bold();
}  // namespace

// One row per document under the header, then the sums and, for a commission other than 0, its
// rate and amount. Rows and columns count from 0.
void BuildReceiptsWorkbook(TXlsWorkbook& wb, const QVector<TListedDocument>& docs, int commission) {
  TXlsSheet& s = Calibri(wb).AddSheet(QStringLiteral("ΑΠΟΔΕΙΞΕΙΣ"));
  WriteHeaders(s, {{"ΑΠΟΔΕΙΞΗ", 10, TXlsAlign::Centre},
                   {"ΗΜΕΡΟΜΗΝΙΑ", 15, TXlsAlign::Centre},
                   {"ΠΡΑΚΤΟΡΑΣ", 25, TXlsAlign::Left},
                   {"ΟΝΟΜΑ ΠΕΛ", 30, TXlsAlign::Left},
                   {"ΔΙΑΜΟΝΗ", 10, TXlsAlign::Right},
                   {"ΔΙΑΤΡΟΦΗ", 10, TXlsAlign::Right},
                   {"ΣΥΝΟΛΟ", 10, TXlsAlign::Right}});
  int row = 1;
  for (const TListedDocument& d : docs) {
    s.WriteNumber(row, 0, d.number, kCentre);
    s.WriteDate(row, 1, d.issue_date, kCentre);
    s.WriteText(row, 2, d.touroper_name);
    s.WriteText(row, 3, d.guest_name);
    s.WriteNumber(row, 4, d.rooms.toDouble(), kMoney);
    s.WriteNumber(row, 5, d.food.toDouble(), kMoney);
    s.WriteNumber(row, 6, (d.rooms + d.food).toDouble(), kMoney);
    ++row;
  }
  if (docs.isEmpty()) return;
  // A blank row separates documents and sums: three documents fill rows 1 to 3, row ends at 4,
  // last is 3 and the sums stand in row 5.
  const int last = row - 1, totals = row + 1;
  for (int c = 4; c <= 6; ++c) s.WriteSum(totals, c, 1, last, kMoneyBold);
  if (commission != 0) {
    s.WriteText(totals + 2, 4, QStringLiteral("Προμήθεια %"));
    s.WriteNumber(totals + 2, 6, commission, TXlsStyle().Format(QStringLiteral("0")));
    // The formula is written operand first: total, rate, times, 100, divided. It refers to the
    // total's cell, so the commission follows when someone edits an amount in the sheet.
    s.WriteFormula(totals + 3, 6, TXlsFormula().Cell(totals, 6).Number(commission).Times().Number(100).Divided(),
                   kMoneyBold);
  }
}

// Writes the invoices and, when a balance is asked for, a second sheet whose figures are formulas
// over the first. The sheet's name is kept in one constant because those formulas refer to it.
void BuildInvoicesWorkbook(TXlsWorkbook& wb, const QVector<TListedDocument>& docs, const TInvoicesExport& how) {
  const QString invoicesName = QStringLiteral("INVOICES");
  TXlsSheet& s = Calibri(wb).AddSheet(invoicesName);
  WriteHeaders(s, {{"ΤΙΜΟΛΟΓΙΟ", 12, TXlsAlign::Centre},
                   {"ΗΜΕΡΟΜΗΝΙΑ", 15, TXlsAlign::Centre},
                   {"ΠΡΑΚΤΟΡΑΣ", 25, TXlsAlign::Left},
                   {"ΑΡ.ΚΡΑΤΗΣ", 20, TXlsAlign::Left},
                   {"ΟΝΟΜΑ ΠΕΛ", 30, TXlsAlign::Left},
                   {"ΔΙΑΜΟΝΗ", 10, TXlsAlign::Right},
                   {"ΔΙΑΤΡΟΦΗ", 10, TXlsAlign::Right},
                   {"ΣΥΝΟΛΟ", 10, TXlsAlign::Right}});
  // The sent column needs both flags; withSentColumn alone does nothing in an export without a
  // balance.
  const bool sentColumn = how.balance && how.withSentColumn;
  if (sentColumn) {
    s.SetColumnWidth(8, 12);
    s.WriteText(0, 8, QStringLiteral("ΑΠΟΣΤΟΛΗ"), Header(TXlsAlign::Right));
  }
  int row = 1;
  for (const TListedDocument& d : docs) {
    s.WriteNumber(row, 0, d.number, kCentre);
    s.WriteDate(row, 1, d.issue_date, kCentre);
    s.WriteText(row, 2, d.touroper_name);
    s.WriteText(row, 3, d.booking_number);
    s.WriteText(row, 4, d.guest_name);
    s.WriteNumber(row, 5, d.rooms.toDouble(), kThousands);
    s.WriteNumber(row, 6, d.food.toDouble(), kThousands);
    s.WriteNumber(row, 7, (d.rooms + d.food).toDouble(), kThousands);
    // An unsent invoice carries day zero, which must not appear as a date, so its cell stays
    // empty.
    if (sentColumn && d.sent_date.isValid() && !IsDayZero(d.sent_date))
      s.WriteText(row, 8, d.sent_date.toString(QStringLiteral("dd/MM")), TXlsStyle().Align(TXlsAlign::Right));
    ++row;
  }
  // With two invoices in rows 1 and 2, last is 2 and the sums stand in row 4. With none, last is 0
  // and no sums are written.
  const int last = row - 1;
  if (!docs.isEmpty())
    for (int c = 5; c <= 7; ++c) s.WriteSum(last + 2, c, 1, last, kThousandsBold);
  if (!how.balance) return;
  // Captions stand in column 0 with their figures in column 1; the payments are listed beside them
  // in columns 3 and 4.
  TXlsSheet& p = wb.AddSheet(QStringLiteral("PAYMENTS"));
  p.SetColumnWidth(0, 12);
  p.SetColumnWidth(3, 15);
  p.SetColumnWidth(4, 12);
  const TXlsStyle left = Header(TXlsAlign::Left);
  p.WriteText(0, 0, QStringLiteral("ΤΙΜΟΛΟΓΙΑ"), left);
  p.WriteText(1, 0, QStringLiteral("ΠΛΗΡΩΜΕΣ"), left);
  p.WriteText(2, 0, QStringLiteral("ΠΡΟΜΗΘΕΙΑ"), left);
  p.WriteText(4, 0, QStringLiteral("ΥΠΟΛΟΙΠΟ"), left);
  p.WriteText(0, 3, QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"), Header(TXlsAlign::Centre));
  p.WriteText(0, 4, QStringLiteral("ΠΟΣΟ"), Header(TXlsAlign::Right));
  int prow = 1;
  for (const TPaymentRow& pay : how.payments) {
    p.WriteDate(prow, 3, pay.date, kCentre);
    p.WriteNumber(prow, 4, pay.amount.toDouble(), kThousands);
    ++prow;
  }
  // With no invoice the sums reach only the header row (a text, which SUM takes as 0).
  const int lastInvoice = std::max(last, 0);
  // Adds up column 7 of the invoices sheet, the documents' totals, so a correction there reaches
  // the balance. It sums the documents' rows and leaves out the sums row below them, which would
  // double the figure.
  p.WriteFormula(0, 1, TXlsFormula().Sum(1, lastInvoice, 7, invoicesName), kThousandsBold);
  // The sum stands in column 1 but covers column 4, the payments' amounts, hence the last
  // argument.
  p.WriteSum(1, 1, 1, prow - 1, kThousandsBold, 4);
  p.WriteFormula(
      2, 1, TXlsFormula().Sum(1, lastInvoice, 7, invoicesName).Number(how.commission).Times().Number(100).Divided(),
      kThousandsBold);
  // Invoices less payments less commission: 1000, 600 and 100 leave 300.
  p.WriteFormula(4, 1, TXlsFormula().Cell(0, 1).Cell(1, 1).Minus().Cell(2, 1).Minus(), kThousandsBold);
}

void BuildStatementWorkbook(TXlsWorkbook& wb, const QVector<TListedDocument>& docs, const QString& operatorName) {
  QString name = operatorName;
  // Excel does not accept these characters in a sheet name, nor a name of more than 31 characters,
  // so the operator's name is stripped and cut. If nothing but spaces is left, a fixed name is
  // used.
  for (QChar c : QStringLiteral(":\\/?*[]")) name.remove(c);
  TXlsSheet& s = Calibri(wb).AddSheet(name.trimmed().isEmpty() ? QStringLiteral("STATEMENT") : name.left(31));
  WriteHeaders(s, {{"INVOICE NUM", 15, TXlsAlign::Centre},
                   {"ISSUE DATE", 12, TXlsAlign::Centre},
                   {"REF NUMBER", 20, TXlsAlign::Centre},
                   {"ARRIVAL", 12, TXlsAlign::Centre},
                   {"DEPARTURE", 12, TXlsAlign::Centre},
                   {"LEAD NAME", 30, TXlsAlign::Left},
                   {"AMMOUNT", 12, TXlsAlign::Right},
                   {"NET", 12, TXlsAlign::Right}});
  int row = 1;
  for (const TListedDocument& d : docs) {
    s.WriteNumber(row, 0, d.number, kCentre);
    s.WriteDate(row, 1, d.issue_date, kCentre);
    s.WriteText(row, 2, d.booking_number, kCentre);
    s.WriteDate(row, 3, d.arrival, kCentre);
    s.WriteDate(row, 4, d.departure, kCentre);
    s.WriteText(row, 5, d.guest_name);
    // This column holds the total with VAT, the next one the net amount, both added up from lines
    // already rounded to cents.
    s.WriteNumber(row, 6, (d.rooms + d.food).toDouble(), kMoney);
    s.WriteNumber(row, 7, d.net.toDouble(), kMoney);
    ++row;
  }
  if (docs.isEmpty()) return;
  s.WriteSum(row + 1, 6, 1, row - 1, kMoneyBold);
  s.WriteSum(row + 1, 7, 1, row - 1, kMoneyBold);
}

void BuildOvernightWorkbook(TXlsWorkbook& wb, const DbQuery& list) {
  TXlsSheet& s = Calibri(wb).AddSheet(QStringLiteral("ΦΟΡΟΣ ΔΙΑΜΟΝΗΣ"));
  WriteHeaders(s, {{"ΠΑΡΑΣ/ΚΟ", 10, TXlsAlign::Centre},
                   {"ΗΜΕΡΟΜΗΝΙΑ", 15, TXlsAlign::Centre},
                   {"ΦΟΡΟΣ", 10, TXlsAlign::Left},
                   {"ΗΜΕΡΕΣ", 10, TXlsAlign::Right},
                   {"ΑΡ.ΔΩΜ", 10, TXlsAlign::Right},
                   {"ΣΥΝΟΛΟ", 10, TXlsAlign::Right},
                   {"ΣΧΕΤΙΚΟ", 10, TXlsAlign::Right}});
  const TXlsStyle whole = TXlsStyle().Format(QStringLiteral("0")).Align(TXlsAlign::Right);
  // Stepping through rows moves the cursor, which the const list does not allow, so the loop runs
  // on its own query object.
  DbQuery rows = list;
  int row = 1;
  for (rows.first(); !rows.eof(); rows.next()) {
    TOvernightVoucher v;
    // Nights and Total are taken from the voucher as read, so the sheet does no arithmetic of its
    // own per row.
    ReadOvernightVoucher(rows, v);
    s.WriteNumber(row, 0, v.overnight_number, kCentre);
    s.WriteDate(row, 1, v.issue_date, kCentre);
    s.WriteNumber(row, 2, v.tax_per_night.toDouble(), TXlsStyle().Format(QStringLiteral("0.00")));
    s.WriteNumber(row, 3, v.Nights, whole);
    s.WriteNumber(row, 4, v.num_of_rooms, whole);
    s.WriteNumber(row, 5, v.Total.toDouble(), kMoney);
    s.WriteText(row, 6, v.voucher_name + QLatin1Char(' ') + QString::number(v.voucher_number),
                TXlsStyle().Align(TXlsAlign::Right));
    ++row;
  }
  // The totals row is written for an empty list too, as the sheet's own check that nothing is in it.
  const TXlsStyle bold = TXlsStyle().Bold().Align(TXlsAlign::Right);
  // Nights, rooms and totals are summed one blank row below the list: four receipts fill rows 1 to
  // 4 and the sums stand in row 6. The tax per night is a rate and gets no sum.
  s.WriteSum(row + 1, 3, 1, row - 1, bold);
  s.WriteSum(row + 1, 4, 1, row - 1, bold);
  s.WriteSum(row + 1, 5, 1, row - 1, kMoneyBold);
}

QString MonthsExportName(const QString& stem, const QString& operatorName, const QString& monthFrom,
                         const QString& monthTo) {
  // The stem is joined directly to what follows it when an operator is named, so any space between
  // the two must be part of the stem.
  QString name = stem;
  if (!operatorName.isEmpty()) name += operatorName + QLatin1Char(' ');
  name += QLatin1Char(' ') + monthFrom;
  // A period within one month names it once; otherwise both months appear.
  if (monthFrom != monthTo) name += QStringLiteral(" - ") + monthTo;
  return name;
}

QString DatesExportName(const QString& stem, const QString& operatorName, const QVector<TListedDocument>& docs) {
  auto text = [](const QDate& d) {
    // A missing date or day zero is replaced by today, so that the name still has two dates.
    // Hyphens are used because a slash can't stand in a file name.
    return (d.isValid() && !IsDayZero(d) ? d : Today()).toString(QStringLiteral("dd-MM-yy"));
  };
  // Documents come with the highest number first, so the back of the list is the start of the
  // period and the front its end.
  const QDate last = docs.isEmpty() ? QDate() : docs.back().issue_date;
  const QDate first = docs.isEmpty() ? QDate() : docs.front().issue_date;
  QString name = stem;
  if (!operatorName.isEmpty()) name += operatorName + QLatin1Char(' ');
  return name + QLatin1Char(' ') + text(last) + QStringLiteral(" - ") + text(first);
}

// SaveExport works out the path and calls back with it, so this function adds just the writing of
// the workbook.
QString SaveExportWorkbook(const TXlsWorkbook& wb, const QString& folder, const QString& name) {
  return SaveExport({.folder = folder, .name = name}, [&](const QString& path) { return wb.Save(path); });
}
