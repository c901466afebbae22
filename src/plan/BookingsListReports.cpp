/*
 * Turns bookings into the figures shown in message boxes and sums up one group's balance.
 * ListBookings copies the open list into memory through ForEachBooking, and the texts that take
 * rows are plain sums over that copy, without another reading. The functions that take a
 * connection run their own query on the bookings table, so the list's filter, view and hotel
 * choice do not touch them. Amounts stay Money until the last step, where Line or FormatAmount
 * makes text of them.
 */
#include "plan/BookingsListReports.h"

#include "common/NumberFormat.h"
#include "common/TextField.h"
#include "common/SqlConstants.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"

#include <array>

namespace {
// "%-Ns :  %15M": the label padded to width bytes of UTF-8, then the amount in 15 characters.
QString Line(const QString& label, int width, Money amount) {
  // The width counts bytes, and a Greek letter takes two in UTF-8. "Μικτά" has 5 letters in 10
  // bytes, so a width of 26 adds 16 spaces and gives 21 characters. Whoever changes a label must
  // work out its width again in this way.
  return FixedField(label, width, TWidthUnit::Utf8Bytes) + QStringLiteral(" :  ") +
         FormatAmount(QStringLiteral("%15.2m"), amount);
}

// A status in neither this group nor BookedGroup is left out of the costing and the payment
// remains altogether.
bool InHouseGroup(int status) { return StatusGuestsArrived(status) || status == bsNoShow; }
bool BookedGroup(int status) { return status == bsAllocated || status == bsUnallocated; }

// The meaning of the three sums depends on the report: gross, commission and net in the costing;
// due, paid and remaining in the payment remains. In both, c grows by the same difference as a
// minus b, row by row.
struct TGroupSums {
  Money a, b, c;
};

// The three blocks of the costing and of the payment remains (CR LF between lines; the blank
// lines are CR LF LF).
QString ThreeBlocks(const TGroupSums& in, const TGroupSums& booked,
                    const std::array<std::pair<const char*, int>, 3>& inLabels,
                    const std::array<std::pair<const char*, int>, 3>& bookedLabels) {
  const QString crlf = QStringLiteral("\r\n");
  // A block ends without a line break, so the separators between blocks are added only where the
  // blocks are joined.
  auto block = [&](const TGroupSums& s, const std::array<std::pair<const char*, int>, 3>& l) {
    return Line(QString::fromUtf8(l[0].first), l[0].second, s.a) + crlf +
           Line(QString::fromUtf8(l[1].first), l[1].second, s.b) + crlf +
           Line(QString::fromUtf8(l[2].first), l[2].second, s.c);
  };
  // The totals are the sum of the two groups, not a new pass over the rows, so they leave out the
  // same bookings. They are printed with the labels of the first block.
  const TGroupSums both{in.a + booked.a, in.b + booked.b, in.c + booked.c};
  return QStringLiteral("Checked In - Out - No Show") + crlf + block(in, inLabels) + QStringLiteral("\r\n\n") +
         QStringLiteral("Allocated - Unallocated") + crlf + block(booked, bookedLabels) + QStringLiteral("\r\n\n") +
         QStringLiteral("Σύνολα") + crlf + block(both, inLabels);
}
}  // namespace

void ForEachBooking(DbQuery& list, const std::function<void(TBooking&)>& visit) {
  if (!list.isOpen()) return;
  // The booking's columns that the list carries, found once.
  std::vector<const TRecordColumn<TBooking>*> columns;
  // The pointers refer to the columns of BookingTable(), so the table must outlive the loop.
  // Matching names here spares a lookup for each row and lets lists with different columns share
  // this reader.
  for (const auto& c : BookingTable().columns)
    if (list.hasField(c.name)) columns.push_back(&c);
  for (list.first(); !list.eof(); list.next()) {
    // A new booking for each row keeps values of the row before from showing through in columns
    // the list does not carry.
    TBooking b;
    for (const auto* c : columns) ReadColumn(list, *c, b);
    // The totals are derived from the columns just read, so this comes after the last ReadColumn
    // and before visit, which may already use them.
    ComputeBookingTotals(b);
    visit(b);
  }
  // Reached only when no visit throws; an exception leaves the list on the row being visited.
  list.first();
}

