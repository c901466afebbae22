// The booking sheet: the booking page line by line, the money blocks under their conditions,
// the guests page from the room or the archive, and the printout read back from its PDF.
#include "bookings/BookingFixture.h"
#include "bookings/BookingSheet.h"
#include "bookings/frmBookingView.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/PdfPrinter.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The sheet lines are compared as whole strings, so the rule under each money heading must be
// exactly 26 dashes here as well.
const QString Dashes(26, u'-');

Money Amount(int v) { return Money::fromInt(v); }

// The derived charges and booking_total, as the pricing stores a booking: its parts add up to it.
void Priced(TBooking& b) {
  // Has to run first: it fills RoomsCharge and FoodCharge from the days, rates and discounts, and
  // the sum on the next line reads both. Call Priced again after changing any of those fields, or
  // the charges and booking_total keep their earlier values.
  ComputeBookingTotals(b);
  b.booking_total = b.RoomsCharge + b.FoodCharge;
}

// A checked-in stay with board, a room move, payments and every optional line.
TBooking FullBooking() {
  TBooking b;
  b.booking_id = 7;
  b.booking_status = 2;
  b.booking_number = "B0507";
  b.booking_date = QDate(2025, 1, 10);
  b.room_number = "101";
  b.booking_locked = true;
  b.food = "HB";
  b.arrival = QDate(2025, 7, 5);
  b.departure = QDate(2025, 7, 10);
  // The move falls inside the stay of 5 to 10 July, and it is what brings the moving date and the
  // new room onto the page between arrival and departure.
  b.break_date = QDate(2025, 7, 8);
  b.break_room_number = "102";
  // The two rate periods cover the five nights together: 3 x 50 + 2 x 60 = 270.00 for the rooms.
  b.days_1 = 3;
  b.rate_1 = Amount(50);
  b.days_2 = 2;
  b.rate_2 = Amount(60);
  // Board on four of the five nights: the sheet must charge the board days, not the stay.
  b.food_days = 4;
  b.food_rate = Amount(15);
  b.pax = 2;
  b.inf = 1;
  b.lead_name = "ΠΑΠΑΔΟΠΟΥΛΟΣ";
  b.voucher_type = 1;
  b.name_1 = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
  b.name_2 = "ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ";
  b.email = "gp@example.gr";
  b.phone = "2101234567";
  b.request = "ΗΣΥΧΟ";
  b.RequestFlags[rqSeaView] = true;
  b.ac = true;
  // A plain amount, not a percentage: the net line is 330.00 - 33.00 = 297.00.
  b.commission = Amount(33);
  b.deposit = Amount(100);
  // The payment types are printed as words: 2 gives "Έμβασμα" on the deposit line, 0 gives
  // "Μετρητά" on the payoff line.
  b.deposit_type = 2;
  b.deposit_date = QDate(2025, 6, 1);
  b.payoff_1 = Amount(50);
  b.payoff_1_type = 0;
  b.payoff_1_date = QDate(2025, 7, 5);
  // Kept last, once the days, rates and board are set: 270 + 4 x 15 = 330 becomes booking_total.
  Priced(b);
  return b;
}

}  // namespace

