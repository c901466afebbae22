// Receipt and invoice of services: the laid-out texts of a fixture document, the geometry that
// matters, the stay-tax block, the job titles, the line count and one real PDF.
#include "DocumentFixture.h"
#include "common/Printouts.h"
#include "common/ParamsHotel.h"

#include <QFile>

namespace {

// Fills just the part of a line that differs from room to room; Header must add the rest before
// the line is laid out. Texts are read as UTF-8 because the room numbers and types are Greek, and
// amounts are passed as decimal text, net and VAT apart.
TVoucherLine Line(const char* room, const char* type, int pax, const char* rn, const char* rv, const char* fn,
                  const char* fv) {
  TVoucherLine l;
  l.room_number = QString::fromUtf8(room);
  l.room_type = QString::fromUtf8(type);
  l.pax = pax;
  l.rooms_net = M(rn);
  l.rooms_vat = M(rv);
  l.food_net = M(fn);
  l.food_vat = M(fv);
  return l;
}

// Header fields of a document go on every line, as the document windows fill them.
void Header(TVoucherLine& l, int hotel, int kind, const char* series, int number, QDate issue) {
  l.hotel_id = hotel;
  l.kind = kind;
  l.series = QString::fromUtf8(series);
  l.number = number;
  l.issue_date = issue;
  l.booking_number = QStringLiteral("BK-2026-000123");
  l.food = QStringLiteral("HB");
  l.guest_name = QStringLiteral("Παπαδόπουλος Γεώργιος-Αλέξανδρος");
  // 26 April to 3 May is 7 nights. The receipt prints that as its days and multiplies it by the
  // number of rooms for the stay tax, so a change of either date moves the expected texts too.
  l.arrival = QDate(2026, 4, 26);
  l.departure = QDate(2026, 5, 3);
  l.touroper_name = QStringLiteral("Ταξιδιωτική Πύλη Αιγαίου");
  l.display_name = QStringLiteral("ABC Travel");
}

class Voucher : public DocumentTest {
protected:
  // The document under test, filled by Receipt or Invoice. The test framework builds a new fixture
  // object for each test, so what one test changes here does not reach the next.
  TVoucherDocument doc;
  // A receipt of hotel 1 for three rooms (a Greek room number, a long room type).
  void Receipt() {
    // Lines are numbered from 1. The three rooms add up to 849.99 net and 110.50 VAT for the stay
    // and 250.00 net and 60.00 VAT for the food: 1099.99 + 170.50 = 1270.49, the total the tests
    // below expect.
    doc.VoucherLines[1] = Line("101", "Δίκλινο Θέα Θάλασσα", 2, "400.00", "52.00", "100.00", "24.00");
    doc.VoucherLines[2] = Line("Δ12", "Σουίτα", 3, "350.00", "45.50", "150.00", "36.00");
    // The room type is too long for its column, to exercise the cut, and the food is zero, which
    // must be printed as 0,00 and not left blank.
    doc.VoucherLines[3] =
        Line("1204", "Μονόκλινο Οικονομικό με Θέα στον Κήπο και Μπαλκόνι", 1, "99.99", "13.00", "0", "0");
    // Header comes after Line: Line returns a whole new record, so assigning it later would wipe
    // the header fields.
    for (int i = 1; i <= 3; ++i) Header(doc.VoucherLines[i], 1, 0, "Α", 45, QDate(2026, 5, 3));
    doc.VoucherLineCount = 3;
    doc.OvernightVoucher = TOvernightVoucher{};
    doc.OvernightVoucher.overnight_series = QStringLiteral("ΤΔ");
    doc.OvernightVoucher.overnight_number = 318;
    doc.OvernightVoucher.num_of_rooms = 3;
    // 7 days x 3 rooms = 21 nights, and 21 x 1.50 = 31.50 of stay tax.
    doc.OvernightVoucher.tax_per_night = M("1.50");
  }
  // An invoice of hotel 2 with `count` lines for a customer with or without a second address.
  void Invoice(int count, bool secondAddress) {
    for (int i = 1; i <= count; ++i) {
      // The converted number is a temporary that lives until the end of this whole statement, so
      // its pointer is good while Line copies the text. Kept in a variable for later use, the
      // pointer would dangle.
      doc.VoucherLines[i] =
          Line(QString::number(200 + i).toUtf8().constData(), "Τρίκλινο", 3, "100.00", "13.00", "50.00", "12.00");
      Header(doc.VoucherLines[i], 2, 1, "ΤΠΥ", 118, QDate(2026, 8, 14));
    }
    doc.VoucherLineCount = count;
    // Starts from an empty customer, so that a second call in the same test carries nothing over
    // from the first.
    doc.VoucherTourOper = TTourOper{};
    doc.VoucherTourOper.name = QStringLiteral("ΑΙΓΑΙΟ ΤΑΞΙΔΙΩΤΙΚΗ ΜΟΝΟΠΡΟΣΩΠΗ Ι.Κ.Ε.");
    doc.VoucherTourOper.address_1 = QStringLiteral("Λεωφόρος Συγγρού 100");
    doc.VoucherTourOper.address_2 = secondAddress ? QStringLiteral("117 41 Αθήνα") : QString();
    doc.VoucherTourOper.country = QStringLiteral("Ελλάδα");
    doc.VoucherTourOper.doy = QStringLiteral("ΦΑΕ Αθηνών");
    doc.VoucherTourOper.afm = QStringLiteral("800123456");
    doc.VoucherTourOper.profession = QStringLiteral("Γραφείο Γενικού Τουρισμού");
  }
};

// Compares the complete page in printing order. LayoutVoucher returns the page as a list of
// operations, so texts and positions can be checked without printing. The true asks for the
// stay-tax block; the empty string gives no name for the job title.
TEST_F(Voucher, ReceiptWithStayTaxLaysOutEveryTextInOrder) {
  Receipt();
  const TPrintLayout l = LayoutVoucher(a4(false, 8), doc, true, QString());
  // The title is the number, the day and the month, without the year. On a receipt no name follows
  // unless one is passed.
  EXPECT_EQ(l.title, QStringLiteral("45-03-05"));
  EXPECT_EQ(l.fontPointSize, 8);
  ASSERT_EQ(l.pages.size(), 1);
  // Blanks inside the quotes count, since numbers are padded to their column. In a room row the
  // gross amounts come first: for room 101, 452,00 is 400,00 + 52,00 and 124,00 is 100,00 + 24,00,
  // and the row ends with 576,00.
  const QStringList want = {
      "ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Α45", "ΗΜΕΡΟΜ. ΕΚΔΟΣΗΣ   : 03/05/26", Hotel1Data[1],
      Hotel1Data[2], Hotel1Data[3], Hotel1Data[4], Hotel1Data[5], Hotel1Data[6],
      "Πράκτορας        : Ταξιδιωτική Πύλη Αιγαίου", "Αρ. Δωματίων     : 3", "Διατροφή     : HALF BOARD",
      "Αριθμός Κράτησης : BK-2026-000123", "Ονομα Πελάτη : Παπαδόπουλος Γεώργιος-Αλέξανδρος",
      "Αφιξη            : 26/04/26", "Αναχώρηση    : 03/05/26", "Ημέρες : 7", " Αρ.Δωμ", "Τύπος Δωματίου", "  Ατομα",
      " Διαμονή", "Διατροφή", "Αξία Δμν", " Φπα 13%", "Αξία Δτρ", " Φπα 24%", "  Σύνολο", " 101", "Δίκλινο Θέα Θάλασσα",
      "   2", "  452,00", "  124,00", "  400,00", "   52,00", "  100,00", "   24,00", "  576,00", " Δ12", "Σουίτα",
      "   3", "  395,50", "  186,00", "  350,00", "   45,50", "  150,00", "   36,00", "  581,50", "1204",
      "Μονόκλινο Οικονομικό με Θέα στον Κή", "   1", "  112,99", "    0,00", "   99,99", "   13,00", "    0,00",
      "    0,00", "  112,99", "ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΤΕΛΟΥΣ ΔΙΑΜΟΝΗΣ-ΑΡΘΡΟ 53/Ν4389/16",
      "( Οι τιμές δεν υπόκεινται σε Φ.Π.Α. )", "Αριθμός παραστατικού", "ΤΔ      318", "Τέλος / Ημέρα", "      1,50",
      "Ημέρες x Δωμάτια", "        21", "Σύνολο", "     31,50", "Α Ν Α Λ Υ Σ Η  Φ.Π.Α.", "   ΦΠΑ %", "    Αξία",
      "     ΦΠΑ", "  ΣΥΝΟΛΟ", "      13", "  849,99", "  110,50", "  960,49", "      24", "  250,00", "   60,00",
      "  310,00", "Σ Υ Ν Ο Λ Α", "ΚΑΘΑΡΗ ΑΞΙΑ", " 1099,99", "Φ.Π.Α.", "  170,50", "ΣΥΝΟΛΟ", " 1270,49",
      "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ", "   31,50", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ", " 1301,99",
      // The amount in words spells the services without the stay tax.
      "Ποσό ολογράφως  : Χίλια Διακόσια Εβδομήντα Ευρώ και Σαράντα Ενιά Λεπτά", "Εκδοση", "Τρόπος πληρωμής : Μετρητά",
      Hotel1Data[7] + Hotel1Data[8]};
  const QStringList got = l.texts(0);
  // Runs to the end of the longer list. value() gives an empty string past the end, so a missing
  // or surplus text fails at its own index instead of reading out of range.
  for (int i = 0; i < std::max(want.size(), got.size()); ++i) EXPECT_EQ(got.value(i), want.value(i)) << "text " << i;
  EXPECT_EQ(l.count(0, TPrintOp::Picture), 2);
  EXPECT_EQ(l.count(0, TPrintOp::Rect), 1);
}

// Checks the cut by measured width rather than by a number of letters, so it holds for whatever
// font the metrics use.
TEST_F(Voucher, ALongRoomTypeIsCutToItsColumn) {
  Receipt();
  const TPrintMetrics m = a4(false, 8);
  const TPrintLayout l = LayoutVoucher(m, doc, false, QString());
  const TPrintOp* type = l.findText(0, "Μονόκλινο");
  const TPrintOp* persons = l.findText(0, "   1");
  // findText gives a null pointer when nothing matches; the test must stop here, before the
  // pointers are used.
  ASSERT_TRUE(type && persons);
  EXPECT_EQ(type->y, persons->y);
  // The right edge of the cut text has to leave at least 10 units free before the persons column.
  // The line below adds that the cut drops letters from the end and puts nothing in their place.
  EXPECT_LE(type->x + m.textWidth(type->text), persons->x - 10);
  EXPECT_TRUE(QStringLiteral("Μονόκλινο Οικονομικό με Θέα στον Κήπο και Μπαλκόνι").startsWith(type->text));
}

TEST_F(Voucher, ColumnsRowsAndBoxesStandOnTheGrid) {
  Receipt();
  const TPrintMetrics m = a4(false, 8);
  const TPrintLayout l = LayoutVoucher(m, doc, true, QString());
  const int LH = m.lineHeight(), W = m.paperWidth(), Rows = (m.paperHeight() - 100) / LH;
  // The same grid the layout uses, in whole units: the division drops the remainder, so the edges
  // must be built from CW and not from fractions of the width. A paper 2100 units wide, for
  // example, gives CW = 1800 / 13 = 138, C1 = 238, C2 = 790, C5 = 1204, C7 = 1480 and C9 = 1756.
  const int CW = (W - 300) / 13, C1 = 100 + CW, C2 = C1 + 4 * CW, C5 = C2 + 3 * CW, C7 = C5 + 2 * CW, C9 = C7 + 2 * CW;
  // Counts lines upwards from the foot, so a larger n stands higher on the page. With 90 rows,
  // Row(19) is 69 line heights from the top.
  const auto Row = [&](int n) { return (Rows - n - 2) * LH; };  // receipts shift rows by -2
  EXPECT_EQ(l.findText(0, "ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ")->x, C7 - 30);
  EXPECT_EQ(l.findText(0, "ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ")->style, TFontStyle::BoldUnderline);
  // The letterhead makes room for the logo: its x is the picture's width plus 150.
  EXPECT_EQ(l.findText(0, Hotel1Data[1])->x, LogoPicture.width() + 150);
  // Room rows two line heights apart, values at their column edge + 10, the total at C9 + 20.
  const TPrintOp* r1 = l.findText(0, " 101");
  const TPrintOp* r2 = l.findText(0, " Δ12");
  EXPECT_EQ(r2->y - r1->y, 2 * LH);
  EXPECT_EQ(l.findText(0, "  576,00")->x, C9 + 20);
  EXPECT_EQ(l.findText(0, "  581,50")->y, r2->y);
  // Stay-tax block and VAT analysis are placed from the page's foot.
  EXPECT_EQ(l.findText(0, "ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΤΕΛΟΥΣ")->y, Row(19) - LH / 2);
  EXPECT_EQ(l.findText(0, "ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΤΕΛΟΥΣ")->x, C1 + 40);
  EXPECT_EQ(l.findText(0, "Α Ν Α Λ Υ Σ Η")->x, C5 + CW + 20);
  EXPECT_EQ(l.findText(0, "Σ Υ Ν Ο Λ Α")->y, Row(15) + LH / 2);
  EXPECT_EQ(l.findText(0, "ΓΕΝΙΚΟ ΣΥΝΟΛΟ")->style, TFontStyle::Bold);
  EXPECT_EQ(l.findText(0, "Ποσό ολογράφως")->y, (Rows - 6) * LH);
  EXPECT_EQ(l.findText(0, Hotel1Data[7])->y, (Rows - 2) * LH);
}

// The stay-tax line stays among the totals with 0,00, while its block and frame disappear.
TEST_F(Voucher, WithoutStayTaxTheGrandTotalIsTheServices) {
  Receipt();
  const TPrintLayout l = LayoutVoucher(a4(false, 8), doc, false, QString());
  EXPECT_EQ(l.findText(0, "ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΤΕΛΟΥΣ"), nullptr);
  EXPECT_EQ(l.count(0, TPrintOp::Rect), 0);
  // Leading blanks matter in the search: the VAT analysis has an earlier heading "  ΣΥΝΟΛΟ", which
  // is passed over for the one in the totals.
  EXPECT_EQ(TextsFrom(l, 0, "ΣΥΝΟΛΟ", 6),
            (QStringList{"ΣΥΝΟΛΟ", " 1270,49", "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ", "    0,00", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ", " 1270,49"}));
}

// Twenty is the largest count that may be printed. An invoice shows the customer's details where a
// receipt names the agent, and its title ends with the display name though no name is passed.
TEST_F(Voucher, InvoiceOfTwentyLinesForHotelTwo) {
  Invoice(20, true);
  const TPrintMetrics m = a4(false, 8);
  const TPrintLayout l = LayoutVoucher(m, doc, true, QString());  // no stay tax on an invoice
  EXPECT_EQ(l.title, QStringLiteral("118-14-08-ABC Travel"));
  // The first 19 texts: 3 of the document, 6 of the letterhead, 6 of the customer and 4 of the
  // booking. The second address has a line of its own with a blank label.
  const QStringList head = l.texts(0).mid(0, 19);
  EXPECT_EQ(head,
            (QStringList{"ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: ΤΠΥ118", "ΗΜΕΡΟΜ. ΕΚΔΟΣΗΣ   : 14/08/26",
                         Hotel2Data[1], Hotel2Data[2], Hotel2Data[3], Hotel2Data[4], Hotel2Data[5], Hotel2Data[6],
                         "Επωνυμία  : ΑΙΓΑΙΟ ΤΑΞΙΔΙΩΤΙΚΗ ΜΟΝΟΠΡΟΣΩΠΗ Ι.Κ.Ε.", "Διεύθυνση : Λεωφόρος Συγγρού 100",
                         "          : 117 41 Αθήνα", "Χώρα      : Ελλάδα", "ΔΟΥ - ΑΦΜ : ΦΑΕ Αθηνών - 800123456",
                         "Επάγγελμα : Γραφείο Γενικού Τουρισμού", "Αρ. Δωματίων     : 20", "Διατροφή     : HALF BOARD",
                         "Αριθμός Κράτησης : BK-2026-000123", "Ονομα Πελάτη : Παπαδόπουλος Γεώργιος-Αλέξανδρος"}));
  EXPECT_EQ(l.findText(0, "Πράκτορας"), nullptr);
  EXPECT_EQ(l.findText(0, "ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΤΕΛΟΥΣ"), nullptr);
  // All 20 rows two line heights apart, also below the table's bottom rule.
  const int y1 = l.findText(0, " 201")->y;
  // Room 220 is 19 rows after room 201, and 19 x 2 = 38 line heights.
  EXPECT_EQ(l.findText(0, " 220")->y, y1 + 38 * m.lineHeight());
  // 20 lines x 150.00 net = 3000.00 and 20 x 25.00 VAT = 500.00. The grand total follows the VAT
  // directly, without the stay-tax line a receipt has.
  EXPECT_EQ(TextsFrom(l, 0, "ΚΑΘΑΡΗ ΑΞΙΑ", 6),
            (QStringList{"ΚΑΘΑΡΗ ΑΞΙΑ", " 3000,00", "Φ.Π.Α.", "  500,00", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ", " 3500,00"}));
  EXPECT_EQ(l.findText(0, "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ"), nullptr);
  EXPECT_EQ(l.findText(0, "Ποσό ολογράφως")->text, QStringLiteral("Ποσό ολογράφως  : Τρείς χιλιάδες Πεντακόσια Ευρώ"));
  EXPECT_NE(l.findText(0, "Τρόπος πληρωμής : Επί Πιστώση"), nullptr);
  EXPECT_EQ(l.findText(0, Hotel2Data[7])->text, Hotel2Data[7] + Hotel2Data[8]);
  // The VAT analysis of an invoice starts at C2; its totals box at C7.
  const int CW = (m.paperWidth() - 300) / 13;
  EXPECT_EQ(l.findText(0, "Α Ν Α Λ Υ Σ Η")->x, 100 + 5 * CW + CW + 20);
}

TEST_F(Voucher, BookingBlockStartsAtTheSameHeightWithOrWithoutASecondAddress) {
  Invoice(1, true);
  const TPrintLayout with = LayoutVoucher(a4(false, 8), doc, false, QString());
  // The first layout is already finished, so the same document can be filled again for the
  // comparison. The space of the second address stays reserved when it is empty; only its text is
  // left out.
  Invoice(1, false);
  const TPrintLayout without = LayoutVoucher(a4(false, 8), doc, false, QString());
  EXPECT_EQ(with.findText(0, "Αρ. Δωματίων")->y, without.findText(0, "Αρ. Δωματίων")->y);
  EXPECT_EQ(without.findText(0, "          : "), nullptr);
}

TEST_F(Voucher, JobTitles) {
  TVoucherLine l;
  l.number = 45;
  l.issue_date = QDate(2026, 5, 3);
  l.display_name = QStringLiteral("ABC");
  l.kind = 1;
  // An invoice takes the line's display name when no name is passed, and a passed name replaces
  // it. A receipt ignores the display name but still appends a passed one.
  EXPECT_EQ(VoucherJobTitle(l, QString()), QStringLiteral("45-03-05-ABC"));
  EXPECT_EQ(VoucherJobTitle(l, QStringLiteral("XY")), QStringLiteral("45-03-05-XY"));
  l.kind = 0;
  EXPECT_EQ(VoucherJobTitle(l, QString()), QStringLiteral("45-03-05"));
  EXPECT_EQ(VoucherJobTitle(l, QStringLiteral("XY")), QStringLiteral("45-03-05-XY"));
}

TEST_F(Voucher, PartnerDocumentBesideTheGroupsOwnAndMissingPictures) {
  Receipt();
  TVoucherDocument partner = doc;
  partner.VoucherLines[1].guest_name = QStringLiteral("Άλλος Πελάτης");
  partner.VoucherLines[1].hotel_id = 2;
  // Freed before the layout is made, which must then manage without pictures and not fail.
  FreeDocumentPictures();
  const TPrintLayout l = LayoutVoucher(a4(false, 8), partner, false, QString());
  EXPECT_EQ(l.findText(0, "Ονομα Πελάτη")->text, QStringLiteral("Ονομα Πελάτη : Άλλος Πελάτης"));
  // Each document prints its own lines: the group's is untouched by the partner's.
  EXPECT_EQ(LayoutVoucher(a4(false, 8), doc, false, QString()).findText(0, "Ονομα Πελάτη")->text,
            QStringLiteral("Ονομα Πελάτη : Παπαδόπουλος Γεώργιος-Αλέξανδρος"));
  EXPECT_EQ(l.findText(0, Hotel2Data[1])->x, 150);  // no logo: the letterhead moves left
  EXPECT_EQ(l.count(0, TPrintOp::Picture), 0);
}

TEST_F(Voucher, ALineCountOutsideOneToTwentyIsReportedAndNothingIsPrinted) {
  PdfPrinterScope scope;
  Receipt();
  // Another test prints a receipt under this same title. A file left from it would make the last
  // check fail although nothing was printed here.
  QFile::remove(scope.file(QStringLiteral("45-03-05")));
  // The nearest counts on either side of the permitted range. The messages are cleared on each
  // pass, so exactly one must come from each refusal.
  for (int count : {0, 21}) {
    messages().clear();
    doc.VoucherLineCount = count;
    EXPECT_FALSE(PrintVoucher(true, doc, false, QString()));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("από 1 έως 20 γραμμές")));
  }
  EXPECT_FALSE(QFile::exists(scope.file(QStringLiteral("45-03-05"))));
}

TEST_F(Voucher, ReceiptPrintsAsPdf) {
  PdfPrinterScope scope;
  Receipt();
  ASSERT_TRUE(PrintVoucher(true, doc, true, QString()));
  // The whole list is compared, so a second message, such as a warning, would fail the test as
  // well.
  EXPECT_EQ(messages(), QStringList{PdfWrittenMessage(scope.file(QStringLiteral("45-03-05")))});
  const QStringList pages = PdfPages(scope.file(QStringLiteral("45-03-05")));
  ASSERT_EQ(pages.size(), 1);
  // In text read back from the PDF, a table row comes as one line with its padding reduced to
  // single blanks. The expected lines are therefore written that way and not as in the layout
  // test.
  for (const char* line :
       {"ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Α45", "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.",
        "Ονομα Πελάτη : Παπαδόπουλος Γεώργιος-Αλέξανδρος", "Δ12 Σουίτα 3 395,50 186,00", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 1301,99",
        "Ποσό ολογράφως : Χίλια Διακόσια Εβδομήντα Ευρώ και Σαράντα Ενιά Λεπτά"})
    EXPECT_TRUE(HasLine(pages[0], QString::fromUtf8(line))) << line << "\n" << pages[0].toStdString();
}

}  // namespace
