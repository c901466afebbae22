// Split and duplicate: the part of a booking with a room move that is copied, what a split
// empties, the room or unallocated, and an insert that checks its room inside its transaction.
// The source booking is never changed.
#include "BookingFixture.h"

#include "bookings/BookingInsert.h"
#include "bookings/BookingSplit.h"
#include "bookings/OpenBookingRooms.h"
#include "bookings/frmBookingSplit.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

Money Euros(int euros) { return Money::fromInt(euros); }

// Three nights in 101, 1 to 4 July 2025, with persons, money and payments.
TBooking Priced() {
  // The two day counts add up to the stay: 2 nights at 70 plus 1 night at 80 are the three nights
  // from 1 to 4 July. A test that changes the dates or one of the counts has to keep them in step,
  // because the split test expects their sum.
  TBooking b;
  b.hotel_id = 1;
  b.booking_status = bsAllocated;
  b.booking_number = "B42";
  b.booking_date = QDate(2025, 2, 1);
  b.touroper_id = 1;
  b.room_number = "101";
  b.booked_room_type_name = "ΔΙΚΛΙΝΟ";
  b.booked_room_type_rank = 1;
  b.arrival = QDate(2025, 7, 1);
  b.departure = QDate(2025, 7, 4);
  b.food = "HB";
  b.pax = 2;
  b.inf = 1;
  b.baby = 1;
  b.lead_name = "ΙΩΑΝΝΟΥ ΚΩΣΤΑΣ";
  b.name_1 = "ΙΩΑΝΝΟΥ ΚΩΣΤΑΣ";
  b.name_2 = "ΙΩΑΝΝΟΥ ΕΛΕΝΗ";
  b.request = "ΘΕΑ";
  b.note = "ΣΗΜ";
  b.email = "k@example.com";
  b.phone = "2100000000";
  b.days_1 = 2;
  b.days_2 = 1;
  b.rate_1 = Euros(70);
  b.rate_2 = Euros(80);
  b.pax_reduct = Euros(-5);
  b.early_booking = Euros(-10);
  b.discount_1_name = "ΠΡΟΣΦΟΡΑ";
  b.discount_1_days = 1;
  b.discount_1_ammount = Euros(-7);
  b.food_days = 3;
  b.food_rate = Euros(20);
  b.food_disc_1_ammount = Euros(-3);
  b.error_correction = Euros(1);
  b.error_note = "ΔΙΟΡΘ";
  b.booking_total = Euros(259);
  b.overnight_tax = Euros(6);
  b.commission = Euros(25);
  b.commission_to_pay = Euros(2);
  b.deposit = Euros(50);
  b.deposit_type = ptCard;
  b.deposit_date = QDate(2025, 3, 1);
  b.payoff_1 = Euros(100);
  b.payoff_1_type = ptBankTransfer;
  b.payoff_1_date = QDate(2025, 6, 1);
  b.payoff_2 = Euros(20);
  b.payoff_2_type = ptCash;
  b.payoff_2_date = QDate(2025, 7, 1);
  b.voucher_type = 1;
  b.voucher_series = "A";
  b.voucher_number = 12;
  b.old_guests_id = 9;
  b.tax_payment_type = 1;
  return b;
}

// The same stay with a room move on 2 July: the night of the 1st in 101, then the nights of the
// 2nd and 3rd in 102. So the first part is 1 to 2 July and the second 2 to 4 July. The flag says
// whether the guests have already moved.
TBooking Moved(bool done) {
  TBooking b = Priced();
  b.break_date = QDate(2025, 7, 2);
  b.break_room_number = "102";
  b.break_done = done;
  b.break_status = bsCheckedIn;
  return b;
}

}  // namespace

