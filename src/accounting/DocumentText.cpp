/*
 * Reads issued documents back from their tables and lays them out as lines of fixed-pitch text.
 * ReadVoucherDocuments gathers room rows into whole receipts or invoices, which
 * ServicesVoucherText prints with a room table, a VAT analysis and totals; ReadOvernightDocuments
 * and OvernightTaxVoucherText do the same for stay-tax receipts, where one row is one document.
 * The text functions take filled records and do no queries of their own. Lines within a document
 * count from 1, both where they are read and where they are printed.
 */
#include "accounting/DocumentText.h"

#include "accounting/IssuedDocuments.h"
#include "common/Board.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "common/PrintDocumentParts.h"
#include "common/SqlPeriod.h"
#include "common/TextField.h"
#include "common/TourOperRecord.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/core/Dates.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <stdexcept>

namespace {

QString Amount(const char* spec, Money m) { return FormatAmount(QString::fromLatin1(spec), m); }
QString Dashes(int n) { return QString(n, u'-'); }
// Right-aligned in N characters (the text is shown and printed in a fixed-pitch font, where a
// Greek letter takes one position as a Latin one does), a longer text written whole.
QString TextField(const QString& s, int width) { return FixedField(s, width, TWidthUnit::Characters, TAlign::Right); }

}  // namespace

// Cut at 14, the width of its column, so a long room type cannot push the amounts to the right;
// TextField would write it whole.
QString VoucherRoomTypeField(const QString& roomType) {
  return FixedField(roomType, 14, TWidthUnit::Characters, TAlign::Right, TOverflow::Cut);
}