QList<TBooking> ListBookings(DbQuery& list) {
  QList<TBooking> out;
  out.reserve(list.recordCount());
  // The booking can be moved out because ForEachBooking does not use it again after visit returns.
  ForEachBooking(list, [&out](TBooking& b) { out.append(std::move(b)); });
  return out;
}

QString BookingsCostingText(const QList<TBooking>& rows) {
  TGroupSums in, booked;
  for (const TBooking& b : rows) {
    // Each row falls into one group at most. A booking of 300 with a commission of 45 adds 300, 45
    // and 255 to its group.
    TGroupSums* g = InHouseGroup(b.booking_status) ? &in : BookedGroup(b.booking_status) ? &booked : nullptr;
    if (!g) continue;
    g->a += b.booking_total;
    g->b += b.commission;
    g->c += b.booking_total - b.commission;
  }
  return ThreeBlocks(in, booked, {{{"Μικτά", 26}, {"Προμήθεια", 25}, {"Καθαρό", 25}}},
                     {{{"Μικτά", 26}, {"Προμήθεια", 25}, {"Υπόλοιπο", 25}}});
}

QString PaymentRemainsText(const QList<TBooking>& rows) {
  TGroupSums in, booked;
  for (const TBooking& b : rows) {
    TGroupSums* g = InHouseGroup(b.booking_status) ? &in : BookedGroup(b.booking_status) ? &booked : nullptr;
    if (!g) continue;
    Money paid = b.deposit + b.payoff_1 + b.payoff_2;
    // The cap is applied per booking, so an overpayment cannot hide what another booking still
    // owes. With 255 due and 300 paid, 255 counts as paid and 0 remains.
    if (paid > b.NetAfterCommission) paid = b.NetAfterCommission;
    g->a += b.NetAfterCommission;
    g->b += paid;
    g->c += b.NetAfterCommission - paid;
  }
  const std::array<std::pair<const char*, int>, 3> labels = {{{"Κρατήσεις", 27}, {"Πληρωμές", 24}, {"Υπόλοιπο", 26}}};
  return ThreeBlocks(in, booked, labels, labels);
}

QString ListTotalsText(const QList<TBooking>& rows) {
  Money total, net, commission, toPay;
  for (const TBooking& b : rows) {
    total += b.booking_total;
    Money n = b.NetAfterCommission;
    // The commission comes off here only for a booking whose commission_to_pay is above zero; for
    // the others NetAfterCommission is added as it stands.
    if (b.commission_to_pay > Money()) n -= b.commission;
    net += n;
    commission += b.commission;
    toPay += b.commission_to_pay;
  }
  // "%S    : %15M\n", "%S     : %15M\n\n", "%S   : %15M\n", "%S  : %15M\n".
  const QString m = QStringLiteral("%15.2m");
  return QStringLiteral("Κρατήσεις") + QStringLiteral("    : ") + FormatAmount(m, total) + QStringLiteral("\n") +
         QStringLiteral("Καθαρό   ") + QStringLiteral("     : ") + FormatAmount(m, net) + QStringLiteral("\n\n") +
         QStringLiteral("Προμήθεια") + QStringLiteral("   : ") + FormatAmount(m, commission) + QStringLiteral("\n") +
         QStringLiteral("Πληρωτέα ") + QStringLiteral("  : ") + FormatAmount(m, toPay) + QStringLiteral("\n");
}

QString RoomsByPersonsText(const QList<TBooking>& rows) {
  std::array<int, 5> counts{};
  for (const TBooking& b : rows) {
    const int persons = b.pax + b.inf;
    // A row of 2 pax and 1 inf goes to counts[2], the line "3 Άτομα". Rows with no person or more
    // than five are in no line, nor in the sum below, which adds the counts and not the rows.
    if (persons >= 1 && persons <= 5) ++counts[persons - 1];
  }
  const std::array<const char*, 5> labels = {"1 Άτομο", "2 Άτομα", "3 Άτομα", "4 Άτομα", "5 Άτομα"};
  QString text;
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    text += QString::fromUtf8(labels[i]) + QStringLiteral(" : ") + QString::number(counts[i]) + QStringLiteral("\r");
    sum += counts[i];
  }
  return text + QStringLiteral("Σύνολο  ") + QStringLiteral(" : ") + QString::number(sum);
}