TEST(SplitParts, EachPartOfAMovedBookingAndNoMoveInTheCopy) {
  struct Case {
    const char* what;
    TBooking booking;
    // Picks the part after the move. The last row passes false and still expects 2 to 4 July: once
    // the move is done, the part already spent in the first room is no longer on offer.
    bool secondPart;
    QDate from, to;        // the copy's stay (the source is narrowed alike)
    bool sourceKeepsMove;  // the narrowed source keeps its move (a move done)
  } cases[] = {
      {"no move", Priced(), false, QDate(2025, 7, 1), QDate(2025, 7, 4), false},
      {"before the move", Moved(false), false, QDate(2025, 7, 1), QDate(2025, 7, 2), false},
      {"after the move", Moved(false), true, QDate(2025, 7, 2), QDate(2025, 7, 4), false},
      {"move done, either part", Moved(true), false, QDate(2025, 7, 2), QDate(2025, 7, 4), true},
  };
  // Each check prints the label of its row, so a failure in the shared loop names the case it came
  // from.
  for (const Case& c : cases) {
    const TSplitParts p = SplitParts(c.booking, c.secondPart);
    EXPECT_EQ(p.copy.arrival, c.from) << c.what;
    EXPECT_EQ(p.copy.departure, c.to) << c.what;
    EXPECT_EQ(p.source.arrival, c.from) << c.what;
    EXPECT_EQ(p.source.departure, c.to) << c.what;
    // Day zero stands for "no move", so the source's date is the sign of whether it still has one.
    // A pending move is dropped from the narrowed source, a done one stays.
    EXPECT_EQ(!IsDayZero(p.source.break_date), c.sourceKeepsMove) << c.what;
    EXPECT_TRUE(IsDayZero(p.copy.break_date)) << c.what;
    EXPECT_TRUE(p.copy.break_room_number.isEmpty()) << c.what;
    // A copy without a move carries nothing of one: the guests window must not carry it out.
    EXPECT_FALSE(p.copy.break_done) << c.what;
    EXPECT_EQ(p.copy.break_status, 0) << c.what;
  }
}

// The expected row starts as the full source and only the emptied fields are changed, then whole
// bookings are compared. A field not listed here must therefore come through the split unchanged,
// such as the names, the notes, the dates of the stay and the booking number.
TEST(SplitCopy, ASplitEmptiesPersonsAndMoneyAndKeepsTheRest) {
  const TSplitParts parts = SplitParts(Priced(), false);
  const TBooking s = SplitCopy(parts, smSplit, "103");
  TBooking expected = Priced();
  expected.room_number = "103";
  expected.pax = expected.inf = expected.baby = 0;
  // The nights are gathered into the first period: 2 + 1 becomes 3 + 0. The copy still covers its
  // whole stay, at a rate of zero.
  expected.days_1 = 3;
  expected.days_2 = 0;
  expected.rate_1 = expected.rate_2 = expected.pax_reduct = expected.early_booking = Money();
  expected.discount_1_name.clear();
  expected.discount_1_days = 0;
  expected.discount_1_ammount = Money();
  expected.food_days = 0;
  expected.food_rate = expected.food_disc_1_ammount = expected.error_correction = Money();
  expected.error_note.clear();
  expected.booking_total = expected.overnight_tax = expected.commission = expected.commission_to_pay = Money();
  expected.deposit = expected.payoff_1 = expected.payoff_2 = Money();
  expected.deposit_type = expected.payoff_1_type = expected.payoff_2_type = 0;
  expected.deposit_date = expected.payoff_1_date = expected.payoff_2_date = DayZero();
  // Only the voucher's type is reset. Its series "A" and number 12 are expected in the copy as
  // they were.
  expected.voucher_type = 0;
  // Runs after the last amount is set, because the totals are worked out from those amounts.
  // Called earlier, it would leave figures of the source's prices in the expected row.
  ComputeBookingTotals(expected);
  EXPECT_EQ(s, expected);
  EXPECT_EQ(s.RoomsCharge, Money());
  EXPECT_EQ(s.BalanceDue, Money());

  // A duplicate keeps every amount, payments included.
  TBooking dup = Priced();
  dup.room_number = "103";
  ComputeBookingTotals(dup);
  EXPECT_EQ(SplitCopy(parts, smDuplicate, "103"), dup);
}

// The room text alone decides the status of the copy. With a room it becomes allocated even though
// the source was unconfirmed; with an empty text it becomes unallocated and also loses the name
// and rank of the booked room type.
TEST(SplitCopy, RoomOrUnallocated) {
  TBooking unconfirmed = Priced();
  unconfirmed.booking_status = bsUnconfirmed;
  const TSplitParts parts = SplitParts(unconfirmed, false);
  const TBooking placed = SplitCopy(parts, smDuplicate, "202");
  EXPECT_EQ(placed.booking_status, bsAllocated);
  EXPECT_EQ(placed.room_number, "202");
  EXPECT_EQ(placed.booked_room_type_name, "ΔΙΚΛΙΝΟ");
  const TBooking unplaced = SplitCopy(parts, smDuplicate, "");
  EXPECT_EQ(unplaced.booking_status, bsUnallocated);
  EXPECT_TRUE(unplaced.room_number.isEmpty());
  EXPECT_TRUE(unplaced.booked_room_type_name.isEmpty());
  EXPECT_EQ(unplaced.booked_room_type_rank, 0);
}

