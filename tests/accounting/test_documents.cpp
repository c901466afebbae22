// What the check-out documents dialog computes, and the dialog driven offscreen.
#include "accounting/frmVoucherReceiptInvoice.h"
#include "common/Board.h"
#include "common/Documents.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/Printouts.h"
#include "support/PdfPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
Money Eur(const char* t) { return Money::fromString(QString::fromLatin1(t)); }

// The VAT rates, the board shares, the stay tax and the number format are globals that the
// calculations read. The fixture saves them, sets known values for each test and puts them back
// afterwards, so tests may change them freely.
class Documents : public ::testing::Test {
protected:
  void SetUp() override {
    // The scripted dialogs are one shared instance, so what an earlier test left there has to be
    // cleared first.
    ScriptedDialogs::instance().reset();
    vatRooms_ = VATRooms;
    vatFood_ = VATFood;
    split_ = ChargeSplitAccomm;
    tax1_ = OvernightTax1;
    tax2_ = OvernightTax2;
    formats_ = NumberFormatSettings;
    VATRooms = 13;
    VATFood = 24;
    // BoardIndex counts from 0 and the array from 1, hence the + 1. The share is the percentage of
    // a room's whole charge that goes to accommodation: 85 for HB, and 0 without board, which puts
    // it all on the board side.
    ChargeSplitAccomm[BoardIndex("") + 1] = 0;
    ChargeSplitAccomm[BoardIndex("HB") + 1] = 85;
    OvernightTax1 = Eur("1.50");
    OvernightTax2 = Eur("0.50");
  }
  void TearDown() override {
    VATRooms = vatRooms_;
    VATFood = vatFood_;
    ChargeSplitAccomm = split_;
    OvernightTax1 = tax1_;
    OvernightTax2 = tax2_;
    NumberFormatSettings = formats_;
  }
  // A group of n rooms of 3 nights, each charged rooms + board as given.
  static TVoucher Group(int n, Money rooms, Money board, const char* food = "HB") {
    TVoucher v;
    v.DocumentKind = 0;
    v.Series = "Α";
    v.Number = 7;
    v.StayTaxSeries = "Δ";
    v.StayTaxNumber = 9;
    v.CustomerName = "ALPHA";
    v.BookingCount = n;
    for (int i = 0; i < n; ++i) {
      TBooking& b = v.Bookings[i];
      b.hotel_id = 1;
      b.booking_number = "G1";
      b.room_number = QString::number(101 + i);
      b.lead_name = "ΓΙΑΝΝΗΣ";
      b.arrival = QDate(2026, 7, 1);
      b.departure = QDate(2026, 7, 4);
      b.food = QString::fromLatin1(food);
      b.pax = 2;
      b.inf = 1;
      b.RoomsCharge = rooms;
      b.FoodCharge = board;
      v.RoomTypeNames[i] = "ΔΙΚΛΙΝΟ";
    }
    return v;
  }

private:
  int vatRooms_ = 0, vatFood_ = 0;
  OneBased<int, 10> split_;
  Money tax1_, tax2_;
  TNumberFormatSettings formats_;
};

// VAT is taken out of a gross amount as gross x rate / (100 + rate): 100 x 13 / 113 is 11.50442,
// kept as 11.5044, or to the cent when the flag is set, as in 50 giving 5.75. A negative gross
// gives the same figure with its sign turned.
TEST_F(Documents, VatAndSplitRoundToTheTenThousandthHalvesToEven) {
  struct Case {
    const char* gross;
    int rate;
    bool cents;
    const char* vat;
  } cases[] = {{"100.00", 13, false, "11.5044"},   {"50.00", 13, true, "5.75"},     {"0", 24, false, "0"},
               {"-100.00", 13, false, "-11.5044"}, {"0.0113", 13, false, "0.0013"}, {"2.26", 13, true, "0.26"}};
  for (const Case& c : cases)
    EXPECT_EQ(VatIncluded(Eur(c.gross), c.rate, c.cents), Eur(c.vat)) << c.gross << " at " << c.rate;

  TBooking b;
  b.RoomsCharge = Eur("100.0001");
  // The split starts from the sum of both charges: 85 % of 100.0001 is 85.000085, rounded to
  // 85.0001, and with the board's 15.0000 it gives back the whole sum. Starting from the sum is
  // also why repeating it changes nothing.
  SplitRoomAndBoard(b, 85);
  EXPECT_EQ(b.RoomsCharge, Eur("85.0001"));
  EXPECT_EQ(b.FoodCharge, Eur("15.0000"));
  SplitRoomAndBoard(b, 85);  // twice changes nothing
  EXPECT_EQ(b.RoomsCharge, Eur("85.0001"));
  SplitRoomAndBoard(b, 0);
  EXPECT_EQ(b.RoomsCharge, Money());
  EXPECT_EQ(b.FoodCharge, Eur("100.0001"));
}

