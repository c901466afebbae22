// Overnight stay-tax receipt: laid-out texts, the title rule, the computed total and a PDF.
#include "DocumentFixture.h"
#include "common/Printouts.h"
#include "common/ParamsHotel.h"

namespace {

class Overnight : public DocumentTest {
protected:
  void SetUp() override {
    // The override replaces the base version, so it has to be called here; otherwise the
    // letterheads, pictures and number format would not be set.
    DocumentTest::SetUp();
    TOvernightVoucher v;
    v.hotel_id = 2;
    v.overnight_series = QStringLiteral("ΤΔ");
    v.overnight_number = 57;
    v.issue_date = QDate(2026, 8, 14);
    v.voucher_name = QStringLiteral("ΤΠΥ");
    v.voucher_series = QStringLiteral("Β");
    v.voucher_number = 1203;
    v.booking_number = QStringLiteral("BK-2026-000777");
    v.num_of_rooms = 2;
    v.guest_name = QStringLiteral("Κωνσταντινοπούλου-Παπαδημητρίου Ευαγγελία");
    v.arrival = QDate(2026, 8, 11);
    v.departure = QDate(2026, 8, 14);
    // The rate is taken from the voucher: hotel 2 has a stay tax of 0.50 in the parameters, but
    // the receipt must show 1,50.
    v.tax_per_night = M("1.50");
    v.Total = M("999");  // the printout computes its own total from the printed factors
    voucher = v;
  }
  TOvernightVoucher voucher;
};

TEST_F(Overnight, LaysOutEveryTextInOrder) {
  const TPrintMetrics m = a4(false, 8);
  const TPrintLayout l = LayoutOvernightTaxVoucher(m, voucher, QString());
  // The title is built from the receipt number 57, day and month of issue, a letter that depends
  // on voucher_name, and the voucher number.
  EXPECT_EQ(l.title, QStringLiteral("57-14-08-T1203"));
  // From 11 to 14 August are 3 nights; times 2 rooms that is 6, and times 1.50 it is 9.00, which
  // also appears in words. The 999 from the voucher must not show up anywhere. Numbers in the box
  // are padded on the left to 6 characters.
  const QStringList want = {Hotel2Data[1],
                            Hotel2Data[2],
                            Hotel2Data[3],
                            Hotel2Data[4],
                            Hotel2Data[5],
                            Hotel2Data[6],
                            "ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΦΟΡΟΥ ΔΙΑΜΟΝΗΣ",
                            "Αριθμός παραστατικού : ΤΔ57",
                            "Ημερομηνία έκδοσης   : 14/08/26",
                            "Σχετικό φορολογικό παραστατικό : ΤΠΥ  Β1203",
                            "Αριθμός Κράτησης : BK-2026-000777",
                            "Ονομα Πελάτη : Κωνσταντινοπούλου-Παπαδημητρίου Ευαγγελία",
                            "Αφιξη            : 11/08/26",
                            "Αναχώρηση    : 14/08/26",
                            "Φόρος / Ημέρα",
                            "  1,50",
                            "Ημέρες",
                            "     3",
                            "Δωμάτια",
                            "     2",
                            "Ημέρες x Δωμάτια",
                            "     6",
                            "Σύνολο",
                            "  9,00",
                            "Ποσό ολογράφως  : Ενιά Ευρώ",
                            "Εκδοση",
                            "Τρόπος πληρωμής : Μετρητά",
                            Hotel2Data[7] + Hotel2Data[8]};
  const QStringList got = l.texts(0);
  // Runs to the longer of the two lists. value() gives an empty text past the end, so a missing or
  // extra text is reported with its index instead of reading out of range.
  for (int i = 0; i < std::max(want.size(), got.size()); ++i) EXPECT_EQ(got.value(i), want.value(i)) << "text " << i;
  // Letterhead beside the logo, the box's values at C2, the total in bold.
  const int LH = m.lineHeight(), CW = (m.paperWidth() - 300) / 13, C2 = 100 + 5 * CW;
  // 400 for the logo and 150 more; the balance statement leaves 100 at this place.
  EXPECT_EQ(l.findText(0, Hotel2Data[1])->x, LogoPicture.width() + 150);
  EXPECT_EQ(l.findText(0, Hotel2Data[6])->y, 50 + 5 * LH);
  // The box width is split into 13 parts and the values start after five: on paper 4958 wide, CW
  // is 358 and C2 is 1890.
  EXPECT_EQ(l.findText(0, "  9,00")->x, C2);
  EXPECT_EQ(l.findText(0, "  9,00")->style, TFontStyle::Bold);
  EXPECT_EQ(l.findText(0, "     6")->y - l.findText(0, "     2")->y, 2 * LH);
  EXPECT_EQ(l.count(0, TPrintOp::Rect), 1);
  // The logo and the signature; the balance statement draws one picture.
  EXPECT_EQ(l.count(0, TPrintOp::Picture), 2);
}

TEST_F(Overnight, TitlesAndEdgeCases) {
  TOvernightVoucher& v = voucher;
  // A title passed in wins over the computed one.
  EXPECT_EQ(OvernightJobTitle(v, QStringLiteral("Αρχείο 1")), QStringLiteral("Αρχείο 1"));
  // v refers to the fixture's voucher, so this name and the changes below add up and reach the
  // layout further down.
  v.voucher_name = QStringLiteral("ΑΠΥ");
  EXPECT_EQ(OvernightJobTitle(v, QString()), QStringLiteral("57-14-08-A1203"));
  // Zero nights, an empty series, hotel 1.
  v.departure = v.arrival;
  v.voucher_series.clear();
  v.hotel_id = 1;
  const TPrintLayout l = LayoutOvernightTaxVoucher(a4(false, 8), v, QString());
  EXPECT_EQ(l.texts(0).first(), Hotel1Data[1]);
  // Zero nights still print every row of the box: the product is 0 and the total 0,00, while the
  // amount in words stays empty after its label.
  EXPECT_EQ(TextsFrom(l, 0, "Ημέρες", 8),
            (QStringList{"Ημέρες", "     0", "Δωμάτια", "     2", "Ημέρες x Δωμάτια", "     0", "Σύνολο", "  0,00"}));
  // An empty series leaves just the two spaces between the voucher name and the number.
  EXPECT_NE(l.findText(0, "Σχετικό φορολογικό παραστατικό : ΑΠΥ  1203"), nullptr);
  EXPECT_EQ(l.findText(0, "Ποσό ολογράφως")->text, QStringLiteral("Ποσό ολογράφως  : "));
}

TEST_F(Overnight, PrintsAsPdf) {
  PdfPrinterScope scope;
  ASSERT_TRUE(PrintOvernightTaxVoucher(true, voucher, QString()));
  // The empty title makes the job use the computed one, and the file is named after it.
  const QStringList pages = PdfPages(scope.file(QStringLiteral("57-14-08-T1203")));
  ASSERT_EQ(pages.size(), 1);
  // A label and its value are separate texts in the layout but share a line in the PDF, so they
  // can be looked for together, as in "Σύνολο 9,00".
  for (const char* line : {"ΑΠΟΔΕΙΞΗ ΕΙΣΠΡΑΞΗΣ ΦΟΡΟΥ ΔΙΑΜΟΝΗΣ", "Σχετικό φορολογικό παραστατικό : ΤΠΥ Β1203",
                           "Ονομα Πελάτη : Κωνσταντινοπούλου-Παπαδημητρίου Ευαγγελία", "Ημέρες x Δωμάτια 6",
                           "Σύνολο 9,00", "Ποσό ολογράφως : Ενιά Ευρώ", "ΞΕΝΟΔΟΧΕΙΟ ΘΑΛΑΣΣΑ Ο.Ε."})
    EXPECT_TRUE(HasLine(pages[0], QString::fromUtf8(line))) << line << "\n" << pages[0].toStdString();
}

}  // namespace