class BookingSplit : public BookingFixture {};

TEST_F(BookingSplit, SplitTheFirstPartOfAMovedBookingThroughTheDialog) {
  TBooking b = Moved(false);
  // The new id is put back on the booking, so that what the opener receives is the stored row and
  // not an unsaved one.
  b.booking_id = InsertBookings(*db, {b}).first();
  // 103 is taken from the move on only: free for the first part.
  addBooking("103", QDate(2025, 7, 2), QDate(2025, 7, 9));
  // Read back from the database before the dialog runs, so the later check compares stored row
  // with stored row. The bookings come back in the order they were added: the source first, the
  // one in 103 second.
  const TBooking source = bookingRows().first();
  // The handler plays the user and has to be in place before the opener is called, since the
  // opener only returns once the dialog has ended. What the handler returns is the dialog's
  // result.
  SetModalHandler([&](QDialog& dialog) {
    auto& d = dynamic_cast<TfrmBookingSplit&>(dialog);
    d.show();
    EXPECT_EQ(d.lbRoomNumber->text(), "101");
    EXPECT_EQ(d.edBookingNumber->text(), "B42");
    EXPECT_EQ(d.edGuestName->text(), "ΙΩΑΝΝΟΥ ΚΩΣΤΑΣ");
    EXPECT_EQ(d.dblcbRoomType->keyValue(), 1);
    // 101 holds the booking's first part; 102 is its own only from the move on and 103 is free
    // until the 2nd: the search looks at the first part's night only.
    EXPECT_EQ(d.cbxRoomNumber->count(), 2);
    EXPECT_EQ(d.cbxRoomNumber->currentText(), "102");
    EXPECT_EQ(d.cbxRoomNumber->itemText(1), "103");
    // Takes the second room on purpose. The list opens on 102, so a copy that ends up in 103
    // proves that the choice was used.
    d.cbxRoomNumber->setCurrentIndex(1);
    EXPECT_FALSE(d.cbUnallocated->isChecked());
    SaveGrab(d, "booking_split");
    d.btnOK->click();
    return d.result();
  });
  EXPECT_TRUE(OpenBookingSplit(nullptr, *db, b, false, smSplit));
  // The handler holds references to locals of this test, so it is taken away before they go out of
  // scope.
  SetModalHandler({});
  const QList<TBooking> rows = bookingRows();
  // The source, the booking that holds 103 and the copy. This one stops the test on failure,
  // because the lines below index up to the third row.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], source);  // the source is never changed
  const TBooking& copy = rows[2];
  EXPECT_EQ(copy.booking_number, "B42");
  EXPECT_EQ(copy.room_number, "103");
  EXPECT_EQ(copy.booking_status, bsAllocated);
  EXPECT_EQ(copy.arrival, QDate(2025, 7, 1));
  EXPECT_EQ(copy.departure, QDate(2025, 7, 2));
  // From 1 to 2 July is one night, so the count follows the narrowed stay and not the source's
  // three nights.
  EXPECT_EQ(copy.days_1, 1);
  EXPECT_EQ(copy.pax, 0);
  EXPECT_EQ(copy.booking_total, Money());
  EXPECT_TRUE(IsDayZero(copy.break_date));
  EXPECT_FALSE(copy.break_done);
  EXPECT_EQ(copy.break_status, 0);
}

TEST_F(BookingSplit, NoFreeRoomOffersTheCopyUnallocated) {
  TBooking b = Priced();
  b.booking_id = InsertBookings(*db, {b}).first();
  // Together these two bookings fill both rooms of type 2 for the whole of the copy's stay, 1 to 4
  // July.
  addBooking("201", QDate(2025, 6, 1), QDate(2025, 8, 1));
  addBooking("202", QDate(2025, 6, 1), QDate(2025, 8, 1));
  SetModalHandler([&](QDialog& dialog) {
    auto& d = dynamic_cast<TfrmBookingSplit&>(dialog);
    d.show();
    d.dblcbRoomType->setKeyValue(2);
    // Called by hand after the key is set, in place of the user's pick, so that the rooms are
    // searched again for the new type.
    d.dblcbRoomTypeSelect();
    EXPECT_TRUE(d.cbUnallocated->isChecked());
    EXPECT_FALSE(d.cbxRoomNumber->isEnabled());
    EXPECT_FALSE(d.lbRoom2->isEnabled());
    d.btnOK->click();
    return d.result();
  });
  EXPECT_TRUE(OpenBookingSplit(nullptr, *db, b, false, smDuplicate));
  SetModalHandler({});
  const TBooking copy = bookingRows().last();
  EXPECT_EQ(copy.booking_status, bsUnallocated);
  EXPECT_TRUE(copy.room_number.isEmpty());
  // Being unallocated costs a duplicate none of its payments: the deposit and the second payoff
  // arrive as in the source.
  EXPECT_EQ(copy.deposit, Euros(50));
  EXPECT_EQ(copy.payoff_2, Euros(20));
}

