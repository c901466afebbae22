// Balance statement of a booking.
#include "DocumentFixture.h"
#include "common/Printouts.h"
#include "common/ParamsHotel.h"

namespace {

// A booking of hotel 2, so the letterhead comes from Hotel2Data. It carries no amounts: each test
// passes the charge and the remainder separately.
TBooking Group() {
  TBooking b;
  b.hotel_id = 2;
  b.booking_number = QStringLiteral("BK-2026-000555");
  b.lead_name = QStringLiteral("Γεωργιάδου Μαρία-Ελένη");
  return b;
}

}  // namespace

class Balance : public DocumentTest {};

TEST_F(Balance, LaysOutTheLetterheadAndSixLines) {
  const TPrintMetrics m = a4(false, 12);
  const TPrintLayout l = LayoutBalance(m, Group(), M("850.00"), M("410.00"), QDate(2026, 5, 9));
  EXPECT_EQ(l.title, QStringLiteral("Balance"));
  EXPECT_EQ(l.fontPointSize, 12);
  // The deposit is not passed in; it is the charge less the remainder, 850.00 - 410.00 = 440.00.
  // Short amounts are padded on the left so that they line up.
  EXPECT_EQ(l.texts(0),
            (QStringList{
                Hotel2Data[1], Hotel2Data[2], Hotel2Data[3], Hotel2Data[4], Hotel2Data[5], Hotel2Data[6],
                "Ημερομηνία / Date                 :  09/05/26", "Αριθμός κράτησης / Booking number :  BK-2026-000555",
                "Ονομα πελάτη / Lead name          :  Γεωργιάδου Μαρία-Ελένη",
                "Χρέωση κράτησης / Booking charge  :    850,00 €", "Προκταβολή / Deposit              :    440,00 €",
                "Υπόλοιπο / Remain                 :    410,00 €"}));
  const int LH = m.lineHeight();
  // The logo is 400 wide, so the letterhead starts at 500, to the right of it.
  EXPECT_EQ(l.findText(0, Hotel2Data[1])->x, LogoPicture.width() + 100);
  EXPECT_EQ(l.findText(0, Hotel2Data[1])->style, TFontStyle::Bold);
  EXPECT_EQ(l.findText(0, Hotel2Data[2])->style, TFontStyle::Regular);
  EXPECT_EQ(l.findText(0, "Ημερομηνία")->y, 50 + 8 * LH);
  EXPECT_EQ(l.findText(0, "Υπόλοιπο")->y, 50 + 18 * LH);
  EXPECT_EQ(l.count(0, TPrintOp::Picture), 1);
}

TEST_F(Balance, OverpaymentAndLargeAmounts) {
  TBooking b = Group();
  b.hotel_id = 1;
  // Without a logo the letterhead moves back to x = 100. TearDown frees the pictures once more, so
  // freeing must work when nothing is left.
  FreeDocumentPictures();
  const TPrintLayout l = LayoutBalance(a4(false, 12), b, M("100.00"), M("1234567.80"), QDate(2026, 5, 9));
  EXPECT_EQ(l.texts(0).first(), Hotel1Data[1]);
  EXPECT_EQ(l.findText(0, Hotel1Data[1])->x, 100);
  // 100.00 - 1234567.80 = -1234467.80: a remainder above the charge gives a negative deposit, and
  // the longer amount is printed in full.
  EXPECT_EQ(l.findText(0, "Προκταβολή")->text, QStringLiteral("Προκταβολή / Deposit              :  -1.234.467,80 €"));
  EXPECT_EQ(l.findText(0, "Υπόλοιπο")->text, QStringLiteral("Υπόλοιπο / Remain                 :  1.234.567,80 €"));
}

TEST_F(Balance, PrintsAsPdf) {
  PdfPrinterScope scope;
  // PrintBalance takes no date, so the date line is not among the expected texts.
  ASSERT_TRUE(PrintBalance(true, Group(), M("850.00"), M("410.00")));
  const QStringList pages = PdfPages(scope.file(QStringLiteral("Balance")));
  ASSERT_EQ(pages.size(), 1);
  for (const char* line : {"ΞΕΝΟΔΟΧΕΙΟ ΘΑΛΑΣΣΑ Ο.Ε.", "Αριθμός κράτησης / Booking number : BK-2026-000555",
                           "Ονομα πελάτη / Lead name : Γεωργιάδου Μαρία-Ελένη", "Προκταβολή / Deposit : 440,00 €"})
    EXPECT_TRUE(HasLine(pages[0], QString::fromUtf8(line))) << line << "\n" << pages[0].toStdString();
}
