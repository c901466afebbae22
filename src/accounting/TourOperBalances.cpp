/*
 * Adds up per enabled operator and year what was invoiced, booked and paid, and turns the sums
 * into grid cells and text lines. Operators with invoices_send set go through the bank-transfer
 * functions, those with 0 through the card ones; each kind has its own reader, record, figures and
 * titles, and both share the grid builder. RemoveCommissions, where wanted, has to run between
 * reading the bank balances and building cells or lines from them. The last functions list, insert
 * and delete the payments that the bank balances count.
 */
#include "accounting/TourOperBalances.h"

#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "common/Utf8.h"
#include "platform/core/Rounding.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

namespace {
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
// The fixed title row and name column look like the grid's header.
const QColor FixedCellColor(0xF0, 0xF0, 0xF0);

// The operators are listed as in the other operator lists.
const QString OperatorOrder = QStringLiteral(" ORDER BY display_order, display_name, touroper_id");
// The bookings arriving in the year of the balance.
const QString YearOfArrival = SqlInYear(QStringLiteral("arrival"), QStringLiteral("arrival_year"));

QString Amount(Money v) { return FormatAmount(QStringLiteral("%4.2f"), v); }

// Adds column by column. totals must already have at least as many columns as values, since
// nothing is appended here.
void AddTo(QList<Money>& totals, const QList<Money>& values) {
  for (int c = 0; c < values.size(); ++c) totals[c] += values[c];
}

// The title row, a row per operator, the blank row and the totals row (none of the last two
// without operators).
TGridCells GridCells(const QStringList& titles, const QStringList& names, const QList<QList<Money>>& rows) {
  TGridCells cells;
  TGridRow head{{QStringLiteral("Πράκτορες"), Qt::AlignLeft | Qt::AlignVCenter, true, {}, FixedCellColor}};
  for (const QString& t : titles) head << TGridCell{t, Right, true, {}, FixedCellColor};
  cells << head;
  const auto nameCell = [](const QString& text) {
    return TGridCell{text, Qt::AlignLeft | Qt::AlignVCenter, false, {}, FixedCellColor};
  };
  for (int i = 0; i < rows.size(); ++i) {
    // names runs parallel to rows and needs an entry for each of them; BalanceCells fills both in
    // one loop.
    TGridRow row{nameCell(names[i])};
    for (Money v : rows[i]) row << TGridCell{Amount(v), Right};
    cells << row;
  }
  if (rows.isEmpty()) return cells;
  // The empty name still gets the fixed colour, so the name column runs unbroken down to the
  // totals.
  TGridRow blank{nameCell({})};
  for (int c = 0; c < titles.size(); ++c) blank << TGridCell{};
  cells << blank;
  // Sized by the titles, so a row with more figures than there are titles would be added past the
  // end.
  QList<Money> totals(titles.size());
  for (const QList<Money>& row : rows) AddTo(totals, row);
  TGridRow sums{nameCell(QStringLiteral("ΣΥΝΟΛΑ"))};
  for (Money v : totals) sums << TGridCell{Amount(v), Right};
  cells << sums;
  return cells;
}

// Titles and amounts are paired by position alone: the order and number here must match the
// Figures overload for TBalanceFigures, and CardTitles the one for TOnlineBalanceFigures.
const QStringList BankTitles = {QStringLiteral("Τιμολόγια"), QStringLiteral("Πληρωμές"),
                                QStringLiteral("Υπόλοιπο Τιμολ."), QStringLiteral("Κρατήσεις"),
                                QStringLiteral("Υπόλοιπο")};
const QStringList CardTitles = {QStringLiteral("Κρατήσεις"), QStringLiteral("Πληρωμές"), QStringLiteral("Υπόλοιπο"),
                                QStringLiteral("Προμήθεια"), QStringLiteral("Πληρ. προμήθειας")};

QList<Money> Figures(const TBalanceFigures& f) {
  return {f.Invoices, f.Payments, f.InvoicesRemain, f.Bookings, f.Remain};
}
QList<Money> Figures(const TOnlineBalanceFigures& f) {
  return {f.Bookings, f.Payments, f.Remain, f.Commission, f.CommissionToPay};
}
// figuresOf selects the calculation, and the type it returns selects the Figures overload, so one
// template serves both kinds of balance.
template <class B, class F>
TGridCells BalanceCells(const QStringList& titles, const QList<B>& balances, F figuresOf) {
  QStringList names;
  QList<QList<Money>> rows;
  for (const B& b : balances) {
    names << b.DisplayName;
    rows << Figures(figuresOf(b));
  }
  return GridCells(titles, names, rows);
}
}  // namespace