TEST_F(BookingSplit, RefusedStatusesShowTheirMessageAndNoDialog) {
  struct Case {
    int status;
    QString message;
  } cases[] = {
      {bsCheckedOut, "Έχει γίνει ίδη η άφιξη!"},
      {bsNoShow, "Έχει γίνει ίδη η άφιξη!"},
      {bsCancelled, "Είναι ακυρωμένη κράτηση!"},
  };
  bool shown = false;
  SetModalHandler([&](QDialog&) {
    shown = true;
    return int(QDialog::Rejected);
  });
  for (const Case& c : cases) {
    // Emptied for each status, so that the comparison below demands exactly one message from this
    // call.
    clearMessages();
    TBooking b = Priced();
    b.booking_status = c.status;
    EXPECT_FALSE(OpenBookingSplit(nullptr, *db, b, false, smDuplicate));
    EXPECT_EQ(messages(), QStringList{c.message});
  }
  SetModalHandler({});
  EXPECT_FALSE(shown);
  // The bookings of the loop are never stored, so a single row here could only come from a refused
  // call.
  EXPECT_EQ(bookingCount(), 0);
}

TEST_F(BookingSplit, TheInsertChecksItsRoomInsideItsTransaction) {
  // Built while 102 is still free, for 1 to 4 July. The booking added next starts on the 3rd, so
  // the two share only the night of the 3rd, and that is enough for a refusal.
  const TBooking copy = SplitCopy(SplitParts(Priced(), false), smDuplicate, "102");
  // Taken at another workstation after the list was filled.
  addBooking("102", QDate(2025, 7, 3), QDate(2025, 7, 5));
  EXPECT_EQ(InsertSplit(*db, copy, 1).outcome, TSplitOutcome::RoomTaken);
  // The one row is the other workstation's booking; the refused copy left nothing behind.
  EXPECT_EQ(bookingCount(), 1);
  // A room of another type, or one with no rooms row, is not free for the type.
  EXPECT_EQ(InsertSplit(*db, SplitCopy(SplitParts(Priced(), false), smDuplicate, "201"), 1).outcome,
            TSplitOutcome::RoomTaken);
  EXPECT_EQ(InsertSplit(*db, SplitCopy(SplitParts(Priced(), false), smDuplicate, "999"), 1).outcome,
            TSplitOutcome::RoomTaken);
  EXPECT_EQ(bookingCount(), 1);
  const TSplitResult ok = InsertSplit(*db, SplitCopy(SplitParts(Priced(), false), smDuplicate, "103"), 1);
  EXPECT_EQ(ok.outcome, TSplitOutcome::Inserted);
  // The returned id must be that of the row just written, so a caller can find the copy by it.
  EXPECT_EQ(bookingRows().last().booking_id, ok.bookingId);
  EXPECT_EQ(bookingRows().last().room_number, "103");
}

TEST_F(BookingSplit, AFailedInsertLeavesEverythingAsItWas) {
  TBooking b = Priced();
  b.booking_id = InsertBookings(*db, {b}).first();
  const QList<TBooking> before = bookingRows();
  // Created only after the source is stored, because from here on every insert into bookings fails
  // with this text.
  exec(
      "CREATE TRIGGER refuse_copy BEFORE INSERT ON bookings FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
  // Through the dialog: the error is shown, nothing is inserted and the opener says so.
  SetModalHandler([&](QDialog& dialog) {
    auto& d = dynamic_cast<TfrmBookingSplit&>(dialog);
    d.show();
    d.btnOK->click();
    // Read before the reject below, which would overwrite it. If OK had wrongly closed the dialog
    // as accepted, that result is passed on and the opener's check fails.
    const int result = d.result();
    d.reject();
    return result == QDialog::Accepted ? result : int(QDialog::Rejected);
  });
  EXPECT_FALSE(OpenBookingSplit(nullptr, *db, b, false, smSplit));
  SetModalHandler({});
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().last().contains("disk full")) << messages().last().toStdString();
  // Compares the complete list, so it catches an added row as well as a change to the source.
  EXPECT_EQ(bookingRows(), before);
}
