// Issued documents as text (line by line against the layout), the text window, and reprints of
// one document and of a range read back from real PDF files.
#include "accounting/DocumentText.h"
#include "accounting/CheckOutDocuments.h"
#include "accounting/OpenDocumentText.h"
#include "accounting/frmVoucherView.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "data/RecordIO.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/ui/WidgetModal.h"
#include "support/PdfPrinter.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>

namespace {

// The settings every text depends on, put back after each test.
class TextSettings {
public:
  // The initializer list copies the globals before the body overwrites them, so the values found
  // at construction survive until the destructor. An object of this class has to be alive before a
  // text is made, because the expected strings below rest on these rates, hotel headings and
  // separators.
  TextSettings()
      : vatRooms_(VATRooms), vatFood_(VATFood), hotel1_(Hotel1Data), hotel2_(Hotel2Data), fs_(NumberFormatSettings) {
    // Both rates start equal, so a document whose lines store no rates and whose VAT fits 13 %
    // gets a single VAT block. Tests that need another rate overwrite these globals after
    // constructing the object and leave putting them back to the destructor.
    VATRooms = 13;
    VATFood = 13;
    // These arrays count from 1. Entries 1 and 2 are the two heading lines a document prints for
    // its hotel, and the hotels get different texts so that a test can tell which one was picked.
    Hotel1Data[1] = QStringLiteral("ΑΚΡΟΓΙΑΛΙ");
    Hotel1Data[2] = QStringLiteral("ΠΑΡΑΛΙΑ ΧΑΝΙΩΝ");
    Hotel2Data[1] = QStringLiteral("ΘΑΛΑΣΣΑ");
    Hotel2Data[2] = QStringLiteral("ΚΙΣΣΑΜΟΣ");
    NumberFormatSettings.DecimalSeparator = u',';
    NumberFormatSettings.ThousandSeparator = u'.';
  }
  // Running in a destructor, the restore also happens when an ASSERT returns early from the test,
  // so changed rates cannot leak into the next test.
  ~TextSettings() {
    VATRooms = vatRooms_;
    VATFood = vatFood_;
    Hotel1Data = hotel1_;
    Hotel2Data = hotel2_;
    NumberFormatSettings = fs_;
  }

private:
  int vatRooms_, vatFood_;
  OneBased<QString, HotelDataLines> hotel1_, hotel2_;
  TNumberFormatSettings fs_;
};

// Builds one room's line of a document, with number, dates, guest and operator the same on each
// call so that several lines form one document. The vat_rooms and vat_food fields keep their
// defaults, which count as no stored rates: the tests of worked-out rates depend on that. Amounts
// are net and VAT apart, as decimal strings with a point, whatever separators the settings hold.
TVoucherLine Line(const QString& room, const QString& type, int pax, const char* roomsNet, const char* roomsVat,
                  const char* foodNet, const char* foodVat) {
  TVoucherLine l;
  l.hotel_id = 1;
  l.series = QStringLiteral("Α");
  l.number = 57;
  l.issue_date = QDate(2026, 7, 4);
  l.booking_number = QStringLiteral("SUN-4471");
  l.food = QStringLiteral("HB");
  l.guest_name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ");
  // 27 June to 4 July is 7 nights, the number the receipt prints after "Ημέρες".
  l.arrival = QDate(2026, 6, 27);
  l.departure = QDate(2026, 7, 4);
  l.touroper_name = QStringLiteral("SUNWAYS");
  l.room_number = room;
  l.room_type = type;
  l.pax = pax;
  l.rooms_net = Money::fromString(roomsNet);
  l.rooms_vat = Money::fromString(roomsVat);
  l.food_net = Money::fromString(foodNet);
  l.food_vat = Money::fromString(foodVat);
  return l;
}

// Net is 100 + 20 + 200 = 320 and VAT 13 + 2.60 + 26 = 41.60, so the receipt totals 361.60. The
// second room has no board, which shows that a zero amount is printed as 0,00 and not left blank.
TVoucherDocument TwoRoomReceipt() {
  TVoucherDocument d;
  d.VoucherLines[1] = Line("101", "ΔΙΚΛΙΝΟ ΘΕΑ ΘΑΛΑΣΣΑ", 2, "100", "13", "20", "2.6");
  d.VoucherLines[2] = Line("12A", "STUDIO", 3, "200", "26", "0", "0");
  // The lines count from 1 and the count is kept by hand; it has to match the highest filled
  // index, or the text would miss a line or take in an empty one.
  d.VoucherLineCount = 2;
  return d;
}

// Room rows show gross amounts, net and VAT added: 100 + 13 gives 113,00 and 20 + 2.60 gives
// 22,60, so room 101 comes to 135,60. Rooms and board share the 13 % rate here, so their nets and
// VAT are merged into one block of 320,00 and 41,60.
TEST(DocumentText, ReceiptLineByLine) {
  TextSettings settings;
  const QStringList expected = {
      "ΑΠΟΔΕΙΞΗ  ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ",
      "---------------------------",
      "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤΑΤΙΚΟΥ : Α57",
      "ΗΜΕΡΟΜΗΝΙΑ ΕΚΔΟΣΗΣ   : 04/07/26",
      " ",
      "ΑΚΡΟΓΙΑΛΙ",
      "ΠΑΡΑΛΙΑ ΧΑΝΙΩΝ",
      " ",
      "Πράκτορας        : SUNWAYS",
      "Αρ. Δωματίων     : 2",
      "Διατροφή         : HALF BOARD",
      "Αριθμός Κράτησης : SUN-4471",
      "Ονομα Πελάτη     : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ",
      " ",
      "Αφιξη            : 27/06/26",
      "Αναχώρηση        : 04/07/26",
      "Ημέρες           : 7",
      " ",
      QString(67, u'-'),
      "  Αρ.Δωμ | Τύπος Δωματίου | Ατομα |  Διαμονή | Διατροφή |   Σύνολο |",
      "---------|----------------|-------|----------|----------|----------",
      // The Greek type is cut to 14 characters, as the Latin one would be.
      "     101 | ΔΙΚΛΙΝΟ ΘΕΑ ΘΑ |     2 |   113,00 |    22,60 |   135,60 |",
      "     12A |         STUDIO |     3 |   226,00 |     0,00 |   226,00 |",
      QString(67, u'-'),
      " ",
      " ",
      QString(31, u'-'),
      "    Α Ν Α Λ Υ Σ Η  Φ.Π.Α.      |",
      QString(31, u'-'),
      "    Αξία |  Φπα 13% |   Σύνολο |",
      "---------|----------|----------",
      "  320,00 |    41,60 |   361,60 |",
      QString(31, u'-'),
      " ",
      " ",
      QString(44, u'-'),
      "              Σ Υ Ν Ο Λ Α                   |",
      QString(44, u'-'),
      " ΚΑΘΑΡΗ ΑΞΙΑ |       Φ.Π.Α. | ΓΕΝΙΚΟ ΣΥΝΟΛΟ |",
      "-------------|--------------|---------------",
      "      320,00 |        41,60 |        361,60 |",
      QString(44, u'-'),
      " ",
  };
  const QStringList text = ServicesVoucherText(TwoRoomReceipt());
  // The sizes must agree before the loop, which indexes both lists by the expected length. On a
  // mismatch the whole text is printed, since a single missing line would shift all those after
  // it.
  ASSERT_EQ(text.size(), expected.size()) << text.join("\n").toStdString();
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(text[i], expected[i]) << "line " << i + 1;
}

// Starts from the receipt and changes only what makes it an invoice: the kind, the stored rates,
// the hotel and the customer. The two rates differ, so accommodation (300 net, 39 VAT) and board
// (20 net, 2.60 VAT) can no longer share a VAT block.
TEST(DocumentText, InvoiceHasTheCustomerBlockAndOneVatBlockPerRate) {
  TextSettings settings;
  TVoucherDocument d = TwoRoomReceipt();
  for (int i = 1; i <= 2; ++i) {
    d.VoucherLines[i].kind = 1;
    // The board's 2.60 on 20 is really 13 %, yet the text must say 24 %: rates stored alike on all
    // lines are taken as they are and not checked against the amounts.
    d.VoucherLines[i].vat_rooms = 13;  // the rates it was issued with
    d.VoucherLines[i].vat_food = 24;
  }
  d.VoucherLines[1].hotel_id = 2;
  d.VoucherTourOper.name = QStringLiteral("SUNWAYS TRAVEL LTD");
  d.VoucherTourOper.address_1 = QStringLiteral("HIGH STREET 4");
  d.VoucherTourOper.afm = QStringLiteral("GB123");
  const QStringList text = ServicesVoucherText(d);
  EXPECT_EQ(text[0], "ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ");
  // Entries 0 to 4 are the title, its rule, the number, the date and a blank, so the heading
  // starts at 5. Of the customer block only the fields filled above take a row.
  EXPECT_EQ(text.mid(5, 7), (QStringList{"ΘΑΛΑΣΣΑ", "ΚΙΣΣΑΜΟΣ", " ", "Επωνυμία  : SUNWAYS TRAVEL LTD",
                                         "Διεύθυνση : HIGH STREET 4", "ΑΦΜ       : GB123", " "}));
  EXPECT_EQ(text[12], "Αρ. Δωματίων     : 2");  // no "Πράκτορας" line on an invoice
  const int vat = int(text.indexOf("    Α Ν Α Λ Υ Σ Η  Φ.Π.Α.      |"));
  // indexOf gives -1 when the heading is absent, and the offsets below would then compare
  // unrelated lines.
  ASSERT_GT(vat, 0);
  // The offset of 2 skips the heading and the rule under it. The blank line at the end of the
  // expected list shows that no third block follows the two rates.
  EXPECT_EQ(text.mid(vat + 2, 9), (QStringList{"    Αξία |  Φπα 13% |   Σύνολο |", "---------|----------|----------",
                                               "  300,00 |    39,00 |   339,00 |", QString(31, u'-'),
                                               "    Αξία |  Φπα 24% |   Σύνολο |", "---------|----------|----------",
                                               "   20,00 |     2,60 |    22,60 |", QString(31, u'-'), " "}));
}

// The rates a document names: those stored with its lines; for a document issued before they
// were (or whose lines store different ones), the whole percent that reproduces its stored VAT
// (the only one, or today's among several), else its VAT to its net to a tenth of a percent;
// today's rate only for a part of no net. Today's rates are 24 % here.
TEST(DocumentText, VatRatesAreTheRatesTheDocumentWasIssuedWith) {
  TextSettings settings;
  // Today's rates differ from the 13 % most cases were issued at, so a result of 130 cannot come
  // from the settings.
  VATRooms = 24;
  VATFood = 24;
  // Leaving out the last two arguments stores -1 for both rates, which marks a line written before
  // rates were kept.
  const auto line = [](const char* roomsNet, const char* roomsVat, const char* foodNet, const char* foodVat,
                       int storedRooms = -1, int storedFood = -1) {
    TVoucherLine l = Line("101", "STUDIO", 2, roomsNet, roomsVat, foodNet, foodVat);
    l.vat_rooms = storedRooms;
    l.vat_food = storedFood;
    return l;
  };
  // In the second case the stored room rates 13 and 24 disagree and no whole percent fits both
  // lines, so the ratio decides: 37 of VAT on 200 net is 18.5 %, or 185. In the last two cases VAT
  // is measured as the part contained in a gross euro: 23/123 is 0.187 and 24/124 is 0.194, both
  // 0.19 to the cent; 13/113 is 0.1150 and 14/114 is 0.1228, both 0.12. There 0.12 on 0.88 is 13.6
  // %, nearer to 14.
  const struct {
    const char* what;
    QList<TVoucherLine> lines;
    int rooms, food;  // tenths of a percent
  } cases[] = {
      {"stored at issue", {line("442.48", "57.52", "116.28", "15.12", 13, 13)}, 130, 130},
      {"stored, but not the same on every line: worked out",
       {line("100", "13", "0", "0", 13, 24), line("100", "24", "0", "0", 24, 24)},
       185,
       240},
      {"issued before at 13 %", {line("442.48", "57.52", "116.28", "15.12")}, 130, 130},
      {"three lines, each VAT rounded to the cent", QList<TVoucherLine>(3, line("88.50", "11.50", "0", "0")), 130, 240},
      {"four decimals", {line("88.4956", "11.5044", "21.2389", "2.7611")}, 130, 130},
      {"no VAT, and 24 %", {line("100", "0", "50", "12")}, 0, 240},
      {"no whole percent gives it", {line("100", "6.50", "0", "0")}, 65, 240},
      {"a part of no net: today's rate", {line("0", "0", "0", "0")}, 240, 240},
      {"a euro: 23 and 24 % both give 0.19, today's among them", {line("0.81", "0.19", "0", "0")}, 240, 240},
      // A whole rate that gives back the line's VAT before a fraction: the one nearest 13.6 %.
      {"a euro: 13 and 14 % both give 0.12, today's neither", {line("0.88", "0.12", "0", "0")}, 140, 240},
  };
  for (const auto& c : cases) {
    TVoucherDocument d;
    // A new document has no lines, and raising the count before using it as the index puts the
    // first line at 1, where the document's lines begin.
    for (const TVoucherLine& l : c.lines) d.VoucherLines[++d.VoucherLineCount] = l;
    const TDocumentVatRates rates = DocumentVatRates(d);
    EXPECT_EQ(rates.rooms, c.rooms) << c.what;
    EXPECT_EQ(rates.food, c.food) << c.what;
  }
  // The function takes tenths of a percent, as DocumentVatRates returns them. A decimal appears
  // only when there is one to show: 130 prints as 13, and 65 as 6,5.
  EXPECT_EQ(VatRateText(130), "13");
  EXPECT_EQ(VatRateText(0), "0");
  EXPECT_EQ(VatRateText(65), "6,5");
}

// A worked-out rate gives back each line's VAT within that line's half cent, not only the sums':
// lines that nearly cancel out leave sums that many rates (and today's) would give.
TEST(DocumentText, AWorkedOutVatRateGivesBackEveryLinesVat) {
  TextSettings settings;
  // In the first case the board's sums are -0.05 net and -0.01 VAT, small enough for 13 % to fit
  // them to the cent, while the first line alone rules it out: 13 % contained in 241.60 is 27.79,
  // not 46.76. In the second the sums are 0.07 and 0.01, and again only the separate lines tell 13
  // % from today's 24 %.
  const struct {
    const char* what;
    int today;  // VATRooms and VATFood
    QList<TVoucherLine> lines;
    int rooms, food;
  } cases[] = {
      {"board at 24 % charged and taken back, today 13 %",
       13,
       {Line("101", "STUDIO", 2, "0", "0", "194.84", "46.76"), Line("101", "STUDIO", 2, "0", "0", "-194.89", "-46.77")},
       130,
       240},
      {"rooms and board at 13 % charged and nearly all taken back, today 24 %",
       24,
       {Line("101", "STUDIO", 2, "100", "13", "100", "13"),
        Line("101", "STUDIO", 2, "-99.93", "-12.99", "-99.93", "-12.99")},
       130,
       130},
  };
  for (const auto& c : cases) {
    // Both settings are set to the very rate a check of the sums alone would accept, so falling
    // back to today's rate would fail the test. In the first case the rooms have no net, and there
    // 130 is today's rate.
    VATRooms = VATFood = c.today;
    TVoucherDocument d;
    for (const TVoucherLine& l : c.lines) d.VoucherLines[++d.VoucherLineCount] = l;
    const TDocumentVatRates rates = DocumentVatRates(d);
    EXPECT_EQ(rates.rooms, c.rooms) << c.what;
    EXPECT_EQ(rates.food, c.food) << c.what;
  }
}

TEST(DocumentText, RoomTypeIsCutAndPaddedToFourteenCharacters) {
  // "ΔΙΚΛΙΝΟ ΘΕΑ ΘΑΛ" is 15 characters, one over the width, and loses just its last. "ΜΟΝΟΚΛΙΝΟ
  // ΘΕΑ ΚΗΠΟ" is cut right after a blank, and that blank stays as the 14th character.
  const struct {
    const char* type;
    const char* field;
  } cases[] = {
      {"SUPERIOR DOUBLE SEA VIEW", "SUPERIOR DOUBL"},  // 22+ Latin letters: the first 14
      {"STUDIO", "        STUDIO"},                    // short: right-aligned in 14
      {"Τρίκλινο", "      Τρίκλινο"},                  // 8 Greek letters whole, six blanks
      {"ΜΟΝΟΚΛΙΝΟ ΘΕΑ ΚΗΠΟ", "ΜΟΝΟΚΛΙΝΟ ΘΕΑ "},        // the first 14 Greek characters
      {"ΔΙΚΛΙΝΟ ΘΕΑ ΘΑΛ", "ΔΙΚΛΙΝΟ ΘΕΑ ΘΑ"},
      {"", "              "},
  };
  for (const auto& c : cases) {
    // The literals are UTF-8, where a Greek letter takes two bytes. Decoded to QString it takes
    // one unit, so cutting and padding have to count on the decoded text to give Greek and Latin
    // the same width.
    const QString field = VoucherRoomTypeField(QString::fromUtf8(c.type));
    EXPECT_EQ(field, QString::fromUtf8(c.field)) << c.type;
    EXPECT_EQ(field.size(), 14) << c.type;
  }
}

// Every row of the rooms table has its column separators where the header has them, whatever
// the letters of its room number and room type.
TEST(DocumentText, EveryColumnStandsUnderItsHeaderForGreekAndLatinText) {
  TextSettings settings;
  // The rows mix a Greek room number with a Latin type and the reverse, a type too long, one too
  // short and an empty one, so a width counted in bytes anywhere would move a separator.
  const struct {
    const char* room;
    const char* type;
  } rows[] = {
      {"101", "Τρίκλινο"}, {"12A", "STUDIO"}, {"ΑΝΕΞ1", "ΔΙΚΛΙΝΟ ΘΕΑ ΘΑΛΑΣΣΑ"}, {"ΣΟΥΙΤΑ", "SUPERIOR DOUBLE SEA VIEW"},
      {"7", ""},
  };
  TVoucherDocument d;
  d.VoucherLineCount = int(std::size(rows));
  for (int i = 0; i < d.VoucherLineCount; ++i)
    d.VoucherLines[i + 1] =
        Line(QString::fromUtf8(rows[i].room), QString::fromUtf8(rows[i].type), 3, "100", "13", "20", "2.6");
  const QStringList text = ServicesVoucherText(d);
  const qsizetype header = text.indexOf("  Αρ.Δωμ | Τύπος Δωματίου | Ατομα |  Διαμονή | Διατροφή |   Σύνολο |");
  ASSERT_GE(header, 0) << text.join("\n").toStdString();
  // Gives the positions of the column bars in a line, in characters. Comparing these lists checks
  // the alignment without spelling out each row.
  const auto separators = [](const QString& line) {
    QList<qsizetype> at;
    for (qsizetype i = 0; i < line.size(); ++i)
      if (line[i] == u'|') at << i;
    return at;
  };
  const QList<qsizetype> columns = separators(text[header]);
  ASSERT_EQ(columns.size(), 6);
  // The rule under the header has no bar at its right end, so it has only the first five of the
  // six positions.
  EXPECT_EQ(separators(text[header + 1]), columns.mid(0, 5));  // the rule under the header
  for (int i = 0; i < d.VoucherLineCount; ++i) {
    const QString& row = text[header + 2 + i];
    EXPECT_EQ(separators(row), columns) << row.toStdString();
    EXPECT_EQ(row.size(), text[header].size()) << row.toStdString();
    // The room type's field holds what the row shows of the type.
    EXPECT_EQ(row.mid(columns[0] + 2, 14), VoucherRoomTypeField(QString::fromUtf8(rows[i].type)));
  }
}

TEST(DocumentText, StayTaxReceiptLineByLineAndANightlessStay) {
  TextSettings settings;
  TOvernightVoucher v;
  v.hotel_id = 2;
  v.overnight_series = QStringLiteral("Τ");
  v.overnight_number = 310;
  v.issue_date = QDate(2026, 7, 4);
  v.voucher_name = QStringLiteral("ΑΠΥ");
  v.voucher_series = QStringLiteral("Β");
  v.voucher_number = 88;
  v.booking_number = QStringLiteral("SUN-4471");
  v.guest_name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ");
  v.arrival = QDate(2026, 6, 27);
  v.departure = QDate(2026, 7, 4);
  // The stay is 7 nights, so two rooms make 14 room nights, and at 1.50 each the tax is 21,00.
  v.num_of_rooms = 2;
  v.tax_per_night = Money::fromString("1.5");
  const QStringList expected = {
      "ΘΑΛΑΣΣΑ",
      "ΚΙΣΣΑΜΟΣ",
      " ",
      "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤΑΤΙΚΟΥ : Τ310",
      "ΗΜΕΡΟΜΗΝΙΑ ΕΚΔΟΣΗΣ   : 04/07/26",
      "ΣΧΕΤΙΚΟ ΠΑΡΑΣΤΑΤΙΚΟ  : ΑΠΥ  Β88",
      " ",
      "Αριθμός Κράτησης : SUN-4471",
      "Ονομα Πελάτη     : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ",
      "Αφιξη            : 27/06/26",
      "Αναχώρηση        : 04/07/26",
      " ",
      "Φόρος / Ημέρα    :   1,50",
      "Ημέρες           :      7",
      "Δωμάτια          :      2",
      "Ημέρες x Δωμάτια :     14",
      " ",
      "Σύνολο           :  21,00",
      " ",
  };
  EXPECT_EQ(OvernightTaxVoucherText(v), expected);
  // Arrival and departure on one day make 0 nights. The text is still produced, with 0 nights and
  // a total of 0,00, and not refused as a document of no lines is.
  v.departure = v.arrival;
  const QStringList none = OvernightTaxVoucherText(v);
  EXPECT_EQ(none[13], "Ημέρες           :      0");
  EXPECT_EQ(none[17], "Σύνολο           :   0,00");
}

TEST(DocumentText, DocumentOfNoLinesIsRefused) {
  TextSettings settings;
  EXPECT_THROW(ServicesVoucherText(TVoucherDocument{}), std::out_of_range);
}

// ---- the window and the reprints, on a real server -------------------------------------------

class DocumentReprint : public DbTest {
protected:
  // The base SetUp comes first because exec needs the test database. Tables starting with a_
  // belong to hotel 1 and those with b_ to hotel 2. Rooms 12, 3 and 101 go in out of order so that
  // the reading has to sort them, and the stored amounts leave out the VAT rates.
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO touroper (touroper_id, display_name, name, address_1, afm) VALUES "
        "(1, 'SUNWAYS', 'SUNWAYS TRAVEL LTD', 'HIGH STREET 4', 'GB123'), (2, 'ΗΛΙΟΣ', 'ΗΛΙΟΣ ΑΕ', 'ΕΡΜΟΥ 1', '');"
        // Receipt Α120 of three rooms, Β120 of one room on the same day (another series),
        // Α121, and Α120 of the year before.
        "INSERT INTO a_receipts (receipt_series, receipt_number, issue_date, touroper_id, booking_number, food, "
        "room_type, room_number, guest_name, arrival, departure, pax, rooms_net, rooms_vat) VALUES "
        "('Α', 120, '2026-07-04', 1, 'G1', 'BB', 'ΔΙΚΛΙΝΟ', '12', 'ΝΙΚΟΣ', '2026-07-01', '2026-07-04', 2, 100, 13),"
        "('Α', 120, '2026-07-04', 1, 'G1', 'BB', 'ΔΙΚΛΙΝΟ', '3', 'ΝΙΚΟΣ', '2026-07-01', '2026-07-04', 2, 100, 13),"
        "('Α', 120, '2026-07-04', 1, 'G1', 'BB', 'ΤΡΙΚΛΙΝΟ', '101', 'ΝΙΚΟΣ', '2026-07-01', '2026-07-04', 3, 150, 19.5),"
        "('Β', 120, '2026-07-04', 2, 'G2', '', 'STUDIO', '7', 'ΜΑΡΙΑ', '2026-07-02', '2026-07-04', 1, 50, 6.5),"
        "('Α', 121, '2026-07-05', 2, 'G3', '', 'STUDIO', '8', 'ΕΛΕΝΗ', '2026-07-02', '2026-07-05', 1, 60, 7.8),"
        "('Α', 120, '2025-08-01', 1, 'G0', '', 'STUDIO', '9', 'ΠΑΛΙΟΣ', '2025-07-29', '2025-08-01', 1, 10, 1.3);"
        "INSERT INTO b_invoices (invoice_series, invoice_number, issue_date, touroper_id, booking_number, "
        "room_type, room_number, guest_name, arrival, departure, pax, rooms_net, rooms_vat) VALUES "
        "('Τ', 9, '2026-07-04', 1, 'G9', 'ΔΙΚΛΙΝΟ', '201', 'JOHN SMITH', '2026-07-01', '2026-07-04', 2, 200, 26);"
        "INSERT INTO a_overnight_tax (overnight_series, overnight_number, voucher_name, voucher_series, "
        "voucher_number, issue_date, booking_number, num_of_rooms, guest_name, arrival, departure, tax_per_night) "
        "VALUES ('Δ', 40, 'ΑΠΥ', 'Α', 120, '2026-07-04', 'G1', 3, 'ΝΙΚΟΣ', '2026-07-01', '2026-07-04', 1.5)");
  }
  void TearDown() override {
    // The handler set by the window test captures locals of that test by reference. Clearing it
    // here keeps a later test from calling it after those locals are gone.
    SetModalHandler({});
    DbTest::TearDown();
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, and GoogleTest makes
  // a new fixture for each test, so the settings hold for the whole of one test only.
  TextSettings settings_;
};