QStringList ServicesVoucherText(const TVoucherDocument& document) {
  const int count = document.VoucherLineCount;
  if (count < 1 || count > MaxVoucherLines)
    throw std::out_of_range("Το παραστατικό πρέπει να έχει από 1 έως 20 γραμμές.");
  // The fields that belong to the whole document, such as series, dates, guest and operator name,
  // are read from its first line only.
  const TVoucherLine& l1 = document.VoucherLines[1];
  const THotelData& h = HotelDataOf(l1.hotel_id);
  const TTourOper& t = document.VoucherTourOper;
  const bool invoice = l1.kind == 1;

  QStringList m;
  m << (invoice ? QStringLiteral("ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ") : QStringLiteral("ΑΠΟΔΕΙΞΗ  ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ"));
  m << Dashes(27);
  m << QStringLiteral("ΑΡΙΘΜΟΣ ΠΑΡΑΣΤΑΤΙΚΟΥ : ") + l1.series + QString::number(l1.number);
  m << QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ ΕΚΔΟΣΗΣ   : ") + DateToStr(l1.issue_date);
  m << QStringLiteral(" ") << h[1] << h[2] << QStringLiteral(" ");
  if (invoice) {
    m << QStringLiteral("Επωνυμία  : ") + t.name;
    m << QStringLiteral("Διεύθυνση : ") + t.address_1;
    // These lines are left out when empty, while name and address 1 are printed in any case. The
    // label without a word continues the address.
    const std::pair<const char*, const QString*> optional[] = {{"          : ", &t.address_2},
                                                               {"Χώρα      : ", &t.country},
                                                               {"ΔΟΥ       : ", &t.doy},
                                                               {"ΑΦΜ       : ", &t.afm},
                                                               {"Επάγγελμα : ", &t.profession}};
    for (const auto& [label, value] : optional)
      if (!value->isEmpty()) m << QString::fromUtf8(label) + *value;
    m << QStringLiteral(" ");
  } else {
    m << QStringLiteral("Πράκτορας        : ") + l1.touroper_name;
  }
  // One line stands for one room, so the line count is the number of rooms.
  m << QStringLiteral("Αρ. Δωματίων     : ") + QString::number(count);
  m << QStringLiteral("Διατροφή         : ") + BoardLongName(l1.food);
  m << QStringLiteral("Αριθμός Κράτησης : ") + l1.booking_number;
  m << QStringLiteral("Ονομα Πελάτη     : ") + l1.guest_name;
  m << QStringLiteral(" ");
  m << QStringLiteral("Αφιξη            : ") + DateToStr(l1.arrival);
  m << QStringLiteral("Αναχώρηση        : ") + DateToStr(l1.departure);
  // Counts nights: an arrival on the 1st and a departure on the 4th give 3.
  m << QStringLiteral("Ημέρες           : ") + QString::number(l1.arrival.daysTo(l1.departure));
  m << QStringLiteral(" ");

  // The rows below use widths 8, 14, 5, 8, 8 and 8 joined by " | ", matching this heading; a
  // change to one needs the other. With the closing " |" a row is 68 wide, and the rule of 67
  // stops just before the bar. The two smaller tables are built the same way, with rules of 31 and
  // 44.
  m << Dashes(67);
  m << QStringLiteral("  Αρ.Δωμ | Τύπος Δωματίου | Ατομα |  Διαμονή | Διατροφή |   Σύνολο |");
  m << QStringLiteral("---------|----------------|-------|----------|----------|----------");
  Money roomsNet, roomsVat, foodNet, foodVat, all;
  for (int i = 1; i <= count; ++i) {
    const TVoucherLine l = LineInCents(document.VoucherLines[i]);  // the totals add up the lines as shown
    const Money rooms = l.rooms_net + l.rooms_vat;
    const Money food = l.food_net + l.food_vat;
    m << TextField(l.room_number, 8) + QStringLiteral(" | ") + VoucherRoomTypeField(l.room_type) +
             QStringLiteral(" | ") + IntField(l.pax, 5) + QStringLiteral(" | ") + Amount("%8.2f", rooms) +
             QStringLiteral(" | ") + Amount("%8.2f", food) + QStringLiteral(" | ") + Amount("%8.2f", rooms + food) +
             QStringLiteral(" |");
    // Net and VAT are summed apart for rooms and board, because the VAT analysis may need them in
    // separate tables.
    roomsNet += l.rooms_net;
    roomsVat += l.rooms_vat;
    foodNet += l.food_net;
    foodVat += l.food_vat;
    all += rooms + food;
  }
  m << Dashes(67) << QStringLiteral(" ") << QStringLiteral(" ");

  const auto vatLine = [](Money net, Money vat) {
    return Amount("%8.2f", net) + QStringLiteral(" | ") + Amount("%8.2f", vat) + QStringLiteral(" | ") +
           Amount("%8.2f", net + vat) + QStringLiteral(" |");
  };
  // Returns two lines, the heading with its rate and the rule below it; streaming the list into m
  // appends both.
  const auto vatHead = [](int tenths) {
    return QStringList{QStringLiteral("    Αξία |  Φπα ") + VatRateText(tenths) + QStringLiteral("% |   Σύνολο |"),
                       QStringLiteral("---------|----------|----------")};
  };
  m << Dashes(31) << QStringLiteral("    Α Ν Α Λ Υ Σ Η  Φ.Π.Α.      |") << Dashes(31);
  // The rates the document was issued with, also when the parameters changed since.
  const TDocumentVatRates rates = DocumentVatRates(document);
  m << vatHead(rates.rooms);
  // With one rate a single table is enough: rooms of 100.00 + 13.00 and board of 50.00 + 6.50
  // print as 150.00, 19.50 and 169.50. With two rates the rooms' table comes first, then a rule
  // and the board's.
  if (rates.rooms == rates.food) {
    m << vatLine(roomsNet + foodNet, roomsVat + foodVat);
  } else {
    m << vatLine(roomsNet, roomsVat) << Dashes(31) << vatHead(rates.food) << vatLine(foodNet, foodVat);
  }
  m << Dashes(31) << QStringLiteral(" ") << QStringLiteral(" ");

  m << Dashes(44) << QStringLiteral("              Σ Υ Ν Ο Λ Α                   |") << Dashes(44);
  m << QStringLiteral(" ΚΑΘΑΡΗ ΑΞΙΑ |       Φ.Π.Α. | ΓΕΝΙΚΟ ΣΥΝΟΛΟ |");
  m << QStringLiteral("-------------|--------------|---------------");
  // The grand total is the sum of the room rows' totals and equals net plus VAT, since all of them
  // come from the same lines in cents.
  m << Amount("%12.2f", roomsNet + foodNet) + QStringLiteral(" | ") + Amount("%12.2f", roomsVat + foodVat) +
           QStringLiteral(" | ") + Amount("%13.2f", all) + QStringLiteral(" |");
  m << Dashes(44) << QStringLiteral(" ");
  return m;
}

QStringList OvernightTaxVoucherText(const TOvernightVoucher& v) {
  const THotelData& h = HotelDataOf(v.hotel_id);
  // Arrival and departure on the same day give 0 nights, and with them a total of 0.
  const int nights = int(v.arrival.daysTo(v.departure));
  QStringList m;
  m << h[1] << h[2] << QStringLiteral(" ");
  m << QStringLiteral("ΑΡΙΘΜΟΣ ΠΑΡΑΣΤΑΤΙΚΟΥ : ") + v.overnight_series + QString::number(v.overnight_number);
  m << QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ ΕΚΔΟΣΗΣ   : ") + DateToStr(v.issue_date);
  m << QStringLiteral("ΣΧΕΤΙΚΟ ΠΑΡΑΣΤΑΤΙΚΟ  : ") + v.voucher_name + QStringLiteral("  ") + v.voucher_series +
           QString::number(v.voucher_number);
  m << QStringLiteral(" ");
  m << QStringLiteral("Αριθμός Κράτησης : ") + v.booking_number;
  m << QStringLiteral("Ονομα Πελάτη     : ") + v.guest_name;
  m << QStringLiteral("Αφιξη            : ") + DateToStr(v.arrival);
  m << QStringLiteral("Αναχώρηση        : ") + DateToStr(v.departure);
  m << QStringLiteral(" ");
  m << QStringLiteral("Φόρος / Ημέρα    : ") + Amount("%6.2f", v.tax_per_night);
  m << QStringLiteral("Ημέρες           : ") + IntField(nights, 6);
  m << QStringLiteral("Δωμάτια          : ") + IntField(v.num_of_rooms, 6);
  m << QStringLiteral("Ημέρες x Δωμάτια : ") + IntField(v.num_of_rooms * nights, 6);
  m << QStringLiteral(" ");
  // For example 1.50 a night for 2 rooms and 3 nights gives 9.00. The product starts from the
  // stored rate, not from the printed one.
  m << QStringLiteral("Σύνολο           : ") + Amount("%6.2f", v.tax_per_night * v.num_of_rooms * nights);
  m << QStringLiteral(" ");
  return m;
}