// The figures of a row come from its sums taken to the cent, as they are shown: the remainders
// then equal what the row shows, and the totals row, the sum of the rows, equals what the rows
// add up to.
TBalanceFigures BalanceFigures(const TTourOperBalance& b) {
  const Money invoices = Cents(b.InvoicesTotal), payments = Cents(b.PaymentsTotal), bookings = Cents(b.BookingsTotal);
  // Payments beyond the invoices count towards the bookings: invoices 1000.00, payments 1200.00
  // and bookings 500.00 leave -200.00 on the invoices and 300.00 overall.
  return {invoices, payments, invoices - payments, bookings, invoices + bookings - payments};
}

TOnlineBalanceFigures OnlineBalanceFigures(const TOnlineTourOperBalance& b) {
  const Money gross = Cents(b.GrossTotal), payments = Cents(b.PaymentsTotal), commission = Cents(b.CommissionTotal),
              toPay = Cents(b.CommissionToPayTotal), stayTax = Cents(b.OvernightTaxTotal);
  // Payments are shown less the stay tax, and the remainder counts them the same way. With gross
  // 1000.00, payments 300.00, commission 150.00, commission to pay 50.00 and stay tax 20.00, the
  // row shows payments of 280.00 and a remainder of 1000 - 280 - 150 + 50 = 620.00.
  return {gross, payments - stayTax, gross - payments - commission + toPay + stayTax, commission, toPay};
}

// Rounds to the unit of Money, halves to even, and not to the cent: 15 percent of 0.33 is 0.0495.
// The cent rounding follows later, in BalanceFigures.
Money CommissionShare(Money amount, int percent) {
  return Money::fromUnits(DivideHalfEven((amount * percent).units(), 100));
}

// Reads the operators once and then, for each, sums the two invoice tables, the bookings and the
// payments. The sum statements are built before the loop; inside it they are closed, bound anew
// and reopened. An operator is listed even when nothing was found for it in the year.
QList<TTourOperBalance> ReadTourOperBalances(DbConnection& db, int year) {
  DbQuery qryTourOper(db, QStringLiteral("SELECT touroper_id, display_name, commission, commission_detached "
                                         "FROM touroper WHERE ( enabled = 1 ) AND ( invoices_send <> 0 )") +
                              OperatorOrder);
  qryTourOper.open();
  // Both hotels' invoice tables through the one statement.
  DbQuery qrySumInvoices(db, QStringLiteral("SELECT SUM( ") + QLatin1String(SqlLineGrossCents) +
                                 QStringLiteral(" ) AS invoices_summary FROM &invoices WHERE ( touroper_id = "
                                                ":touroper_id ) AND ") +
                                 SqlInYear(QStringLiteral("issue_date"), QStringLiteral("issue_year")));
  DbQuery qrySumBookings(db);
  // Only bookings with invoiced = 0 are summed, because the others are expected in the invoice
  // sums and would count twice. The booking total goes in less its commission, and the status
  // range stops at checked in, with no-shows added.
  qrySumBookings.setSqlLines(
      {QStringLiteral("SELECT SUM( booking_total - bookings.commission ) AS net_summary, touroper_id "),
       QStringLiteral("FROM bookings ") + SqlByOperatorArrivalIndex,
       QStringLiteral("WHERE ( touroper_id = :touroper_id ) AND ") + YearOfArrival +
           QStringLiteral(" AND "
                          "((( booking_status >= " SQL_BS_ALLOCATED " ) AND ( booking_status <= " SQL_BS_CHECKED_IN
                          " )) OR ( booking_status = " SQL_BS_NO_SHOW " )) AND "
                          "( invoiced = 0 )")});
  // A payment counts in the year its saizon column holds, whatever its payment_date.
  // TourOperPaymentsSql filters the same way, so the payments it lists are the ones summed here; a
  // change to one condition belongs in both.
  DbQuery qrySumPayments(db, QStringLiteral("SELECT SUM( ammount ) AS sum_ammount FROM payments WHERE ( touroper_id "
                                            "= :touroper_id ) AND ( saizon = :report_year )"));
  QList<TTourOperBalance> balances;
  for (qryTourOper.first(); !qryTourOper.eof(); qryTourOper.next()) {
    TTourOperBalance b;
    b.DisplayName = qryTourOper.asText(QStringLiteral("display_name"));
    b.TourOperId = int(qryTourOper.asInt(QStringLiteral("touroper_id")));
    b.Commission = int(qryTourOper.asInt(QStringLiteral("commission")));
    b.CommissionDetached = qryTourOper.asBool(QStringLiteral("commission_detached"));
    for (const QString& table : {QStringLiteral("a_invoices"), QStringLiteral("b_invoices")}) {
      qrySumInvoices.close();
      // A table name cannot be a bound parameter, so it goes in as a macro, while the operator and
      // the year are bound.
      qrySumInvoices.setMacro(QStringLiteral("invoices"), table);
      qrySumInvoices.setInt(QStringLiteral("touroper_id"), b.TourOperId);
      qrySumInvoices.setInt(QStringLiteral("issue_year"), year);
      qrySumInvoices.open();
      // Added, not assigned: the loop passes here once per hotel table.
      b.InvoicesTotal += qrySumInvoices.asMoney(QStringLiteral("invoices_summary"));
    }
    qrySumBookings.close();
    qrySumBookings.setInt(QStringLiteral("touroper_id"), b.TourOperId);
    qrySumBookings.setInt(QStringLiteral("arrival_year"), year);
    qrySumBookings.open();
    // A SUM without GROUP BY gives exactly one row, so the value is read without an eof test.
    b.BookingsTotal = qrySumBookings.asMoney(QStringLiteral("net_summary"));
    qrySumPayments.close();
    qrySumPayments.setInt(QStringLiteral("touroper_id"), b.TourOperId);
    qrySumPayments.setInt(QStringLiteral("report_year"), year);
    qrySumPayments.open();
    b.PaymentsTotal = qrySumPayments.asMoney(QStringLiteral("sum_ammount"));
    balances << b;
  }
  return balances;
}