TEST(BookingSheet, WritesTheWholeBookingPage) {
  // The complete page in order, the single-space separator lines included. The balance takes off
  // what was paid and not the commission: 330.00 - 100.00 - 50.00 = 180.00.
  const QStringList expected = {
      "Πράκτορας        : ALPHA",
      "Αριθμός Κράτησης : B0507",
      "Ημερα κράτησης   : Παρ 10/01/25",
      "Τύπος Δωμ Κράτησ : ΣΤΟΥΝΤΙΟ",
      "Τύπος Δωματίου   : ΔΙΚΛΙΝΟ",
      "Δωμάτιο          : 101",
      "Κλειδωμένο       : Ναί",
      "Διατροφή         : HB",
      "Άφιξη            : Σαβ 05/07/25",
      " ",
      "Ημερ. μετακόμισης: Τρι 08/07/25",
      "Νέο δωμάτιο      : 102",
      " ",
      "Αναχώρηση        : Πεμ 10/07/25",
      "Ημέρες           : 5",
      "Άτομα            : 2",
      "Παιδιά           : 1",
      "Όνομα τιμολογίου : ΠΑΠΑΔΟΠΟΥΛΟΣ",
      "Παραστατικό      : Τιμολόγιο",
      " ",
      "Όνομα-1          : ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ",
      "Όνομα-2          : ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ",
      "e-mail           : gp@example.gr",
      "Τηλέφωνο         : 2101234567",
      "Αιτήματα         : ΗΣΥΧΟ ΘΕΑ ΘΑΛΑΣΣΑ",
      "A/C              : Ναι",
      " ",
      "Κόστος κράτησης",
      Dashes,
      "Διαμονή          :  270.00",
      "Διατροφή         :   60.00",
      "Σύνολο           :  330.00",
      "Σύνολο           :  330.00",
      " ",
      "Προμήθεια        :   33.00",
      "Καθαρό           :  297.00",
      " ",
      "Προκαταβολή      :  100.00  01/06/25 - Έμβασμα",
      "Εξόφληση #1      :   50.00  05/07/25 - Μετρητά",
      "Υπόλοιπο         :  180.00",
      " ",
  };
  // The names go in as operator, booked room type, actual room type. The last two differ here,
  // which is why the page carries a line for the booked type.
  const QStringList lines = BookingSheetLines(FullBooking(), "ALPHA", "ΣΤΟΥΝΤΙΟ", "ΔΙΚΛΙΝΟ");
  // Runs to the longer of the two lists. value(i) gives an empty string past the end, so a missing
  // line is reported with its number instead of being read out of range.
  for (int i = 0; i < std::max(lines.size(), expected.size()); ++i)
    EXPECT_EQ(lines.value(i), expected.value(i)) << "line " << i;
}

TEST(BookingSheet, CancelledBookingStartsWithTheCancellationAndShowsNoRoom) {
  TBooking b = FullBooking();
  // Status 4 is what puts the cancellation heading and date in front of the operator line.
  b.booking_status = 4;
  b.cancel_date = QDate(2025, 3, 2);
  const QStringList lines = BookingSheetLines(b, "ALPHA", "ΔΙΚΛΙΝΟ", "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(lines.mid(0, 4), QStringList({"***  ΑΚΥΡΩΜΕΝΗ ΚΡΑΤΗΣΗ  ***", "Ημερομ. ακύρωσης : 02/03/25", " ",
                                          "Πράκτορας        : ALPHA"}));
  // FullBooking still holds room 101, so the empty value shows that the sheet leaves the number
  // out by status and not because the field is blank.
  EXPECT_TRUE(lines.contains("Δωμάτιο          : "));
  EXPECT_FALSE(lines.contains("Τύπος Δωμ Κράτησ : ΔΙΚΛΙΝΟ"));  // same type: no booked-type line
}