TEST_F(Documents, LinesCarryTheSplitVatIssueDateAndPaymentChoice) {
  TCheckOutDocuments d;
  // SetData hands over the group, and Start then fills in the defaults checked below: the HB share
  // of 85 and the departure day as issue date. The setters come after it, since they change what
  // it prepared.
  d.SetData(Group(2, Eur("300"), Eur("60")), TVoucher(), 2, 0, true);
  d.Start();
  EXPECT_EQ(d.RoomPercent, 85);
  EXPECT_TRUE(d.ProceedToCheckout);
  EXPECT_EQ(d.IssueDate, QDate(2026, 7, 4));
  d.SetIssueDate(QDate(2026, 7, 6));
  // The choice is one above the value stored with a line, so choice 1 is stored as payment 0.
  d.SetPaymentChoice(1);  // "Μετρητά"
  for (int i = 0; i < 2; ++i) {
    // 306 with 35.2035.. VAT and 54 with 10.4516..: to the cent.
    EXPECT_EQ(d.Lines[i].rooms_net, Eur("270.80"));
    EXPECT_EQ(d.Lines[i].rooms_vat, Eur("35.20"));
    EXPECT_EQ(d.Lines[i].food_net, Eur("43.55"));
    EXPECT_EQ(d.Lines[i].food_vat, Eur("10.45"));
    EXPECT_EQ(d.Lines[i].issue_date, QDate(2026, 7, 6));
    EXPECT_EQ(d.Lines[i].payment, 0);
    EXPECT_EQ(d.Lines[i].pax, 3);
  }
  EXPECT_EQ(d.StayTax.issue_date, QDate(2026, 7, 6));
  EXPECT_EQ(d.GrandTotal, Eur("720"));
  EXPECT_EQ(d.PersonCount, 6);
  EXPECT_EQ(d.StayTaxTotal, Eur("9.00"));  // 3 nights x 1.50 x 2 rooms
  d.Customer.name = "ALPHA TOURS";
  d.PartnerCustomer.name = "ΘΑΛΑΣΣΑ Ο.Ε.";
  // The documents are built from the state at this moment, so the customers have to be set before.
  // Lines count from 0 in the calculation and from 1 in the document, so Lines[1] becomes
  // VoucherLines[2].
  const TVoucherDocument own = d.VoucherDocument(), partner = d.PartnerDocument();
  EXPECT_EQ(own.VoucherLineCount, 2);
  EXPECT_EQ(own.VoucherLines[2], d.Lines[1]);
  EXPECT_EQ(own.VoucherTourOper.name, "ALPHA TOURS");
  // The stay-tax receipt carries the kind and number of the document it accompanies, here receipt
  // 7.
  EXPECT_EQ(own.OvernightVoucher.voucher_name, "ΑΠΥ");
  EXPECT_EQ(own.OvernightVoucher.voucher_number, 7);
  EXPECT_EQ(partner.VoucherLineCount, 2);
  EXPECT_EQ(partner.VoucherLines[1], d.PartnerLines[0]);
  EXPECT_EQ(partner.VoucherTourOper.name, "ΘΑΛΑΣΣΑ Ο.Ε.");
  EXPECT_EQ(partner.OvernightVoucher, d.PartnerStayTax);
}