void RemoveCommissions(QList<TTourOperBalance>& balances) {
  for (TTourOperBalance& b : balances) {
    // Operators with this flag keep their full sums, whatever percentage they carry.
    if (b.CommissionDetached) continue;
    b.InvoicesTotal -= CommissionShare(b.InvoicesTotal, b.Commission);
    b.BookingsTotal -= CommissionShare(b.BookingsTotal, b.Commission);
  }
}

// Takes the enabled operators with invoices_send = 0, the counterpart of the <> 0 in
// ReadTourOperBalances, so no operator appears in both lists. All five sums come from one
// statement over bookings; the payments here are the deposit and the two payoffs of each booking,
// not rows of the payments table.
QList<TOnlineTourOperBalance> ReadOnlineTourOperBalances(DbConnection& db, int year) {
  DbQuery qryTourOper(db, QStringLiteral("SELECT touroper_id, display_name FROM touroper WHERE ( enabled = 1 ) AND "
                                         "( invoices_send = 0 )") +
                              OperatorOrder);
  qryTourOper.open();
  DbQuery qrySumBookings(db);
  // Unlike the bank statement, this one has no condition on invoiced and runs on to checked-out
  // bookings: no invoice table is read here, so nothing can be counted twice.
  qrySumBookings.setSqlLines(
      {QStringLiteral("SELECT "),
       QStringLiteral("SUM( booking_total ) AS gross_summary, SUM( deposit + payoff_1 + payoff_2 ) AS payments, "),
       QStringLiteral("SUM( commission ) AS total_commission, SUM( commission_to_pay ) AS total_commission_to_pay, "),
       QStringLiteral("SUM( overnight_tax ) AS total_overnight_tax "), QStringLiteral("FROM bookings "),
       QStringLiteral("WHERE ( touroper_id = :touroper_id ) AND ") + YearOfArrival +
           QStringLiteral(" AND "
                          "((( booking_status >= " SQL_BS_ALLOCATED " ) AND ( booking_status <= " SQL_BS_CHECKED_OUT
                          " )) OR ( booking_status = " SQL_BS_NO_SHOW " ))")});
  QList<TOnlineTourOperBalance> balances;
  for (qryTourOper.first(); !qryTourOper.eof(); qryTourOper.next()) {
    TOnlineTourOperBalance b;
    b.DisplayName = qryTourOper.asText(QStringLiteral("display_name"));
    b.TourOperId = int(qryTourOper.asInt(QStringLiteral("touroper_id")));
    qrySumBookings.close();
    qrySumBookings.setInt(QStringLiteral("touroper_id"), b.TourOperId);
    qrySumBookings.setInt(QStringLiteral("arrival_year"), year);
    qrySumBookings.open();
    b.GrossTotal = qrySumBookings.asMoney(QStringLiteral("gross_summary"));
    b.PaymentsTotal = qrySumBookings.asMoney(QStringLiteral("payments"));
    b.CommissionTotal = qrySumBookings.asMoney(QStringLiteral("total_commission"));
    b.CommissionToPayTotal = qrySumBookings.asMoney(QStringLiteral("total_commission_to_pay"));
    b.OvernightTaxTotal = qrySumBookings.asMoney(QStringLiteral("total_overnight_tax"));
    balances << b;
  }
  return balances;
}