// Discounts split the costs into three blocks, initial, discounts and final, where a booking
// without them has the single "Κόστος κράτησης" block. Rooms: 4 x 50 = 200, less 20 gives 180.
// Board: 4 x 10 = 40, less 4 gives 36. Together 240 - 24 = 216.
TEST(BookingSheet, MoneyBlocksFollowDiscountsAndRates) {
  TBooking b;
  b.arrival = QDate(2025, 7, 5);
  b.departure = QDate(2025, 7, 9);
  b.days_1 = 4;
  b.rate_1 = Amount(50);
  b.early_booking = Amount(-20);
  b.food = "BB";
  b.food_days = 4;
  b.food_rate = Amount(10);
  b.food_early_booking = Amount(-4);
  Priced(b);
  QStringList lines = BookingSheetLines(b, "", "", "");
  const QStringList money = {"Αρχικό κόστος",
                             Dashes,
                             "Διαμονή          :  200.00",
                             "Διατροφή         :   40.00",
                             "Σύνολο           :  240.00",
                             " ",
                             "Εκπτώσεις",
                             Dashes,
                             "Διαμονή          :  -20.00",
                             "Διατροφή         :   -4.00",
                             "Σύνολο           :  -24.00",
                             " ",
                             "Τελικό κόστος",
                             Dashes,
                             "Διαμονή          :  180.00",
                             "Διατροφή         :   36.00",
                             "Σύνολο           :  216.00",
                             " "};
  // Takes everything from the heading to the end of the page, so it also proves that no
  // commission, payment or balance line follows when the booking has none.
  EXPECT_EQ(lines.mid(lines.indexOf("Αρχικό κόστος")), money);

  // No first rate: no initial cost block; an error correction alone still shows the final cost.
  b.rate_1 = Money();
  // The same booking is reused, so each discount and the board must be cleared by hand; one left
  // over would bring its own lines back.
  b.early_booking = Money();
  b.food_early_booking = Money();
  b.food.clear();
  b.food_rate = Money();
  b.error_correction = Amount(5);
  // Prices the changed booking afresh. With rate and board gone, the correction of 5 is the whole
  // rooms charge, and no board or total line is printed.
  Priced(b);
  lines = BookingSheetLines(b, "", "", "");
  EXPECT_FALSE(lines.contains("Κόστος κράτησης"));
  EXPECT_FALSE(lines.contains("Αρχικό κόστος"));
  EXPECT_EQ(lines.mid(lines.indexOf("Τελικό κόστος")),
            QStringList({"Τελικό κόστος", Dashes, "Διαμονή          :    5.00", " "}));
}

TEST(BookingSheet, ABookingStoredBeforeItsPartsWereSettledShowsItsBookingTotal) {
  // Seven nights of 116.25 and an offer stored as a plain sum (-39.375) while booking_total took
  // the totals rounded night by night: the sheet shows what the booking is charged and paid,
  // its offer line the cents its parts missed, and nothing left to pay.
  TBooking b;
  b.arrival = QDate(2027, 7, 1);
  b.departure = QDate(2027, 7, 8);
  b.days_1 = 7;
  // fromUnits counts ten-thousandths: 1162500 is 116.25, and seven nights make 813.75.
  b.rate_1 = Money::fromUnits(1162500);
  b.discount_1_name = "OFFER";
  b.discount_1_ammount = Money::fromUnits(-393750);
  // Set directly, not through Priced, which would replace 774.41 with the sum of the parts and
  // remove the difference under test.
  b.booking_total = Money::fromUnits(7744100);
  b.payoff_1 = b.booking_total;
  b.payoff_1_date = QDate(2027, 7, 8);
  ComputeBookingTotals(b);
  // Confirms the starting point: 813.75 - 39.375 = 774.375, which is 0.035 below booking_total.
  // The sheet puts that difference in the offer line, 774.41 - 813.75 = -39.34, so that the blocks
  // still add up.
  ASSERT_EQ(b.RoomsCharge, Money::fromUnits(7743750));
  const QStringList lines = BookingSheetLines(b, "", "", "");
  EXPECT_EQ(lines.mid(lines.indexOf("Εκπτώσεις"), 3), QStringList({"Εκπτώσεις", Dashes, "Διαμονή          :  -39.34"}));
  EXPECT_EQ(lines.mid(lines.indexOf("Τελικό κόστος"), 3),
            QStringList({"Τελικό κόστος", Dashes, "Διαμονή          :  774.41"}));
  EXPECT_TRUE(lines.contains("Υπόλοιπο         :    0.00")) << lines.join('\n').toStdString();
}

