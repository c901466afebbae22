// A guest offer's text, its printouts read back from real PDF files (English and Greek), and its
// conversion into a booking, column by column.
#include "OffersFixture.h"

#include "common/Helpers.h"
#include "common/ParamsHotel.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/GuestOffers.h"
#include "guests/frmGuestOfferView.h"
#include "guests/frmGuestsOffers.h"
#include "platform/db/DbQuery.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/WidgetModal.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Follows one sample offer through its three outputs: the text on screen, the printed page in two
// languages and the booking made from it. Amounts are checked as exact text, so a change in
// rounding or layout shows up at once. Printing goes through the real print path into a PDF, which
// pdftotext turns back into lines for comparison. Hotel lines, printer settings and the printer
// selection are shared by the whole program: SetUp saves the first two after the base set-up, and
// TearDown restores them and clears the selection before the base tear-down.
class GuestOfferTexts : public OffersFixture {
protected:
  void SetUp() override {
    OffersFixture::SetUp();
    hotelData_ = Hotel1Data;
    printers_ = PrinterSettings();
    // These two lines head the printed page, so fixed values make its first lines predictable.
    Hotel1Data[1] = QStringLiteral("ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ");
    Hotel1Data[6] = QStringLiteral("Τηλ. 2375 012345");
  }
  void TearDown() override {
    Hotel1Data = hotelData_;
    SetPrinterSettings(printers_);
    TPrinterObject::instance().clearSelection();
    OffersFixture::TearDown();
  }

  // Prints the window's current offer on the paper printer (the built-in PDF writer here) and
  // returns the text of the file, line by line with runs of spaces squeezed.
  QStringList printed(TfrmGuestsOffers& w, bool english) {
    TPrinterSettings s;
    s.printerName = BuiltinPdfPrinterName();
    s.pdfFolder = dir_.path();
    SetPrinterSettings(s);
    // Drops a printer selection left by an earlier print before the new settings are used.
    TPrinterObject::instance().clearSelection();
    english ? w.mnPrintEnglishClick() : w.mnPrintGreekClick();
    const QString file = TPrinterObject::instance().lastPdfFile();
    // Both languages print under one name into one folder, so the second file may get a bracketed
    // suffix. That is why the path is taken from lastPdfFile and either form is accepted.
    EXPECT_TRUE(file.endsWith(QStringLiteral("BOOKING OFFER.pdf")) || file.contains(QStringLiteral("BOOKING OFFER (")))
        << file.toStdString();
    // With this variable set, a copy of the page is kept outside the temporary folder, which is
    // deleted with the fixture. QFile::copy does not overwrite, so a copy from an earlier run
    // stays as it was.
    const QString keep = qEnvironmentVariable("LUMARIN_GRAB_DIR");
    if (!keep.isEmpty()) QFile::copy(file, QDir(keep).filePath(english ? "offer-en.pdf" : "offer-el.pdf"));
    QProcess p;
    // The output encoding is fixed to UTF-8 to match fromUtf8 below; otherwise the Greek text
    // would depend on the tool's default.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList lines;
    // The pattern also matches the form feed that pdftotext writes at the end of a page, so no
    // stray line is left over.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
      line = line.replace(spaces, QStringLiteral(" ")).trimmed();
      if (!line.isEmpty()) lines << line;
    }
    return lines;
  }
  // Gives lines that come straight from GuestOfferPrintLines the same treatment as lines read from
  // a PDF, so expected texts need no column padding.
  static QStringList Squeezed(const QStringList& lines) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList out;
    for (QString l : lines) {
      l = l.replace(spaces, QStringLiteral(" ")).trimmed();
      if (!l.isEmpty()) out << l;
    }
    return out;
  }
  QList<TBooking> bookings() {
    // The order by key lets tests refer to the bookings by the order in which they were made.
    DbQuery q(*db, QStringLiteral("SELECT * FROM bookings ORDER BY booking_id"));
    q.open();
    QList<TBooking> rows;
    for (q.first(); !q.eof(); q.next()) {
      // A new record for each row, so nothing can carry over from the row before.
      TBooking b;
      ReadBooking(q, b);
      rows << b;
    }
    return rows;
  }

  QTemporaryDir dir_;