TEST_F(DocumentReprint, LinesOfOneSeriesNumberAndDateMakeOneDocument) {
  // The arguments after the kind are the hotel, the first and last number and the year. Documents
  // come back with the highest number first, and within one number by series, hence 121, Α120,
  // Β120.
  const QList<TVoucherDocument> docs = ReadVoucherDocuments(*db, dkReceipt, 1, 120, 121, 2026);
  ASSERT_EQ(docs.size(), 3);
  EXPECT_EQ(docs[0].VoucherLines[1].number, 121);
  // Number 120 of 2026: series Α of three rooms in room order, then series Β apart.
  EXPECT_EQ(docs[1].VoucherLineCount, 3);
  EXPECT_EQ(docs[1].VoucherLines[1].series, "Α");
  // Room order is numeric: 3, 12, 101. Sorted as text, 101 would come first and 3 last.
  EXPECT_EQ(docs[1].VoucherLines[1].room_number, "3");
  EXPECT_EQ(docs[1].VoucherLines[3].room_number, "101");
  // The line carries the operator's display_name, while the invoice's customer block below takes
  // the full name from the same record.
  EXPECT_EQ(docs[1].VoucherLines[1].touroper_name, "SUNWAYS");
  EXPECT_EQ(docs[1].VoucherLines[2].hotel_id, 1);
  EXPECT_EQ(docs[2].VoucherLineCount, 1);
  EXPECT_EQ(docs[2].VoucherLines[1].series, "Β");
  EXPECT_EQ(docs[2].VoucherLines[1].touroper_name, "ΗΛΙΟΣ");
  // The invoice of hotel 2 carries its operator's own record as customer.
  const QList<TVoucherDocument> invoices = ReadVoucherDocuments(*db, dkInvoice, 2, 9, 9, 2026);
  ASSERT_EQ(invoices.size(), 1);
  EXPECT_EQ(invoices[0].VoucherLines[1].kind, 1);
  EXPECT_EQ(invoices[0].VoucherTourOper.name, "SUNWAYS TRAVEL LTD");
  // Hotel 2 has no receipts with these numbers, so hotel 1's must not show up; finding nothing
  // gives an empty list.
  EXPECT_TRUE(ReadVoucherDocuments(*db, dkReceipt, 2, 120, 121, 2026).isEmpty());
}