TEST(BookingSheet, RequestTextJoinsTheFlagWordsInTheirOrder) {
  struct Case {
    QString request;
    std::vector<int> flags;
    QString expected;
  };
  // The second case names the single beds first, yet the ground floor is printed first, and an
  // empty request leaves no leading space. The last case shows the limit of 160 characters: 158
  // letters, a space and only the first letter of the flag's word.
  const Case cases[] = {
      {"ΗΣΥΧΟ", {rqSeaView}, "ΗΣΥΧΟ ΘΕΑ ΘΑΛΑΣΣΑ"},
      {"", {rqSingleBeds, rqGroundFloor}, "ΙΣΟΓΕΙΟ ΜΟΝΑ ΚΡΕΒΒΑΤΙΑ"},
      {"ΗΣΥΧΟ", {}, "ΗΣΥΧΟ"},
      {QString(158, u'Α'), {rqUpperFloor}, QString(158, u'Α') + " Ο"},
  };
  for (const Case& c : cases) {
    TBooking b;
    b.request = c.request;
    for (int f : c.flags) b.RequestFlags[size_t(f)] = true;
    EXPECT_EQ(SheetRequestText(b), c.expected) << c.request.left(10).toStdString();
  }
}

TEST(BookingSheet, GuestLinesShowBirthdayLabelAloneForDayZero) {
  TSheetGuests g;
  g[0] = {"ΑΝΝΑ", DayZero(), "AB123", "GR"};
  // Slot 1 stays empty on purpose: an unnamed guest gives no lines, and a single separator stands
  // between the two printed guests.
  g[2] = {"ΝΙΚΟΣ", QDate(1980, 4, 3), "", "CY"};
  EXPECT_EQ(GuestsSheetLines(g),
            QStringList({"Όνομα            : ΑΝΝΑ", "Γέννηση          : ", "Διαβατήριο       : AB123",
                         "Εθνικότητα       : GR", " ", "Όνομα            : ΝΙΚΟΣ", "Γέννηση          : 03/04/80",
                         "Διαβατήριο       : ", "Εθνικότητα       : CY"}));
}

class BookingSheetDb : public BookingFixture {
protected:
  // Stores a stay of three nights at 40 with operator 1 and returns its id. An oldGuestId of 0
  // means the booking has no archived guests.
  int insertBooking(int status, const QString& room, int oldGuestId = 0) {
    DbQuery q(*db,
              "INSERT INTO bookings (booking_status, booking_number, room_number, touroper_id, "
              "booked_room_type_name, arrival, departure, days_1, rate_1, old_guests_id) VALUES "
              "(:s, 'B9', :r, 1, 'ΣΤΟΥΝΤΙΟ', '2025-07-05', '2025-07-08', 3, 40, :o)");
    q.setInt("s", status);
    q.setText("r", room);
    q.setInt("o", oldGuestId);
    q.execute();
    // The highest id is the row just inserted, as long as ids ascend and nothing else inserts in
    // between.
    DbQuery id(*db, "SELECT MAX(booking_id) AS id FROM bookings");
    id.open();
    return int(id.asInt("id"));
  }
};