TEST_F(Documents, CommissionDeductionNoBoardAndStayTaxRooms) {
  TVoucher v = Group(3, Eur("200"), Eur("0"), "");
  v.Bookings[0].commission = Eur("20.00");
  v.Bookings[0].commission_to_pay = Eur("5.00");
  TCheckOutDocuments d;
  d.SetData(v, TVoucher(), 1, 0, false);
  d.Start();
  // No board: the room-only share (0 here) puts everything on board at the board's VAT.
  EXPECT_EQ(d.Lines[0].rooms_net + d.Lines[0].rooms_vat, Money());
  EXPECT_EQ(d.Lines[0].food_vat, Eur("38.71"));  // 38.7096.. to the cent
  // Moving the share from 0 to 100 takes the whole 200 from board to accommodation, leaving
  // neither net nor VAT on the board.
  d.SetRoomPercent(100);
  EXPECT_EQ(d.FoodNet + d.FoodVat, Money());
  d.SetDeductCommission(true);
  // The deduction is the commission less the part still to be paid: 20 - 5 = 15, which leaves 185
  // of 200. The second booking has no commission and keeps its 200.
  EXPECT_EQ(d.Lines[0].rooms_net + d.Lines[0].rooms_vat, Eur("185.00"));
  EXPECT_EQ(d.Lines[1].rooms_net + d.Lines[1].rooms_vat, Eur("200.00"));
  // Stay-tax rooms: one above the checked-in and checked-out ones at most, never below them.
  d.SetStayTaxRooms(5);
  EXPECT_EQ(d.StayTaxRooms, 2);
  d.SetStayTaxRooms(0);
  EXPECT_EQ(d.StayTaxRooms, 1);
  EXPECT_TRUE(d.IssueStayTax());
  TCheckOutDocuments none;
  // With both room counts at 0 there is no room to charge the tax for, so no stay-tax receipt is
  // issued by default.
  none.SetData(v, TVoucher(), 0, 0, true);
  none.Start();
  EXPECT_FALSE(none.IssueStayTax());
}

