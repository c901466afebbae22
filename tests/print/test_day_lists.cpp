// Arrivals and departures lists of a day: rows, cells, pages, notices and PDFs.
#include "DocumentFixture.h"
#include "common/Printouts.h"

namespace {

QString Sp(int n) { return QString(n, QLatin1Char(' ')); }

// Both the room and the booking number follow from i: 7 gives room 107 and BK-2026-0007. TotalDays
// is set by hand, so changing the dates later does not change it.
TBooking Arrival(int i) {
  TBooking b;
  b.hotel_id = 1;
  b.booking_number = QStringLiteral("BK-2026-%1").arg(i, 4, 10, QLatin1Char('0'));
  b.room_number = QString::number(100 + i);
  b.TourOperName = QStringLiteral("Ταξιδιωτική Πύλη Αιγαίου");
  b.arrival = QDate(2026, 5, 3);
  b.departure = QDate(2026, 5, 10);
  b.food = QStringLiteral("HB");
  b.pax = 2;
  b.name_1 = QStringLiteral("Πελάτης %1").arg(i);
  b.TotalDays = 7;
  b.BalanceDue = M("410.00");
  return b;
}

class DayLists : public DocumentTest {
protected:
  // 23 arrivals: a long Greek name, a booking that collects nothing, one without persons, room
  // moves, hotel 2, and a 22nd booking of another day.
  void Fill() {
    // bookings and flags run in parallel: flags[i] belongs to bookings[i], so both lists must be
    // filled and cleared together.
    bookings.clear();
    flags.clear();
    for (int i = 1; i <= 23; ++i) {
      bookings << Arrival(i);
      flags << true;
    }
    TBooking& a = bookings[0];
    a.name_1 = QStringLiteral("Αλεξανδροπούλου Αικατερίνη");
    a.inf = 1;
    TBooking& b = bookings[1];
    // With the flag off the balance of 410.00 is not collected and prints as 0,00.
    flags[1] = false;
    b.hotel_id = 2;
    b.name_1 = QStringLiteral("Smith John");
    b.TourOperName = QStringLiteral("TUI");
    b.room_number = QStringLiteral("Δ12");
    b.food = QStringLiteral("RR");
    // Equal dates blank the nights cell, but TotalDays stays 7, so the stay tax is still worked
    // out for seven nights.
    b.departure = b.arrival;
    b.overnight_tax = M("1.00");
    TBooking& c = bookings[2];
    // With no persons, the tax of 7 x 1.50 less the 5.00 paid would be 5.50; the row must show
    // 0,00 instead. A booking without persons and without a room move also becomes a division on
    // the notices page, where its note is printed.
    c.pax = 0;
    c.note = QStringLiteral("Διαίρεση με 104");
    c.overnight_tax = M("5.00");
    c.BalanceDue = M("100.00");
    bookings[3].break_date = QDate(2026, 5, 6);
    bookings[3].break_room_number = QStringLiteral("205");
    bookings[4].pax = 0;  // no persons and a room move: only the move is noticed
    bookings[4].break_date = QDate(2026, 5, 7);
    bookings[4].break_room_number = QStringLiteral("Δ7");
    // A page takes 21 arrivals, so index 21 is the first row of page 2. Its different date shows
    // where that page's heading takes its date from.
    bookings[21].arrival = QDate(2026, 5, 4);
  }
  QList<TBooking> bookings;
  QList<bool> flags;
};

// The date goes in front of this text. Its 8 characters and the 10 leading spaces fill the 18
// characters of the name column, so the tour operator heading starts above its own column.
const QString ArrivalsHeading = QStringLiteral(
    "          ΠΡΑΚΤΟΡΑΣ      ΔΩΜΑΤ ANAX ΗΜΡ ΔΤΡ ΕΝ ΠΔ ΚΡΑΤΗΣΗ    ΦΟΡΟΣ   ΣΥΝΟΛΟ  ΜΕΤΡΗΤΑ  ΠΙΣΤΩΤΙΚΗ  ΑΡ. ΚΡΑΤΗΣΗΣ");

TEST_F(DayLists, ArrivalRowsCutAndPadByCharacters) {
  Fill();
  const TPrintMetrics m = a4(true, 10);
  const TPrintLayout l = LayoutArrivals(m, bookings, flags);
  EXPECT_EQ(l.title, QStringLiteral("ARRIVALS"));
  EXPECT_TRUE(l.landscape);
  // 23 arrivals at 21 a page need two pages, and the notices page makes three.
  ASSERT_EQ(l.pages.size(), 3);
  const QStringList page0 = l.texts(0);
  // The heading and 21 arrivals.
  ASSERT_EQ(page0.size(), 22);
  EXPECT_EQ(page0[0], QStringLiteral("03/05/26") + ArrivalsHeading);
  // Name cut to 16 characters in a column of 18, tour operator cut to 15; balance 410.00 and
  // 7 nights of stay tax at 1.50.
  EXPECT_EQ(page0[1],
            QStringLiteral("Αλεξανδροπούλου   Ταξιδιωτική Πύλ101   10/05 7   HB 2 1    410,00    10,50   420,50") +
                Sp(22) + QStringLiteral("BK-2026-0001"));
  // Hotel 2, no balance collected, zero nights and room only print blank cells; 7 x 0.50 - 1.00.
  EXPECT_EQ(page0[2], QStringLiteral("Smith John        TUI            Δ12   03/05 ") + Sp(4) + Sp(3) +
                          QStringLiteral("2 ") + Sp(2) + Sp(3) + QStringLiteral("  0,00     2,50     2,50") + Sp(22) +
                          QStringLiteral("BK-2026-0002"));
  // No persons: no stay tax, and what the booking paid counts as nothing.
  EXPECT_EQ(page0[3], QStringLiteral("Πελάτης 3") + Sp(9) + QStringLiteral("Ταξιδιωτική Πύλ103   10/05 7   HB ") +
                          Sp(2) + Sp(2) + Sp(3) + QStringLiteral("100,00     0,00   100,00") + Sp(22) +
                          QStringLiteral("BK-2026-0003"));
  // The 22nd arrival starts page 2 with a heading dated by its own arrival.
  EXPECT_EQ(l.texts(1).first(), QStringLiteral("04/05/26") + ArrivalsHeading);
  // The heading and the last two arrivals, the 22nd and the 23rd.
  EXPECT_EQ(l.texts(1).size(), 3);
  EXPECT_EQ(l.pages[0].ops.first().style, TFontStyle::Bold);

  const int lh = m.lineHeight();
  // Each arrival takes two line heights: the first is two below the top edge at 98, the second
  // four.
  EXPECT_EQ(l.findText(0, "Αλεξανδροπούλου")->y, 98 + 2 * lh);
  EXPECT_EQ(l.findText(0, "Smith")->y, 98 + 4 * lh);
  EXPECT_EQ(l.findText(0, "Αλεξανδροπούλου")->x, 200);
  // Page 2: heading rule, two row rules, 13 column rules, 21 empty ruled rows.
  EXPECT_EQ(l.count(1, TPrintOp::Line), 1 + 2 + 13 + 21);
  // The font gives every character the same width, so one letter is enough to work out where a
  // column ends.
  const int cw = m.textWidth(QStringLiteral("Π"));
  // Looks for one exact rule, the one after the name column: 18 characters right of the text edge
  // at 200, less 8 units, running from 98 below the top of the paper to 98 above its bottom.
  bool firstRule = false;
  for (const TPrintOp& op : l.pages[0].ops)
    firstRule |= op.kind == TPrintOp::Line && op.x == 200 + 18 * cw - 8 && op.y == 98 && op.y2 == m.paperHeight() - 98;
  EXPECT_TRUE(firstRule);
}

TEST_F(DayLists, NoticesPageListsDivisionsAndRoomMoves) {
  Fill();
  const TPrintLayout l = LayoutArrivals(a4(true, 10), bookings, flags);
  // The first two bookings have neither a division nor a move, so the notices start with the
  // third. A division shows the departure day, a move shows break_date. The booking number is
  // padded to 25 characters and the room to 7, which keeps the sentences aligned.
  EXPECT_EQ(l.texts(2),
            (QStringList{QStringLiteral("Κράτηση : BK-2026-0003") + Sp(13) +
                             QStringLiteral("  Το δωμάτιο 103    είναι διαίρεση μέχρι 10/05    Διαίρεση με 104"),
                         QStringLiteral("Κράτηση : BK-2026-0004") + Sp(13) +
                             QStringLiteral("  Το δωμάτιο 104    θα αλλάξει στο δωμάτιο 205    στις 06/05"),
                         QStringLiteral("Κράτηση : BK-2026-0005") + Sp(13) +
                             QStringLiteral("  Το δωμάτιο 105    θα αλλάξει στο δωμάτιο Δ7     στις 07/05")}));
  // A list without notices still ends with the (empty) notices page.
  const TPrintLayout one = LayoutArrivals(a4(true, 10), {Arrival(1)}, {true});
  ASSERT_EQ(one.pages.size(), 2);
  EXPECT_TRUE(one.texts(1).isEmpty());
  // One filled row and 22 empty ones make 23 ruled rows, the same as the 2 + 21 on page 2 of the
  // long list.
  EXPECT_EQ(one.count(0, TPrintOp::Line), 1 + 1 + 13 + 22);
}

TEST_F(DayLists, DeparturesWithMarksLateCheckoutsAndSwitchOffs) {
  // 24 departures and the marker after them fill the 25 rows of the first page, so the two rooms
  // behind the marker must go to a second page.
  QList<TDepartureLine> lines;
  for (int i = 1; i <= 24; ++i) lines << TDepartureLine{QString::number(100 + i), false, false, {}, false, {}, {}};
  // The first two lines cover the marks between them: the first bool prints its X under ΚΛΜ, the
  // second under ΧΡΜ and the third under ΠΛΡ. The remaining departures leave all these cells
  // blank.
  lines[0] = TDepartureLine{"101", true, false, "305", true, QStringLiteral("Ταξί στις 06:00"), {}};
  lines[1] = TDepartureLine{"Δ12", false, true, "Δ7", false, {}, {}};
  // The marker divides the list. Lines before it print as numbered departures; lines after it
  // print without a number, as a room and the time of day of their QDateTime.
  lines << TDepartureLine{DepartureMarker, false, false, {}, false, {}, {}};
  // The seconds are dropped, so 14:30:15 prints as 14:30. The next line checks the leading zero of
  // 09:05.
  lines << TDepartureLine{"207", false, false, {}, false, {}, QDateTime(QDate(2026, 5, 10), QTime(14, 30, 15))};
  lines << TDepartureLine{"Δ301", false, false, {}, false, {}, QDateTime(QDate(2026, 5, 10), QTime(9, 5))};
  const TPrintMetrics m = a4(false, 12);
  const TPrintLayout l = LayoutDepartures(m, QDate(2026, 5, 10), lines);
  EXPECT_EQ(l.title, QStringLiteral("Departures"));
  EXPECT_FALSE(l.landscape);
  ASSERT_EQ(l.pages.size(), 2);
  const QStringList page0 = l.texts(0);
  // The date, the column heading, 24 departures and the heading that the marker turns into.
  ASSERT_EQ(page0.size(), 2 + 24 + 1);
  EXPECT_EQ(page0[0], QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ : 10/05/26"));
  EXPECT_EQ(page0[1], QStringLiteral("ΑΝΑΧ   ΔΩΜΑΤΙΟ   ΚΛΜ   ΧΡΜ    ΗΜΙΔΙΑΜ   ΠΛΡ   ΣΗΜΕΙΩΣΗ"));
  EXPECT_EQ(page0[2], QStringLiteral("   1       101    X") + Sp(15) + QStringLiteral("305    X    Ταξί στις 06:00"));
  EXPECT_EQ(page0[3], QStringLiteral("   2       Δ12          X") + Sp(10) + QStringLiteral("Δ7") + Sp(9));
  EXPECT_EQ(page0[4], QStringLiteral("   3       103") + Sp(12) + Sp(17) + Sp(3));
  EXPECT_EQ(page0[26], QStringLiteral(" ΔΩΜΑΤΙΟ   ΚΛΕΙΣΙΜΟ A/C"));
  EXPECT_EQ(l.findText(0, " ΔΩΜΑΤΙΟ")->style, TFontStyle::Bold);
  // The second page repeats the date and the column heading, although just the switch-off times
  // follow.
  EXPECT_EQ(l.texts(1), (QStringList{"ΗΜΕΡΟΜΗΝΙΑ : 10/05/26", "ΑΝΑΧ   ΔΩΜΑΤΙΟ   ΚΛΜ   ΧΡΜ    ΗΜΙΔΙΑΜ   ΠΛΡ   ΣΗΜΕΙΩΣΗ",
                                     "     207   14:30", "    Δ301   09:05"}));
  const int lh = m.lineHeight();
  // The date and the heading take the space above, so the first departure is three line heights
  // below 120; each further one is two lower.
  EXPECT_EQ(l.findText(0, "   1 ")->y, 120 + 3 * lh);
  EXPECT_EQ(l.findText(0, "   2 ")->y, 120 + 5 * lh);
}

TEST_F(DayLists, MarkerAsLastLinePrintsNothingAfterTheDepartures) {
  const QList<TDepartureLine> lines = {{"101", false, false, {}, false, {}, {}},
                                       {"102", false, false, {}, false, {}, {}},
                                       {DepartureMarker, false, false, {}, false, {}, {}}};
  const TPrintLayout l = LayoutDepartures(a4(false, 12), QDate(2026, 5, 10), lines);
  ASSERT_EQ(l.pages.size(), 1);
  // The date, the column heading and the two departures. The marker has nothing behind it, so its
  // own heading is left out.
  EXPECT_EQ(l.texts(0).size(), 4);
  // Heading rule, two row rules, six column rules, 25 - 2 empty ruled rows.
  EXPECT_EQ(l.count(0, TPrintOp::Line), 1 + 2 + 6 + 23);
}

TEST_F(DayLists, MoreThanAHundredRowsAreRefused) {
  PdfPrinterScope scope;
  QList<TDepartureLine> lines(101, TDepartureLine{"101", false, false, {}, false, {}, {}});
  // A job that succeeds also leaves one message, so it is the false result that tells a refusal
  // from a printed list.
  EXPECT_FALSE(PrintDepartures(true, QDate(2026, 5, 10), lines));
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(DayLists, ArrivalsAndDeparturesPrintAsPdf) {
  PdfPrinterScope scope;
  Fill();
  // The two lists have different titles, so both files can lie in one folder during the test.
  ASSERT_TRUE(PrintArrivals(true, bookings, flags));
  const QStringList arrivals = PdfPages(scope.file(QStringLiteral("ARRIVALS")));
  ASSERT_EQ(arrivals.size(), 3);
  EXPECT_TRUE(
      HasLine(arrivals[0],
              QStringLiteral("Αλεξανδροπούλου Ταξιδιωτική Πύλ101 10/05 7 HB 2 1 410,00 10,50 420,50 BK-2026-0001")))
      << arrivals[0].toStdString();
  EXPECT_TRUE(HasLine(arrivals[1], QStringLiteral("04/05/26 ΠΡΑΚΤΟΡΑΣ ΔΩΜΑΤ ANAX")));
  EXPECT_TRUE(HasLine(arrivals[2], QStringLiteral("Το δωμάτιο 104 θα αλλάξει στο δωμάτιο 205 στις 06/05")));

  // The first line sets all three marks, so after squeezing the spaces its row reads 1 101 X X 305
  // X and then the note.
  const QList<TDepartureLine> lines = {
      {"101", true, true, "305", true, QStringLiteral("Ταξί στις 06:00"), {}},
      {DepartureMarker, false, false, {}, false, {}, {}},
      {"207", false, false, {}, false, {}, QDateTime(QDate(2026, 5, 10), QTime(14, 30))}};
  ASSERT_TRUE(PrintDepartures(true, QDate(2026, 5, 10), lines));
  const QStringList departures = PdfPages(scope.file(QStringLiteral("Departures")));
  // Two rows and the marker fit easily, so the departures and the switch-off times share one page.
  ASSERT_EQ(departures.size(), 1);
  for (const char* line :
       {"ΗΜΕΡΟΜΗΝΙΑ : 10/05/26", "1 101 X X 305 X Ταξί στις 06:00", "ΔΩΜΑΤΙΟ ΚΛΕΙΣΙΜΟ A/C", "207 14:30"})
    EXPECT_TRUE(HasLine(departures[0], QString::fromUtf8(line))) << line << "\n" << departures[0].toStdString();
}

}  // namespace