QList<TVoucherDocument> ReadVoucherDocuments(DbConnection& db, TDocumentKind kind, int hotel, int fromNumber,
                                             int toNumber, int year) {
  // Stay-tax receipts have their own reader, ReadOvernightDocuments.
  if (kind != dkReceipt && kind != dkInvoice) throw std::out_of_range("receipts or invoices only");
  const TIssuedTable t = IssuedTable(kind, hotel);
  // A document whose operator was deleted is still reprinted, with no operator's name.
  DbQuery q(db, QStringLiteral("SELECT &%1.*, touroper.display_name AS touroper_name FROM &%1 "
                               "LEFT JOIN touroper ON &%1.touroper_id = touroper.touroper_id "
                               "WHERE ( %2_number >= :from_number ) AND ( %2_number <= :to_number ) "
                               "AND %3 "
                               "ORDER BY %2_number DESC, %2_series, issue_date, LENGTH( room_number ), room_number")
                    .arg(t.macro, t.stem, SqlInYear(QStringLiteral("issue_date"), QStringLiteral("report_year"))));
  q.setMacro(t.macro, t.table);
  q.setInt(QStringLiteral("from_number"), fromNumber);
  q.setInt(QStringLiteral("to_number"), toNumber);
  q.setInt(QStringLiteral("report_year"), year);
  q.open();

  QList<TVoucherDocument> documents;
  for (q.first(); !q.eof(); q.next()) {
    TVoucherLine line = ReadIssuedLine(q, kind, hotel);
    // The name comes from the join, so it is set here after ReadIssuedLine has read the row.
    line.touroper_name = q.asText(QStringLiteral("touroper_name"));
    line.display_name = line.touroper_name;
    // Two series may share a number within a year: a document is its series, number and date.
    const bool sameDocument = !documents.isEmpty() && [&] {
      // Comparing with the document's first line is enough, as its other lines were added for
      // matching the same three fields. The test for an empty list comes first, because last()
      // needs an element.
      const TVoucherLine& first = documents.last().VoucherLines[1];
      return first.series == line.series && first.number == line.number && first.issue_date == line.issue_date;
    }();
    if (!sameDocument) documents.append(TVoucherDocument{});
    // Taken after the append, so that it refers to the document this row belongs to, new or old.
    TVoucherDocument& d = documents.last();
    // Stops the whole read instead of printing a document with rows left out, and keeps the index
    // below from passing MaxVoucherLines.
    if (d.VoucherLineCount == MaxVoucherLines)
      throw DbError(QStringLiteral("Το παραστατικό %1%2 της %3 έχει περισσότερες από %4 γραμμές.")
                        .arg(line.series)
                        .arg(line.number)
                        .arg(DateToStr(line.issue_date))
                        .arg(MaxVoucherLines));
    // Raising the count first puts the first row at index 1; index 0 stays unused.
    d.VoucherLines[++d.VoucherLineCount] = line;
  }
  // Receipts skip this step, since they print only the operator's name, already held in the line.
  if (kind == dkInvoice) {
    // The customer block as the invoice was issued: the operator's own record.
    for (TVoucherDocument& d : documents)
      ReadRecordByKey(db, TourOperTable(), d.VoucherLines[1].touroper_id, d.VoucherTourOper);
  }
  return documents;
}

QList<TOvernightVoucher> ReadOvernightDocuments(DbConnection& db, int hotel, int fromNumber, int toNumber) {
  const TIssuedTable t = IssuedTable(dkOvernightTax, hotel);
  // The macro is written out here, while setMacro takes its name from IssuedTable; the two must
  // agree. There is no filter by year, so a number used in several years brings back all its
  // receipts, ordered by issue date.
  DbQuery q(db, QStringLiteral("SELECT * FROM &overnight_tax "
                               "WHERE ( overnight_number >= :from_number ) AND ( overnight_number <= :to_number ) "
                               "ORDER BY overnight_number DESC, issue_date, overnight_id"));
  q.setMacro(t.macro, t.table);
  q.setInt(QStringLiteral("from_number"), fromNumber);
  q.setInt(QStringLiteral("to_number"), toNumber);
  q.open();
  QList<TOvernightVoucher> vouchers;
  for (q.first(); !q.eof(); q.next()) {
    TOvernightVoucher v;
    ReadOvernightVoucher(q, v);
    // The hotel is known from the choice of table; OvernightTaxVoucherText needs it to pick the
    // hotel's heading lines.
    v.hotel_id = hotel;
    vouchers.append(v);
  }
  return vouchers;
}