QString DistinctBookingsText(const QList<TBooking>& rows) {
  int count = 0;
  // Only neighbouring rows are compared, so the result depends on the order of the rows: numbers
  // A, A, B give 2, while A, B, A give 3. No rows give 0.
  for (int i = 0; i < rows.size(); ++i)
    if (i == 0 || rows[i].booking_number != rows[i - 1].booking_number) ++count;
  return QStringLiteral("Μοναδικές κρατήσεις : ") + QStringLiteral(" :  ") + QString::number(count);
}

QString GroupTotalsText(DbConnection& db, int tourOperId, const QString& bookingNumber) {
  // The operator is part of the condition because the number alone would also match a group of
  // another operator that uses the same number.
  DbQuery q(db, QStringLiteral("SELECT * FROM bookings WHERE ( booking_status <> " SQL_BS_CANCELLED " ) AND "
                               "( booking_number = :booking_number ) AND ( touroper_id = :touroper_id )"));
  q.setText(QStringLiteral("booking_number"), bookingNumber);
  q.setInt(QStringLiteral("touroper_id"), tourOperId);
  q.open();
  Money charge, tax, paid;
  for (q.first(); !q.eof(); q.next()) {
    TBooking b;
    ReadBooking(q, b);
    charge += b.booking_total;
    tax += b.overnight_tax;
    paid += b.deposit + b.payoff_1 + b.payoff_2;
  }
  const QString crlf = QStringLiteral("\r\n");
  // The payments are not capped here, unlike in PaymentRemainsText, so the last line can go below
  // zero: a charge of 300, a tax of 12 and 320 paid give -8.
  return Line(QStringLiteral("Χρέωση"), 30, charge) + crlf + Line(QStringLiteral("Περ. Τέλος"), 32, tax) + crlf +
         Line(QStringLiteral("Σύνολο"), 32, charge + tax) + crlf + Line(QStringLiteral("Προκαταβολή"), 30, paid) +
         crlf + Line(QStringLiteral("Υπόλοιπο"), 32, charge + tax - paid);
}

QString GuestsInHouseText(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT SUM( pax ) AS num_of_pax, SUM( inf ) AS num_of_inf FROM bookings "
                               "WHERE booking_status = " SQL_BS_CHECKED_IN));
  q.open();
  // An aggregate without GROUP BY returns exactly one row, so the sums are read without a loop.
  const qint64 persons = q.asInt(QStringLiteral("num_of_pax")) + q.asInt(QStringLiteral("num_of_inf"));
  return QStringLiteral("Αριθμός πελατών : ") + QString::number(persons);
}

TGroupBalance GroupBalance(DbConnection& db, const QString& bookingNumber) {
  DbQuery q(db,
            QStringLiteral("SELECT *, room_type_name, touroper.display_name AS touroper_display_name FROM bookings "
                           "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
                           "LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id "
                           "LEFT JOIN touroper ON bookings.touroper_id = touroper.touroper_id "
                           "WHERE (( booking_status = " SQL_BS_ALLOCATED " ) OR ( booking_status = " SQL_BS_CHECKED_IN
                           " )) AND ( booking_number = :booking_number ) "
                           "ORDER BY bookings.room_number"));
  q.setText(QStringLiteral("booking_number"), bookingNumber);
  q.open();
  TGroupBalance g;
  // Each pass overwrites Last while Charge and Remain add up, so Last ends as the booking with the
  // highest room_number only through the statement's ORDER BY. The LEFT JOINs keep bookings whose
  // room or operator has no record.
  for (q.first(); !q.eof(); q.next()) {
    ReadBooking(q, g.Last);
    g.Last.TourOperName = q.asText(QStringLiteral("touroper_display_name"));
    g.Charge += g.Last.booking_total;
    g.Remain += g.Last.BalanceDue;
    g.Found = true;
  }
  return g;
}
