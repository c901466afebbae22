/*
 * Reads two sets of figures, document totals per quarter and persons arriving per month, and turns
 * each into percentages split between two hotels. ReadQuarterDocuments supplies QuarterCells,
 * which derives the shown columns and a totals row and takes its shares from RatioText, while
 * QuarterSharesNote explains blank ones. ReadMonthGuests supplies the counts that GuestShares and
 * GuestSharesNote work from. The second share is 100 less the rounded first, so a computed pair
 * adds up to 100 however the first was rounded. No state is kept between calls.
 */
#include "accounting/HotelShares.h"

#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "platform/core/Rounding.h"
#include "platform/db/DbQuery.h"

namespace {
const QColor FixedCellColor(0xF0, 0xF0, 0xF0);
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

QString Amount(Money v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
}  // namespace

// Quarter q opens in month 3 x (q - 1) + 1: q = 3 gives 7, so 1 July.
QDate QuarterFirstDay(int year, int q) { return QDate(year, 3 * (q - 1) + 1, 1); }

// The quarter closes in month 3 x q, whose first day is built just to ask how long the month is: q
// = 2 gives June and day 30.
QDate QuarterLastDay(int year, int q) {
  const QDate first = QDate(year, 3 * q, 1);
  return QDate(year, 3 * q, first.daysInMonth());
}

// Runs the summing statement for four tables in each of four quarters, sixteen times in all; a
// document counts in the quarter of its issue date.
TYearQuarters ReadQuarterDocuments(DbConnection& db, int year) {
  // One statement for the four tables; the macro takes only the documents' own table names.
  const auto sumOf = [&db](const QString& macro, const QString& table, const QDate& from, const QDate& to) {
    DbQuery q(db, QStringLiteral("SELECT SUM( ") + QLatin1String(SqlLineGrossCents) +
                      QStringLiteral(" ) AS grand_total FROM &") + macro +
                      QStringLiteral(" WHERE ( issue_date >= :from_date ) AND ( issue_date <= :to_date )"));
    q.setMacro(macro, table);
    q.setDate(QStringLiteral("from_date"), from);
    q.setDate(QStringLiteral("to_date"), to);
    q.open();
    return q.asMoney(QStringLiteral("grand_total"));
  };
  TYearQuarters quarters;
  for (int q = 1; q <= 4; ++q) {
    const QDate from = QuarterFirstDay(year, q), to = QuarterLastDay(year, q);
    TQuarterDocuments& d = quarters[q - 1];
    d.A = sumOf(QStringLiteral("receipts"), QStringLiteral("a_receipts"), from, to) +
          sumOf(QStringLiteral("invoices"), QStringLiteral("a_invoices"), from, to);
    d.B = sumOf(QStringLiteral("receipts"), QStringLiteral("b_receipts"), from, to) +
          sumOf(QStringLiteral("invoices"), QStringLiteral("b_invoices"), from, to);
  }
  return quarters;
}

// Both sides of the division are in Money units, so the scale cancels out. 1.00 against 7.00 is
// 12.5, which rounds to the even 12 and gives "12% - 88 %". A negative First gives a negative
// share: -50 against 150 reads "-50% - 150 %".
QString RatioText(Money First, Money Second) {
  const Money total = First + Second;
  if (total.isZero()) return {};
  const int64_t p = DivideHalfEven((First * 100).units(), total.units());
  return QString::number(p) + QStringLiteral("% - ") + QString::number(100 - p) + QStringLiteral(" %");
}

QStringList QuarterRowTitles() {
  return {QStringLiteral("Ιανουάριος - Μάρτιος"),
          QStringLiteral("Απρίλιος - Ιούνιος"),
          QStringLiteral("Ιούλιος - Σεπτέμβριος"),
          QStringLiteral("Οκτώβριος - Δεκέμβριος"),
          QStringLiteral(" "),
          QStringLiteral("ΣΥΝΟΛΑ")};
}

TGridCells QuarterCells(const TYearQuarters& quarters, const QString& hotel1, const QString& hotel2) {
  TGridCells cells;
  cells << TGridRow{{QString(), Left, true, {}, FixedCellColor},
                    {hotel1, Right, true, {}, FixedCellColor},
                    {hotel2, Right, true, {}, FixedCellColor},
                    {QStringLiteral("Διαφορά"), Right, true, {}, FixedCellColor},
                    {QStringLiteral("Αναλογία %"), Qt::AlignCenter, true, {}, FixedCellColor}};
  const QStringList titles = QuarterRowTitles();
  const auto row = [&](const QString& title, Money D, Money B) {
    return TGridRow{{title, Left, false, {}, FixedCellColor},
                    {Amount(D), Right},
                    {Amount(B), Right},
                    {Amount(D - B), Right},
                    {RatioText(D, B), Qt::AlignCenter}};
  };
  Money totalD, totalB;
  for (int q = 0; q < 4; ++q) {
    // B comes out of A first, so D + B is A again and the ratio is a share of A. With A = 1000 and
    // B = 250, D is 750, the difference column 500 and the ratio 75% - 25 %.
    const Money D = quarters[q].A - quarters[q].B;
    cells << row(titles[q], D, quarters[q].B);
    totalD += D;
    totalB += quarters[q].B;
  }
  // Five cells, as in the other rows, keep the row's width; the blank row puts the totals in row
  // 6.
  cells << TGridRow{{titles[4], Left, false, {}, FixedCellColor}, {}, {}, {}, {}};
  // The ratio of the totals comes from the summed amounts, not from the quarters' rounded
  // percentages.
  cells << row(titles[5], totalD, totalB);
  return cells;
}

QString QuarterSharesNote(const TYearQuarters& quarters) {
  // D + B is hotel 1's own total: the share is no number where that is 0.
  Money total;
  bool empty = false;
  for (const TQuarterDocuments& q : quarters) {
    empty = empty || q.A.isZero();
    total += q.A;
  }
  // The year's total is tested too, because quarters of opposite sign can cancel out to zero
  // although none of them is zero.
  if (!empty && !total.isZero()) return {};
  return QStringLiteral("Η αναλογία μένει κενή όπου το σύνολο των παραστατικών είναι μηδέν.");
}

QStringList MonthListItems() {
  return {QStringLiteral("Ιανουάριος"), QStringLiteral("Φεβρουάριος"), QStringLiteral("Μάρτιος"),
          QStringLiteral("Απρίλιος"),   QStringLiteral("Μάιος"),       QStringLiteral("Ιούνιος"),
          QStringLiteral("Ιούλιος"),    QStringLiteral("Αύγουστος"),   QStringLiteral("Σεπτέμβριος"),
          QStringLiteral("Οκτώβριος"),  QStringLiteral("Νοέμβριος"),   QStringLiteral("Δεκέμβριος")};
}

// List items count from 0 and months from 1, hence the 2: March is 3 and gives item 1, February.
// January would give -1 and is sent to 11.
int PreviousMonthItem(const QDate& today) { return today.month() == 1 ? 11 : today.month() - 2; }

QDate MonthFirstDay(int year, int month) { return QDate(year, month, 1); }
// The month's real last day: with a fixed February of 28 days the guests arriving on 29 February
// of a leap year would belong to no month at all.
QDate MonthLastDay(int year, int month) {
  const QDate first(year, month, 1);
  return QDate(year, month, first.daysInMonth());
}

TGuestCounts ReadMonthGuests(DbConnection& db, int year, int month) {
  DbQuery qryBookings(db, QStringLiteral("SELECT arrival, pax, inf, overbooking FROM bookings WHERE   (( "
                                         "booking_status = " SQL_BS_CHECKED_IN
                                         " ) OR ( booking_status =  " SQL_BS_CHECKED_OUT " )) AND (( arrival >= "
                                         ":from_date ) AND ( arrival <= :to_date ))  "));
  qryBookings.setDate(QStringLiteral("from_date"), MonthFirstDay(year, month));
  qryBookings.setDate(QStringLiteral("to_date"), MonthLastDay(year, month));
  qryBookings.open();
  TGuestCounts counts;
  for (qryBookings.first(); !qryBookings.eof(); qryBookings.next()) {
    // Infants count as persons, and a booking counts whole in its arrival month, even when the
    // stay runs into the next.
    const int persons = int(qryBookings.asInt(QStringLiteral("pax")) + qryBookings.asInt(QStringLiteral("inf")));
    (qryBookings.asBool(QStringLiteral("overbooking")) ? counts.Hotel2 : counts.Hotel1) += persons;
  }
  return counts;
}

TGuestShares GuestShares(const TGuestCounts& counts) {
  const int total = counts.Hotel1 + counts.Hotel2;
  if (total < 1) return {};
  // Widened to 64 bits before multiplying, so the product can't overflow an int. 1 guest of 8 is
  // 12.5, rounded to the even 12, which leaves 88 for the other hotel.
  const int share1 = int(DivideHalfEven(int64_t(counts.Hotel1) * 100, total));
  return {share1, 100 - share1};
}

QString GuestSharesNote(const TGuestCounts& counts) {
  if (counts.Hotel1 + counts.Hotel2 >= 1) return {};
  return QStringLiteral("Κανένας πελάτης δεν ήρθε αυτόν τον μήνα: τα ποσοστά μένουν 0%.");
}