private:
  OneBased<QString, HotelDataLines> hotelData_;
  TPrinterSettings printers_;
};

TEST_F(GuestOfferTexts, TextWithTwoPeriodsBoardAndPromisedRoom) {
  TfrmGuestOfferView v;
  v.SetData(SampleGuestOffer(), QStringLiteral("ΣΤΟΥΝΤΙΟ"));
  v.show();
  Grab(v, QStringLiteral("frmGuestOfferView"));
  // Compared line by line, including the separator lines that hold a single blank. The sums: 3 x
  // 1234.56 = 3703.68 and 2 x 62.50 = 125.00 make 3828.68 for the stay; 5 x 30.25 = 151.25 for
  // board brings the total to 3979.93.
  EXPECT_EQ(v.memOffer->toPlainText().split(u'\n'), QStringList({
                                                        "Όνομα πελάτη     : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ",
                                                        " ",
                                                        " ",
                                                        "Ημερ. προσφoράς  : 02/03/26",
                                                        " ",
                                                        "Άφιξη            : 28/06/26",
                                                        "Αναχώρηση        : 03/07/26",
                                                        "Ημέρες           : 5",
                                                        " ",
                                                        "Τύπος δωματίου   : ΣΤΟΥΝΤΙΟ",
                                                        "Αριθμός δωματίου : 201",
                                                        "Τύπος διατροφή   : HB",
                                                        " ",
                                                        "Κλιματισμός      : NAI",
                                                        "Χρηματοκιβώτιο   : OXI",
                                                        " ",
                                                        "Αναλυτικό κόστος προσφοράς",
                                                        "------------------------------------------",
                                                        "Περίοδος 1       :   3703.68 =   3 x 1234.56",
                                                        "Περίοδος 2       :    125.00 =   2 x 62.50",
                                                        "Σύνολο διαμονής  :   3828.68",
                                                        " ",
                                                        "Σύνολο διατροφής :    151.25 =   5 x 30.25",
                                                        " ",
                                                        " ",
                                                        "Σύνολο κράτησης  :   3979.93",
                                                        " ",
                                                        " ",
                                                        "e-mail           : nikos@example.gr",
                                                        "Τηλέφωνο         : 6944000000",
                                                        "Σημείωση         : ΘΕΑ ΘΑΛΑΣΣΑ",
                                                    }));
}

TEST_F(GuestOfferTexts, TextEdgeCases) {
  // No board, no promised room, a first period without price.
  TGuestOffer o = SampleGuestOffer();
  o.food.clear();
  o.food_days = 0;
  o.room_number.clear();
  o.period_1_rate = Money();
  // Zero days remove the second period, while the first one keeps its 3 days and is listed even at
  // a price of zero.
  o.period_2_days = 0;
  o.period_2_rate = Money();
  const QStringList l = GuestOfferTextLines(o, QStringLiteral("ΔΙΚΛΙΝΟ"));
  EXPECT_TRUE(l.contains(QStringLiteral("Περίοδος 1       :      0.00 =   3 x 0.00")));
  EXPECT_FALSE(l.filter(QStringLiteral("Περίοδος 2")).size());
  // Matches the board total but not the board type label, which is spelled without the final
  // sigma; that line stays, with an empty value, as checked below.
  EXPECT_FALSE(l.filter(QStringLiteral("διατροφής")).size());
  EXPECT_FALSE(l.filter(QStringLiteral("Αριθμός δωματίου")).size());
  EXPECT_TRUE(l.contains(QStringLiteral("Τύπος διατροφή   : ")));
}