TEST_F(DocumentReprint, OneAndARangeAsPdfFiles) {
  {
    // Each block has a printer of its own, so files() counts only what that block printed.
    ScopedPdfPrinter printer;
    EXPECT_EQ(ReprintDocuments(nullptr, *db, dkReceipt, 1, 121, 121, 2026, TReprintOutput::Pdf), 1);
    ASSERT_EQ(printer.files().size(), 1);
    const QString one = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
    EXPECT_TRUE(one.contains("Α121")) << one.toStdString();
    EXPECT_TRUE(one.contains("ΕΛΕΝΗ"));
  }
  {
    // Every document of a range is a print job of its own.
    ScopedPdfPrinter printer;
    EXPECT_EQ(ReprintDocuments(nullptr, *db, dkReceipt, 1, 120, 121, 2026, TReprintOutput::Pdf), 3);
    ASSERT_EQ(printer.files().size(), 3);
    QStringList texts;
    for (const QString& f : printer.files()) texts << PdfTextSqueezed(QDir(printer.folder()).filePath(f));
    const QString all = texts.join("\n");
    // filter keeps the texts that contain the string, one text per file, so a size of 1 means the
    // number stands in exactly one PDF. With three files and three numbers, no two documents were
    // merged or printed twice.
    EXPECT_EQ(texts.filter("Α120").size(), 1) << all.toStdString();
    EXPECT_EQ(texts.filter("Β120").size(), 1);
    EXPECT_EQ(texts.filter("Α121").size(), 1);
    // The three rooms of Α120 are on its one page.
    EXPECT_TRUE(texts.filter("Α120").value(0).contains("101"));
    EXPECT_FALSE(all.contains("ΠΑΛΙΟΣ"));  // number 120 of the year before is not in this year's range
  }
  ScopedPdfPrinter printer;
  // The stay-tax receipt is dated 2026 and is still found with year 0, so 0 does not restrict the
  // search to a year.
  EXPECT_EQ(ReprintDocuments(nullptr, *db, dkOvernightTax, 1, 40, 40, 0, TReprintOutput::Pdf), 1);
  ASSERT_EQ(printer.files().size(), 1);
  EXPECT_TRUE(PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0])).contains("Δ40"));
  // A range without documents returns 0 and prints nothing; the file count stays at the 1 left by
  // the stay-tax reprint, because both calls share this printer.
  EXPECT_EQ(ReprintDocuments(nullptr, *db, dkReceipt, 1, 500, 600, 2026, TReprintOutput::Pdf), 0);
  EXPECT_EQ(printer.files().size(), 1);
}