// Worked documents read back from their PDFs: every line's gross, net and VAT are whole cents
// with net + VAT = gross, and every total printed is the sum of the lines as printed. The last
// case is a document stored earlier with four decimals, reprinted.
TEST_F(Documents, WorkedDocumentsAddUpToTheCentOnPaper) {
  struct Case {
    const char* what;
    int kind;
    int rooms, nights, percent, vatRooms, vatFood;
    const char *roomsCharge, *boardCharge;  // of each room, for the whole stay
    QStringList printed;                    // lines of the PDF, squeezed
  } cases[] = {
      {"invoice of one room, board and room at 13 %",
       1,
       1,
       3,
       55,
       13,
       13,
       "821.70",
       "672.30",
       {"101 ΔΙΚΛΙΝΟ 3 821,70 672,30 727,17 94,53 594,96 77,34 1494,00", "13 727,17 94,53 821,70",
        "13 594,96 77,34 672,30", "ΚΑΘΑΡΗ ΑΞΙΑ 1322,13", "Φ.Π.Α. 171,87", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 1494,00"}},
      {"receipt of three rooms for seven nights at 13 % and 24 %",
       0,
       3,
       7,
       85,
       13,
       24,
       "338.3331",
       "147.7777",
       // 486.1108 a room: 413.19 accommodation (47.5352.. VAT), 72.92 board (14.1135.. VAT).
       {"103 ΔΙΚΛΙΝΟ 3 413,19 72,92 365,65 47,54 58,81 14,11 486,11", "13 1096,95 142,62 1239,57",
        "24 176,43 42,33 218,76", "ΚΑΘΑΡΗ ΑΞΙΑ 1273,38", "Φ.Π.Α. 184,95", "ΣΥΝΟΛΟ 1458,33", "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ 31,50",
        "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 1489,83"}},
  };
  NumberFormatSettings.DecimalSeparator = u',';
  NumberFormatSettings.ThousandSeparator = u'.';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rates must be in place before SetData and Start, which work out the lines from the
    // globals.
    VATRooms = c.vatRooms;
    VATFood = c.vatFood;
    TVoucher v = Group(c.rooms, Eur(c.roomsCharge), Eur(c.boardCharge));
    v.DocumentKind = c.kind;
    for (int i = 0; i < c.rooms; ++i) v.Bookings[i].departure = v.Bookings[i].arrival.addDays(c.nights);
    TCheckOutDocuments d;
    d.SetData(v, TVoucher(), c.rooms, 0, true);
    d.Start();
    // This has to follow Start, which loads the board's own share of 85 and would otherwise
    // replace the 55 of the first case.
    d.SetRoomPercent(c.percent);
    Money net, vat, gross;
    for (int i = 0; i < c.rooms; ++i) {
      const TVoucherLine& l = d.Lines[i];
      // Cents rounds to the cent, so an amount equal to its own rounding has no further decimals.
      for (Money m : {l.rooms_net, l.rooms_vat, l.food_net, l.food_vat}) EXPECT_EQ(m, Cents(m)) << "line " << i + 1;
      EXPECT_EQ(l.NetTotal + l.VatTotal, Cents(v.Bookings[i].RoomsCharge + v.Bookings[i].FoodCharge));
      net += l.NetTotal;
      vat += l.VatTotal;
    }
    // Totals add the rounded lines and do not round an exact sum. In the second case the exact
    // accommodation of three rooms is 3 x 413.19418 = 1239.58, but the lines show 413.19 each, so
    // the total must be 1239.57.
    EXPECT_EQ(d.TotalNet, net);
    EXPECT_EQ(d.TotalVat, vat);
    EXPECT_EQ(d.GrandTotal, net + vat);
    ScopedPdfPrinter printer;
    ASSERT_TRUE(PrintVoucher(true, d.VoucherDocument(), true, QString()));
    ASSERT_EQ(printer.files().size(), 1);
    const QString text = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
    for (const QString& line : c.printed)
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
  }

  // Stored earlier with four decimals: 88.4956 + 21.2389 net were printed 109.73 beside lines of
  // 88.50 and 21.24; the reprint adds the lines as it shows them.
  VATRooms = 13;
  VATFood = 13;
  TVoucherDocument old;
  old.VoucherLineCount = 1;
  TVoucherLine& l = old.VoucherLines[1];
  l.hotel_id = 1;
  l.number = 12;
  l.series = "Α";
  l.issue_date = QDate(2025, 8, 20);
  l.room_number = "101";
  l.room_type = "ΔΙΚΛΙΝΟ";
  l.pax = 2;
  l.arrival = QDate(2025, 8, 17);
  l.departure = QDate(2025, 8, 20);
  l.rooms_net = Eur("88.4956");
  l.rooms_vat = Eur("11.5044");
  l.food_net = Eur("21.2389");
  l.food_vat = Eur("2.7611");
  ScopedPdfPrinter printer;
  ASSERT_TRUE(PrintVoucher(true, old, false, QString()));
  ASSERT_EQ(printer.files().size(), 1);
  const QString text = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
  // VAT shows the difference too: 11.5044 + 2.7611 is 14.2655 and would print as 14,27, but the
  // lines show 11,50 and 2,76, which add up to 14,26.
  for (const QString line : {"101 ΔΙΚΛΙΝΟ 2 100,00 24,00 88,50 11,50 21,24 2,76 124,00", "ΚΑΘΑΡΗ ΑΞΙΑ 109,74",
                             "Φ.Π.Α. 14,26", "ΣΥΝΟΛΟ 124,00"})
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(Documents, DialogShowsTheGroupAndPassesTheChoicesOn) {
  TVoucher v = Group(2, Eur("300"), Eur("60"));
  v.DocumentKind = 2;  // the operator asks at check-out
  TCheckOutDocuments d;
  d.SetData(v, TVoucher(), 2, 0, true);
  d.Start();
  TfrmVoucherReceiptInvoice w;
  // The dialog works on d through this pointer, so a change in a field shows up in d at once.
  // Being declared first, d is destroyed after the dialog.
  w.SetData(&d);
  // Qt reports a child as visible only once its window is shown, so the isVisible checks need this
  // call before them.
  w.show();
  EXPECT_EQ(w.edVoucher1->text(), "ΑΠΥ");
  EXPECT_TRUE(w.cbxDocumentKind->isVisible());
  EXPECT_EQ(w.memRoomNum->toPlainText(), "101\n102");
  EXPECT_EQ(w.edGrandTotal->text(), FormatFloat("#,##0.00", Eur("720")));
  EXPECT_EQ(w.edRoomChargePercent->value(), 85);
  EXPECT_FALSE(w.btPrint->isVisible());
  // Choosing the kind in code sends the same change signal as a user's choice would, so the
  // heading, the document's kind and the payment must all follow from it.
  w.cbxDocumentKind->setCurrentIndex(1);
  EXPECT_EQ(w.edVoucher1->text(), "ΤΠΥ");
  EXPECT_EQ(d.Document.DocumentKind, 1);
  EXPECT_EQ(w.cbxPaymentVoucher->currentIndex(), 3);  // an invoice is on credit unless changed
  w.edRoomChargePercent->setValue(100);
  EXPECT_EQ(w.edFoodNet->text(), FormatFloat("#,##0.00", Money()));
  w.cbProceedToCheckout->setChecked(false);
  EXPECT_FALSE(d.ProceedToCheckout);
  w.dtpIssueDate->setDate(QDate(2026, 7, 5));
  EXPECT_EQ(d.Lines[1].issue_date, QDate(2026, 7, 5));
  QDir().mkpath(QDir::tempPath());
  const QImage shot = w.grab().toImage();
  shot.save(QDir::temp().filePath("frmVoucherReceiptInvoice.png"));
  w.hide();
}

// The dialog's "Σώσιμο PDF" writes the document as it stands: a receipt with its stay-tax
// receipt inside, an invoice with the operator's customer block.
TEST_F(Documents, PdfOfTheDialogHoldsTheDocumentsNumberCustomerAndTotal) {
  // The file name is the number, then the day and month of issue: 7 and 04-07. An invoice adds the
  // group's CustomerName, ALPHA, and not the full name printed in the customer block. The receipt
  // adds the stay tax of 9,00 to its 720,00, while the invoice stops at 720,00.
  struct Case {
    int kind;
    const char* file;
    QStringList lines;
  } cases[] = {
      {0,
       "7-04-07.pdf",
       {"ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Α7", "Πράκτορας : ALPHA", "Ονομα Πελάτη : ΓΙΑΝΝΗΣ",
        "Αριθμός παραστατικού Δ 9", "ΣΥΝΟΛΟ 720,00", "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ 9,00", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 729,00"}},
      {1,
       "7-04-07-ALPHA.pdf",
       {"ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Α7", "Επωνυμία : ALPHA TOURS ΜΟΝΟΠΡΟΣΩΠΗ Α.Ε.",
        "ΔΟΥ - ΑΦΜ : ΦΑΕ Αθηνών - 800123456", "Ονομα Πελάτη : ΓΙΑΝΝΗΣ", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 720,00"}},
  };
  NumberFormatSettings.DecimalSeparator = u',';
  NumberFormatSettings.ThousandSeparator = u'.';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The printer is set up before the click and renewed for each case, so the list of files
    // checked below holds this document alone.
    ScopedPdfPrinter printer;
    TVoucher v = Group(2, Eur("300"), Eur("60"));
    v.DocumentKind = c.kind;
    TCheckOutDocuments d;
    d.SetData(v, TVoucher(), 2, 0, true);
    d.Customer.name = "ALPHA TOURS ΜΟΝΟΠΡΟΣΩΠΗ Α.Ε.";
    d.Customer.doy = "ΦΑΕ Αθηνών";
    d.Customer.afm = "800123456";
    d.Start();
    TfrmVoucherReceiptInvoice w;
    w.SetData(&d);
    w.show();
    w.btPrintPDF->click();
    w.hide();
    ASSERT_EQ(printer.files(), QStringList{c.file});
    QFile pdf(QDir(printer.folder()).filePath(c.file));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters, so an empty or half-written file fails here
    // before its text is read.
    EXPECT_EQ(pdf.read(5), "%PDF-");
    const QString text = PdfTextSqueezed(pdf.fileName());
    for (const QString& line : c.lines)
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
  }
}

}  // namespace