TEST_F(GuestOfferTexts, PrintoutsInEnglishAndGreekWithExactAmounts) {
  TGuestOffer o = SampleGuestOffer();
  // Saved before the window is built, because the window lists offers from the database.
  SaveGuestOffer(*db, o);
  TfrmGuestsOffers w(*db);
  w.show();
  ASSERT_EQ(w.qryGuestsOffers.recordCount(), 1);

  // The labels are translated but the data is not: the room type stays Greek. Amounts here carry
  // thousands separators, unlike the text on screen, and the two periods are merged into one
  // accommodation line. The promised room, the contact details and the note are not printed.
  EXPECT_EQ(printed(w, true), QStringList({
                                  "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ",
                                  "Τηλ. 2375 012345",
                                  "Booking offer to mr/mrs : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ",
                                  "Offer date : 02/03/26",
                                  "Arrival : 28/06/26",
                                  "Departure : 03/07/26",
                                  "Days : 5",
                                  "Room type : ΣΤΟΥΝΤΙΟ",
                                  "Board type : HB",
                                  "A/C : YES",
                                  "Safe : NO",
                                  "Accommodation : 3,828.68",
                                  "Board : 151.25",
                                  "Total booking : 3,979.93",
                                  "Thank you very much.",
                                  "I am looking forward to see you!.",
                              }));
  // The same offer printed again from the same window, so the amounts must match the English page.
  EXPECT_EQ(printed(w, false), QStringList({
                                   "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ",
                                   "Τηλ. 2375 012345",
                                   "Προσφορά στον/στην κυρ. : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ",
                                   "Ημερ. προσφοράς: 02/03/26",
                                   "Άφιξη : 28/06/26",
                                   "Αναχώρηση : 03/07/26",
                                   "Ημέρες : 5",
                                   "Τύπος δωματίου : ΣΤΟΥΝΤΙΟ",
                                   "Διατροφή : HB",
                                   "Κλιματισμός : ΝΑΙ",
                                   "Χρηματοκιβώτιο : ΟΧΙ",
                                   "Διαμονή : 3,828.68",
                                   "Διατροφή : 151.25",
                                   "Σύνολο προσφορ.: 3,979.93",
                                   "Σάς ευχαριστούμε πάρα πολύ.",
                               }));
  w.close();
}

TEST_F(GuestOfferTexts, PrintoutWithoutBoardHasNoBoardNorTotalLine) {
  TGuestOffer o = SampleGuestOffer();
  o.food.clear();
  o.food_days = 0;
  o.food_rate = Money();
  // 3 x 123456.78 = 370370.34, plus 2 x 62.50 = 125.00, gives the 370,495.34 expected below.
  o.period_1_rate = Eur("123456.78");  // beyond six significant digits
  const QStringList l = Squeezed(GuestOfferPrintLines(o, QStringLiteral("ΣΤΟΥΝΤΙΟ"), true));
  EXPECT_TRUE(l.contains(QStringLiteral("Accommodation : 370,495.34")));
  // "Board type :" does not match this filter, so the line for the board type does not disturb the
  // check.
  EXPECT_FALSE(l.filter(QStringLiteral("Board :")).size());
  EXPECT_FALSE(l.filter(QStringLiteral("Total booking")).size());
}

