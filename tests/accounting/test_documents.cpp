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

class Documents : public ::testing::Test {
protected:
  void SetUp() override {
    ScriptedDialogs::instance().reset();
    vatRooms_ = VATRooms;
    vatFood_ = VATFood;
    split_ = ChargeSplitAccomm;
    tax1_ = OvernightTax1;
    tax2_ = OvernightTax2;
    formats_ = NumberFormatSettings;
    VATRooms = 13;
    VATFood = 24;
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
  d.SetData(Group(2, Eur("300"), Eur("60")), TVoucher(), 2, 0, true);
  d.Start();
  EXPECT_EQ(d.RoomPercent, 85);
  EXPECT_TRUE(d.ProceedToCheckout);
  EXPECT_EQ(d.IssueDate, QDate(2026, 7, 4));
  d.SetIssueDate(QDate(2026, 7, 6));
  d.SetPaymentChoice(1);  // "Μετρητά"
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(d.Lines[i].rooms_net, Eur("270.7965"));
    EXPECT_EQ(d.Lines[i].rooms_vat, Eur("35.2035"));
    EXPECT_EQ(d.Lines[i].food_net, Eur("43.5484"));
    EXPECT_EQ(d.Lines[i].food_vat, Eur("10.4516"));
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
  const TVoucherDocument own = d.VoucherDocument(), partner = d.PartnerDocument();
  EXPECT_EQ(own.VoucherLineCount, 2);
  EXPECT_EQ(own.VoucherLines[2], d.Lines[1]);
  EXPECT_EQ(own.VoucherTourOper.name, "ALPHA TOURS");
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
  EXPECT_EQ(d.Lines[0].food_vat, VatIncluded(Eur("200"), 24));
  d.SetRoomPercent(100);
  EXPECT_EQ(d.FoodNet + d.FoodVat, Money());
  d.SetDeductCommission(true);
  EXPECT_EQ(d.Lines[0].rooms_net + d.Lines[0].rooms_vat, Eur("185.00"));
  EXPECT_EQ(d.Lines[1].rooms_net + d.Lines[1].rooms_vat, Eur("200.00"));
  // Stay-tax rooms: one above the checked-in and checked-out ones at most, never below them.
  d.SetStayTaxRooms(5);
  EXPECT_EQ(d.StayTaxRooms, 2);
  d.SetStayTaxRooms(0);
  EXPECT_EQ(d.StayTaxRooms, 1);
  EXPECT_TRUE(d.IssueStayTax());
  TCheckOutDocuments none;
  none.SetData(v, TVoucher(), 0, 0, true);
  none.Start();
  EXPECT_FALSE(none.IssueStayTax());
}

TEST_F(Documents, DialogShowsTheGroupAndPassesTheChoicesOn) {
  TVoucher v = Group(2, Eur("300"), Eur("60"));
  v.DocumentKind = 2;  // the operator asks at check-out
  TCheckOutDocuments d;
  d.SetData(v, TVoucher(), 2, 0, true);
  d.Start();
  TfrmVoucherReceiptInvoice w;
  w.SetData(&d);
  w.show();
  EXPECT_EQ(w.edVoucher1->text(), "ΑΠΥ");
  EXPECT_TRUE(w.cbxDocumentKind->isVisible());
  EXPECT_EQ(w.memRoomNum->toPlainText(), "101\n102");
  EXPECT_EQ(w.edGrandTotal->text(), FormatFloat("#,##0.00", Eur("720")));
  EXPECT_EQ(w.edRoomChargePercent->value(), 85);
  EXPECT_FALSE(w.btPrint->isVisible());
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
  struct Case {
    int kind;
    const char* file;
    QStringList lines;
  } cases[] = {
      {0, "7-04-07.pdf",
       {"ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Α7", "Πράκτορας : ALPHA",
        "Ονομα Πελάτη : ΓΙΑΝΝΗΣ", "Αριθμός παραστατικού Δ 9", "ΣΥΝΟΛΟ 720,00", "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ 9,00",
        "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 729,00"}},
      {1, "7-04-07-ALPHA.pdf",
       {"ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Α7", "Επωνυμία : ALPHA TOURS ΜΟΝΟΠΡΟΣΩΠΗ Α.Ε.",
        "ΔΟΥ - ΑΦΜ : ΦΑΕ Αθηνών - 800123456", "Ονομα Πελάτη : ΓΙΑΝΝΗΣ", "ΓΕΝΙΚΟ ΣΥΝΟΛΟ 720,00"}},
  };
  NumberFormatSettings.DecimalSeparator = u',';
  NumberFormatSettings.ThousandSeparator = u'.';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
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
    EXPECT_EQ(pdf.read(5), "%PDF-");
    const QString text = PdfTextSqueezed(pdf.fileName());
    for (const QString& line : c.lines) EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
  }
}

}  // namespace