// Without rows GridCells stops after the title row, so this gives the column heads alone, with no
// blank or totals row.
TGridCells TourOperBalanceTitles() { return GridCells(BankTitles, {}, {}); }
TGridCells OnlineTourOperBalanceTitles() { return GridCells(CardTitles, {}, {}); }

TGridCells TourOperBalanceCells(const QList<TTourOperBalance>& balances) {
  return BalanceCells(BankTitles, balances, BalanceFigures);
}

TGridCells OnlineTourOperBalanceCells(const QList<TOnlineTourOperBalance>& balances) {
  return BalanceCells(CardTitles, balances, OnlineBalanceFigures);
}

// Gives the bank balances as fixed-width text with the same figures as the grid. A line is a name
// of 20 characters, a gap of 2, then five numbers of 12 with gaps of 2 between them: 20 + 2 + 60 +
// 8 = 90, the length of the dashed rule. A change to one width has to be carried into the heading,
// the rule and the totals label.
QStringList TourOperBalanceLines(const QList<TTourOperBalance>& balances) {
  const auto numbers = [](const QList<Money>& values) {
    QStringList fields;
    for (Money v : values) fields << FormatAmount(QStringLiteral("%12.2f"), v);
    return fields.join(QStringLiteral("  "));
  };
  QStringList lines{
      QStringLiteral("Πράκτορας                Τιμολόγια      Πληρωμές  Υπόλοιπο Τιμ     Κρατήσεις      Υπόλοιπο"),
      QString(90, u'-')};
  QList<Money> totals(BankTitles.size());
  for (const TTourOperBalance& b : balances) {
    const QList<Money> row = Figures(BalanceFigures(b));
    // The name is cut as well as padded, since leftJustified leaves a longer text whole and the
    // numbers would shift to the right.
    lines << UTF8Part(b.DisplayName, 1, 20).leftJustified(20) + QStringLiteral("  ") + numbers(row);
    // Adds the figures already rounded to the cent, so the totals agree with the lines above and
    // with the grid's totals row.
    AddTo(totals, row);
  }
  lines << QStringLiteral(" ") << QStringLiteral("Σ Υ Ν Ο Λ Ο           ") + numbers(totals);
  return lines;
}

// A code outside the three known ones gives an empty text, not an error. The texts end in a space,
// which a comparison has to allow for.
QString PaymentTypeText(int paymentType) {
  switch (paymentType) {
    case ptCashCode: return QStringLiteral("Μετρητά ");
    case ptCardCode: return QStringLiteral("Πιστωτική ");
    case ptBankTransferCode: return QStringLiteral("Έμβασμα ");
    default: return {};
  }
}

// payment_id settles the order of payments on the same date, so the list comes out the same at
// each reading.
QString TourOperPaymentsSql() {
  return QStringLiteral(
      "SELECT * FROM payments WHERE ( touroper_id = :touroper_id ) AND ( saizon = :report_year ) "
      "ORDER BY payment_date DESC, payment_id DESC");
}

std::optional<bool> InsertTourOperPayment(DbConnection& db, const TTourOperPayment& payment, TStoreInDoubt& doubt,
                                          const std::function<void(const QString&)>& told) {
  // A zero amount ends here with nullopt: nothing is stored and doubt is not touched. Negative
  // amounts pass. Otherwise the result is the one InsertOnce gives.
  if (payment.ammount.isZero()) return std::nullopt;
  return InsertOnce(db, TourOperPaymentTable(), payment, QStringLiteral("payment_id"), doubt, told);
}

// Deletes by key alone. An id that matches no row removes nothing, and the caller is not told,
// because the count from execute is not passed on.
void DeleteTourOperPayment(DbConnection& db, int paymentId) {
  DbQuery q(db, QStringLiteral("DELETE FROM payments WHERE payment_id = :payment_id"));
  q.setInt(QStringLiteral("payment_id"), paymentId);
  q.execute();
}