TEST_F(GuestOfferTexts, ConversionWritesAnUnallocatedBookingColumnByColumn) {
  TGuestOffer o = SampleGuestOffer();
  SaveGuestOffer(*db, o);
  // A fixed time makes the booking number predictable, since it is derived from the moment of
  // conversion.
  const QDateTime now(QDate(2026, 3, 5), QTime(10, 15, 30));
  const int id = ConvertGuestOffer(*db, o, now);
  const QList<TBooking> rows = bookings();
  ASSERT_EQ(rows.size(), 1);
  // Fields not set below keep their defaults, so the comparison of whole records also catches a
  // column the conversion should have left alone.
  TBooking expected;
  expected.booking_id = id;
  expected.hotel_id = 1;
  expected.booking_status = 1;
  expected.booking_number = NewBookingNumber(now);
  // The booking takes the date of the offer, 2 March, not the 5 March of the conversion.
  expected.booking_date = QDate(2026, 3, 2);
  expected.booked_room_type_rank = 2;
  expected.booked_room_type_name = QStringLiteral("ΣΤΟΥΝΤΙΟ");
  expected.touroper_id = 2;
  expected.arrival = QDate(2026, 6, 28);
  expected.departure = QDate(2026, 7, 3);
  expected.break_status = 1;
  expected.food = QStringLiteral("HB");
  expected.pax = 2;
  expected.lead_name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ");
  expected.name_1 = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ");
  // The promised room becomes text in the request; the booking's own room number stays empty, so
  // no room is allocated yet.
  expected.request = QStringLiteral("Δωμάτιο : 201");
  expected.note = QStringLiteral("ΘΕΑ ΘΑΛΑΣΣΑ");
  expected.email = QStringLiteral("nikos@example.gr");
  expected.phone = QStringLiteral("6944000000");
  expected.ac = true;
  expected.days_1 = 3;
  expected.rate_1 = Eur("1234.56");
  expected.days_2 = 2;
  expected.rate_2 = Eur("62.5");
  expected.food_days = 5;
  expected.food_rate = Eur("30.25");
  expected.booking_total = Eur("3979.93");
  expected.old_guests_id = -1;
  // Comes last because the totals are computed from the days and rates set above.
  ComputeBookingTotals(expected);
  EXPECT_EQ(rows[0], expected);
  EXPECT_TRUE(rows[0].room_number.isEmpty());
  // The offer stays.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM guests_offers")), 1);
}

TEST_F(GuestOfferTexts, TwoConversionsAtOnceGetTwoBookingNumbers) {
  TGuestOffer o = SampleGuestOffer();
  // Without a promised room the request of the booking must stay empty, which is checked on the
  // first row.
  o.room_number.clear();
  SaveGuestOffer(*db, o);
  TfrmGuestsOffers w(*db);
  w.show();
  // The answer is queued before the click that asks for it. After No the question has been shown
  // and nothing is stored.
  answer(TMsgButton::No);
  w.mnToBookingClick();
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ"));
  EXPECT_EQ(messages(), QStringList({ConvertQuestion}));
  EXPECT_TRUE(bookings().isEmpty());

  answer(TMsgButton::Yes);
  w.mnToBookingClick();
  EXPECT_EQ(messages().last(), QStringLiteral("Επιτυχής εισαγωγή!"));
  // The same second again: the number steps on until it is free.
  const QDateTime now(QDate(2026, 3, 5), QTime(10, 15, 59));
  ConvertGuestOffer(*db, o, now);
  ConvertGuestOffer(*db, o, now);
  const QList<TBooking> rows = bookings();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[0].request.isEmpty());
  EXPECT_EQ(rows[1].booking_number, NewBookingNumber(now));
  EXPECT_EQ(rows[2].booking_number, NewBookingNumber(now.addSecs(1)));
  // The first booking was made by the window at its own time, so its number can only be checked
  // for being different.
  EXPECT_NE(rows[0].booking_number, rows[1].booking_number);
  w.close();
}

TEST_F(GuestOfferTexts, ViewFromTheListShowsTheCurrentOffer) {
  TGuestOffer o = SampleGuestOffer();
  SaveGuestOffer(*db, o);
  TfrmGuestsOffers w(*db);
  w.show();
  QString shown;
  SetModalHandler([&](QDialog& d) {
    d.show();
    // A cast to a reference throws if some other window opens, so a wrong dialog cannot pass
    // unnoticed.
    shown = dynamic_cast<TfrmGuestOfferView&>(d).memOffer->toPlainText();
    return int(QDialog::Accepted);
  });
  // Emits the view's signal directly for the first row, with no mouse event needed.
  w.dbgrGuestsOffers->doubleClicked(w.dbgrGuestsOffers->model()->index(0, 1));
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Όνομα πελάτη     : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ")));
  // The name is not passed in by the test: the list window has to find it from the offer's room
  // type.
  EXPECT_TRUE(shown.contains(QStringLiteral("Τύπος δωματίου   : ΣΤΟΥΝΤΙΟ")));
  w.close();
}

}  // namespace