TEST_F(BookingSheetDb, ReadsTheBookingWithItsOperatorAndRoomType) {
  const TSheetBooking s = ReadSheetBooking(*db, insertBooking(0, "101"));
  ASSERT_TRUE(s.found);
  EXPECT_EQ(s.tourOperName, "ALPHA");
  EXPECT_EQ(s.roomTypeName, "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(s.booking.booked_room_type_name, "ΣΤΟΥΝΤΙΟ");
  // The insert stores no charge, so the 3 x 40 = 120 is worked out while the booking is read.
  EXPECT_EQ(s.booking.RoomsCharge, Amount(120));
  EXPECT_FALSE(ReadSheetBooking(*db, 999).found);
}

TEST_F(BookingSheetDb, GuestsComeFromTheRoomOrTheArchiveByStatus) {
  const int inHouse = insertBooking(2, "101");
  // In-house guests are read from the room's own row, which names the booking occupying it. The
  // birthday 1899-12-30 is the stored form of day zero.
  exec(QString("UPDATE rooms SET booking_id = %1, name_1 = 'ΑΝΝΑ', birthday_1 = '1899-12-30', "
               "name_2 = 'ΝΙΚΟΣ', birthday_2 = '1980-04-03' WHERE room_number = '101'")
           .arg(inHouse));
  exec("INSERT INTO old_guests (old_guest_id, room_number, name_1, passport_1) VALUES (5, '102', 'ΕΛΕΝΗ', 'X9')");
  // The 5 links the departed booking to the archive row inserted above.
  const int departed = insertBooking(3, "102", 5);
  // Uses room 101 while ΑΝΝΑ is staying there, so the empty name expected below proves that an
  // arriving booking does not pick up the present occupants.
  const int arriving = insertBooking(0, "101");

  TSheetGuests g = ReadSheetGuests(*db, ReadSheetBooking(*db, inHouse).booking);
  EXPECT_EQ(g[0].name, "ΑΝΝΑ");
  EXPECT_TRUE(IsDayZero(g[0].birthday));
  EXPECT_EQ(g[1].birthday, QDate(1980, 4, 3));
  g = ReadSheetGuests(*db, ReadSheetBooking(*db, departed).booking);
  EXPECT_EQ(g[0].name, "ΕΛΕΝΗ");
  EXPECT_EQ(g[0].passport, "X9");
  EXPECT_EQ(ReadSheetGuests(*db, ReadSheetBooking(*db, arriving).booking)[0].name, "");
}

TEST_F(BookingSheetDb, WindowShowsBothPagesAndPrintsTheBookingPageAsPdf) {
  const int id = insertBooking(2, "101");
  exec(QString("UPDATE rooms SET booking_id = %1, name_1 = 'ΑΝΝΑ ΚΩΣΤΑ' WHERE room_number = '101'").arg(id));
  const TSheetBooking s = ReadSheetBooking(*db, id);
  TfrmBookingView w(*db);
  w.SetData(s.booking, s.tourOperName, s.booking.booked_room_type_name, s.roomTypeName);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Προβολή Κράτησης");
  EXPECT_EQ(w.PageControl1->currentWidget(), w.tabBooking);
  EXPECT_FALSE(w.btPassports->isHidden());
  EXPECT_TRUE(w.memBookingData->toPlainText().contains("Δωμάτιο          : 101"));
  EXPECT_TRUE(w.memGuestsData->toPlainText().startsWith("Όνομα            : ΑΝΝΑ ΚΩΣΤΑ"));
  SaveGrab(w, "booking_view");

  ScopedPdfPrinter printer;
  w.cbPDF->setChecked(true);
  w.imgPrinter->click();
  ASSERT_EQ(printer.files().size(), 1);
  const QString text = PdfText(printer.folder() + "/" + printer.files().first());
  EXPECT_TRUE(text.contains("Αριθμός Κράτησης : B9")) << text.toStdString();
  // Matches any run of blanks, since text read back from a PDF need not keep the sheet's column
  // spacing.
  EXPECT_TRUE(text.contains(QRegularExpression("Διαμονή\\s+:\\s+120\\.00"))) << text.toStdString();
  EXPECT_FALSE(text.contains("ΑΝΝΑ ΚΩΣΤΑ"));  // the guests page is not printed
  // The two passport buttons open their viewers; a booking not in house opens none.
  QStringList viewers;
  // Stands in for running the dialogs: it records each viewer's name and returns at once, so no
  // click waits for a user.
  SetModalHandler([&](QDialog& d) {
    viewers << d.objectName();
    return int(QDialog::Rejected);
  });
  w.btPassports->click();
  w.btPassports1->click();
  EXPECT_EQ(viewers, (QStringList{"frmOldGuestsPassports", "frmOldGuestsPassportsAll"}));
  w.close();

  // Not in house: no single-passport button, an empty guests page.
  TfrmBookingView v(*db);
  v.SetData(ReadSheetBooking(*db, insertBooking(0, "102")).booking, "", "", "");
  v.show();
  EXPECT_TRUE(v.btPassports->isHidden());
  EXPECT_FALSE(v.btPassports1->isHidden());
  EXPECT_TRUE(v.memGuestsData->toPlainText().isEmpty());
  v.btPassports1->click();
  // Still the two viewers from the first window: the button is visible here, but its click opened
  // nothing.
  EXPECT_EQ(viewers.size(), 2);
  // The handler holds a reference to the local viewers list, so it must be removed before the test
  // returns.
  SetModalHandler({});
}