// A reprint names the VAT rates its document was issued with, in its text and its PDF, after
// "ΦΠΑ Διατροφής" went from 13 to 24: Α2219 issued at 13 % (the rates stored with its line),
// Α2220 of the same amounts stored before the rates were (worked out from its net and VAT), and
// Α2221 of accommodation alone stored before (its board, of no net, names today's rate).
TEST_F(DocumentReprint, ReprintNamesTheVatRatesItsDocumentWasIssuedWith) {
  // The order matters: the first invoice has to be computed and written while both rates are 13,
  // and only then may the board rate change.
  VATRooms = 13;
  VATFood = 13;
  TVoucherLine issued;
  issued.series = QStringLiteral("Α");
  issued.number = 2219;
  issued.issue_date = QDate(2026, 8, 20);
  issued.touroper_id = 1;
  issued.booking_number = QStringLiteral("G7");
  issued.food = QStringLiteral("HB");
  issued.room_type = QStringLiteral("ΔΙΚΛΙΝΟ");
  issued.room_number = QStringLiteral("201");
  issued.guest_name = QStringLiteral("ΝΙΚΟΣ");
  issued.arrival = QDate(2026, 8, 13);
  issued.departure = QDate(2026, 8, 20);
  issued.pax = 2;
  // The amounts passed are gross and are divided at the rates in force now: 500.00 holds 57.52 VAT
  // and leaves 442.48 net, 131.40 holds 15.12 and leaves 116.28. The rows inserted below by hand
  // repeat these figures.
  SetLineAmounts(issued, Money::fromString("500.00"), Money::fromString("131.40"));
  DbQuery write(*db);
  // The macro fills in the table name in WriteInvoice's statement; a_invoices makes this an
  // invoice of hotel 1.
  write.setMacro(QStringLiteral("invoices"), QStringLiteral("a_invoices"));
  WriteInvoice(write, issued);
  // The column list leaves out the VAT rates, which is what makes these two rows look like
  // documents stored before rates were kept.
  exec(
      "INSERT INTO a_invoices (invoice_series, invoice_number, issue_date, touroper_id, booking_number, food, "
      "room_type, room_number, guest_name, arrival, departure, pax, rooms_net, rooms_vat, food_net, food_vat) VALUES "
      "('Α', 2220, '2026-08-20', 1, 'G8', 'HB', 'ΔΙΚΛΙΝΟ', '202', 'ΜΑΡΙΑ', '2026-08-13', '2026-08-20', 2, 442.48, "
      "57.52, 116.28, 15.12), "
      "('Α', 2221, '2026-08-20', 1, 'G9', '', 'ΔΙΚΛΙΝΟ', '203', 'ΕΛΕΝΗ', '2026-08-13', '2026-08-20', 2, 442.48, "
      "57.52, 0, 0)");
  VATFood = 24;

  const QStringList thirteen = {"    Αξία |  Φπα 13% |   Σύνολο |", "---------|----------|----------"};
  const QStringList twentyFour = {"    Αξία |  Φπα 24% |   Σύνολο |", "---------|----------|----------"};
  // For 2219 and 2220 both parts are at 13 %, so one block adds them: 442,48 + 116,28 = 558,76 net
  // and 57,52 + 15,12 = 72,64 VAT. For 2221 the board has no net and takes today's 24 %, which
  // gives a second block of zeros. The PDF rows read rate, net, VAT, gross.
  const struct {
    int number;
    QStringList analysis, pdf;
  } cases[] = {
      {2219,
       thirteen + QStringList{"  558,76 |    72,64 |   631,40 |"},
       {"Φπα 13%", "13 442,48 57,52 500,00", "13 116,28 15,12 131,40"}},
      {2220,
       thirteen + QStringList{"  558,76 |    72,64 |   631,40 |"},
       {"Φπα 13%", "13 442,48 57,52 500,00", "13 116,28 15,12 131,40"}},
      {2221,
       thirteen + QStringList{"  442,48 |    57,52 |   500,00 |", QString(31, u'-')} + twentyFour +
           QStringList{"    0,00 |     0,00 |     0,00 |"},
       {"Φπα 13%", "Φπα 24%", "13 442,48 57,52 500,00", "24 0,00 0,00 0,00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const QList<TVoucherDocument> docs = ReadVoucherDocuments(*db, dkInvoice, 1, c.number, c.number, 2026);
    ASSERT_EQ(docs.size(), 1);
    const QStringList text = ServicesVoucherText(docs[0]);
    const int vat = int(text.indexOf("    Α Ν Α Λ Υ Σ Η  Φ.Π.Α.      |"));
    ASSERT_GT(vat, 0);
    EXPECT_EQ(text.mid(vat + 2, int(c.analysis.size())), c.analysis) << text.join("\n").toStdString();
    ScopedPdfPrinter printer;
    EXPECT_EQ(ReprintDocuments(nullptr, *db, dkInvoice, 1, c.number, c.number, 2026, TReprintOutput::Pdf), 1);
    ASSERT_EQ(printer.files().size(), 1);
    const QString pdf = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
    for (const QString& l : c.pdf) EXPECT_TRUE(pdf.contains(l)) << l.toStdString() << "\n" << pdf.toStdString();
    // Invoice 2221 is left out because it rightly names 24 % for its empty board. In the other
    // two, a 24 would mean that today's rate had replaced the one they were issued with.
    if (c.number != 2221) EXPECT_FALSE(pdf.contains("Φπα 24%") || pdf.contains("24 116,28")) << pdf.toStdString();
  }
}

TEST_F(DocumentReprint, ViewShowsTheTextAndItsPrinterPictureMakesAPdf) {
  ScopedPdfPrinter printer;
  QStringList shown;
  // The handler takes the place of the modal loop: it gets the dialog ReprintDocuments would show,
  // works it and returns its result, so the call below comes back without a user.
  SetModalHandler([&](QDialog& d) {
    // The cast is unchecked and holds only because the reprints in this test open no dialog but
    // this window.
    auto& w = static_cast<TfrmVoucherView&>(d);
    w.show();
    shown = w.Lines();
    // The box has to be ticked before the click on the printer picture, because it sends the
    // output to a PDF file.
    w.cbPDF->setChecked(true);
    // The name depends on the kind of document, so the picture of the stay-tax window does not
    // overwrite that of the invoice.
    w.grab().save(QDir::temp().filePath(w.ServicesVoucher ? "frmVoucherView.png" : "frmVoucherView-tax.png"));
    w.imgPrinter->click();
    w.hide();
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(ReprintDocuments(nullptr, *db, dkInvoice, 2, 9, 9, 2026, TReprintOutput::View), 1);
  // The window must show exactly the lines ServicesVoucherText makes of the same document read
  // again from the database.
  EXPECT_EQ(shown, ServicesVoucherText(ReadVoucherDocuments(*db, dkInvoice, 2, 9, 9, 2026)[0]));
  EXPECT_TRUE(shown.contains("Επωνυμία  : SUNWAYS TRAVEL LTD"));
  ASSERT_EQ(printer.files().size(), 1);
  EXPECT_TRUE(printer.files()[0].startsWith("Voucher"));
  const QString pdf = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
  EXPECT_TRUE(pdf.contains("ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ")) << pdf.toStdString();

  // The same handler runs again and replaces what the invoice left in shown. Entry 3 is the number
  // row, after the two hotel lines and a blank.
  ReprintDocuments(nullptr, *db, dkOvernightTax, 1, 40, 40, 0, TReprintOutput::View);
  EXPECT_EQ(shown.value(3), "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤΑΤΙΚΟΥ : Δ40");
}

}  // namespace
