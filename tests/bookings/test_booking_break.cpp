// The room move at a date: the checks refuse before any dialog opens (their messages in order),
// the dates offered run from the right first day up to the day before the departure, and the
// write rereads the booking and binds the date behind the chosen entry.
#include "BookingFixture.h"

#include "bookings/BookingBreak.h"
#include "bookings/BookingInsert.h"
#include "bookings/OpenBookingRooms.h"
#include "bookings/frmBookingBreak.h"
#include "platform/ui/WidgetModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Four nights in 101, from 10 to 14 June 2025.
TBooking FourNights(int status = bsAllocated) {
  // The booking has no id yet: it exists only in memory until a test inserts it.
  TBooking b;
  b.booking_status = status;
  b.booking_number = "B7";
  b.lead_name = "ΝΙΚΟΛΑΟΥ ΜΑΡΙΑ";
  b.room_number = "101";
  b.arrival = QDate(2025, 6, 10);
  b.departure = QDate(2025, 6, 14);
  return b;
}

// Both ends are included: Days(11, 13) gives 11, 12 and 13 June. A from after to gives an empty
// list.
QList<QDate> Days(int from, int to) {
  QList<QDate> d;
  for (int day = from; day <= to; ++day) d << QDate(2025, 6, day);
  return d;
}

}  // namespace

// CheckBreak works on a booking in memory, so no database is needed. The two stays of one night
// fix where the checks stop: a checked-out one still gets the arrival message, but an unallocated,
// broken and locked one gets none. The status of arrival is therefore judged before the length of
// the stay, and everything else after it.
TEST(BreakChecks, MessagesInOrderAndAOneNightStayEndsTheChecks) {
  const QString arrived = "Έχει γίνει ίδη η άφιξη!", unallocated = "Η κράτηση είναι Unallocated!",
                broken = "Η κράτηση είναι ίδη σπασμένη!", locked = "Η κράτηση είναι κλειδωμένη!";
  auto with = [](int status, int nights, bool isBroken, bool isLocked) {
    TBooking b = FourNights(status);
    // Replaces the departure of the four nights: 1 night gives 11 June, 4 give 14 June again.
    b.departure = b.arrival.addDays(nights);
    if (isBroken) {  // a room move has its day and its room
      b.break_date = b.arrival.addDays(1);
      b.break_room_number = "102";
    }
    b.booking_locked = isLocked;
    return b;
  };
  struct Case {
    const char* what;
    TBooking booking;
    QStringList messages;
    bool oneNight;
  } cases[] = {
      {"allocated", with(bsAllocated, 4, false, false), {}, false},
      {"checked in", with(bsCheckedIn, 4, false, false), {}, false},
      {"checked out", with(bsCheckedOut, 4, false, false), {arrived}, false},
      {"no show, broken and locked", with(bsNoShow, 4, true, true), {arrived, broken, locked}, false},
      {"unallocated and locked", with(bsUnallocated, 4, false, true), {unallocated, locked}, false},
      {"one night: nothing further", with(bsUnallocated, 1, true, true), {}, true},
      {"checked out, one night", with(bsCheckedOut, 1, false, true), {arrived}, true},
  };
  for (const Case& c : cases) {
    const TBreakCheck check = CheckBreak(c.booking);
    EXPECT_EQ(check.messages, c.messages) << c.what;
    EXPECT_EQ(check.oneNight, c.oneNight) << c.what;
  }
}

// The last date is 13 June, the day before the departure. The first is 11 June, the day after the
// arrival, and for a guest in house the later of that day and today: on 12 June the list is 12 and
// 13, and on 14 June the first day would lie past the last, so it is empty.
TEST(BreakDates, FromTheRightFirstDayToTheDayBeforeDeparture) {
  struct Case {
    const char* what;
    int status;
    QDate today;
    QList<QDate> dates;
  } cases[] = {
      {"not yet arrived: the days after the arrival", bsAllocated, QDate(2025, 1, 1), Days(11, 13)},
      {"unconfirmed, today ignored", bsUnconfirmed, QDate(2025, 6, 12), Days(11, 13)},
      {"in house on the arrival day: from tomorrow", bsCheckedIn, QDate(2025, 6, 10), Days(11, 13)},
      {"in house since earlier: from today", bsCheckedIn, QDate(2025, 6, 12), Days(12, 13)},
      {"in house, leaving today", bsCheckedIn, QDate(2025, 6, 14), {}},
      {"in house, should have left", bsCheckedIn, QDate(2025, 6, 20), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakDates(FourNights(c.status), c.today), c.dates) << c.what;
}

class BookingBreak : public BookingFixture {
protected:
  TBooking stored(int status = bsAllocated) {
    TBooking b = FourNights(status);
    // The id the insert gave is kept in the booking, because WriteBreak finds the row by it.
    b.booking_id = InsertBookings(*db, {b}).first();
    return b;
  }
  // An id that is not in the table gives an empty booking, so a lost row fails the comparison in
  // the test.
  TBooking row(int id) {
    for (const TBooking& b : bookingRows())
      if (b.booking_id == id) return b;
    return {};
  }
};

TEST_F(BookingBreak, TheDialogWritesTheDateBehindTheEntryAndThePresentRoom) {
  const TBooking b = stored();
  // Read back from the table and not taken from b, so that the row expected at the end differs
  // from the stored one only in the two fields of the room move.
  const QList<TBooking> before = bookingRows();
  bool shown = false;
  // The handler takes the place of the user: it works the dialog's controls and returns its
  // result. The cast to a reference throws if some other dialog opens.
  SetModalHandler([&](QDialog& dialog) {
    auto& d = dynamic_cast<TfrmBookingBreak&>(dialog);
    d.Today = QDate(2025, 1, 1);
    d.show();
    shown = true;
    EXPECT_EQ(d.edBookingNumber->text(), "B7");
    EXPECT_EQ(d.edLeaderName->text(), "ΝΙΚΟΛΑΟΥ ΜΑΡΙΑ");
    // A stay from 10 to 14 June offers the 11th, 12th and 13th, so entry 1, chosen below, stands
    // for 12 June.
    EXPECT_EQ(d.cbxSplitDate->count(), 3);
    EXPECT_EQ(d.cbxSplitDate->itemText(0), "11/06/25");
    SaveGrab(d, "booking_break");
    // The text of an entry is only shown: what is written is the date kept behind it.
    d.cbxSplitDate->setItemText(1, "01/01/99");
    d.cbxSplitDate->setCurrentIndex(1);
    d.btnOK->click();
    return d.result();
  });
  EXPECT_TRUE(OpenBookingBreak(nullptr, *db, b));
  // The handler refers to local variables of the test, so it is removed before they are gone.
  SetModalHandler({});
  // Without this the test could pass with the dialog never opened, as the checks inside the
  // handler would not run.
  EXPECT_TRUE(shown);
  TBooking expected = before.first();
  expected.break_date = QDate(2025, 6, 12);
  expected.break_room_number = "101";  // the second part starts in the present room
  EXPECT_EQ(bookingRows(), QList<TBooking>{expected});
}

TEST_F(BookingBreak, ARefusedBookingShowsEveryMessageAndNoDialog) {
  TBooking b = stored(bsNoShow);
  // The table holds only this booking, so no WHERE is needed. The same changes are made to b
  // below, so the booking passed in and the stored row agree.
  exec("UPDATE bookings SET break_date = '2025-06-12', break_room_number = '102', booking_locked = 1");
  b.break_date = QDate(2025, 6, 12);
  b.break_room_number = "102";
  b.booking_locked = true;
  const QList<TBooking> before = bookingRows();
  bool shown = false;
  SetModalHandler([&](QDialog&) {
    shown = true;
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(OpenBookingBreak(nullptr, *db, b));
  SetModalHandler({});
  EXPECT_FALSE(shown);
  EXPECT_EQ(messages(),
            (QStringList{"Έχει γίνει ίδη η άφιξη!", "Η κράτηση είναι ίδη σπασμένη!", "Η κράτηση είναι κλειδωμένη!"}));
  EXPECT_EQ(bookingRows(), before);
}

TEST_F(BookingBreak, AOneNightStayOpensEmptyAndWritesNothing) {
  // stored() would insert all four nights, so the stay is shortened first and inserted here.
  TBooking b = FourNights();
  b.departure = b.arrival.addDays(1);
  b.booking_id = InsertBookings(*db, {b}).first();
  const QList<TBooking> before = bookingRows();
  SetModalHandler([&](QDialog& dialog) {
    auto& d = dynamic_cast<TfrmBookingBreak&>(dialog);
    d.show();
    EXPECT_TRUE(d.edBookingNumber->text().isEmpty());
    EXPECT_EQ(d.cbxSplitDate->count(), 0);
    // OK with no date to choose: the call must still report that nothing was written, without a
    // message.
    d.btnOK->click();
    return d.result();
  });
  EXPECT_FALSE(OpenBookingBreak(nullptr, *db, b));
  SetModalHandler({});
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(bookingRows(), before);
}

// Each case passes a date or meets a row that the dialog would not have offered. A booking that is
// gone or may no longer be broken is Refused; one that may be, but not on this date, is BadDate.
// With the departure moved to 12 June the last possible day is the 11th, so the 12th is too late.
TEST_F(BookingBreak, TheWriteChecksTheBookingAsItIsNow) {
  const QDate today(2025, 1, 1);
  struct Case {
    const char* what;
    const char* change;  // done at "another workstation" after the dialog read the booking
    QDate date;
    TBreakOutcome outcome;
  } cases[] = {
      {"broken meanwhile", "UPDATE bookings SET break_date = '2025-06-11', break_room_number = '102'",
       QDate(2025, 6, 12), TBreakOutcome::Refused},
      {"checked out meanwhile", "UPDATE bookings SET booking_status = 3", QDate(2025, 6, 12), TBreakOutcome::Refused},
      {"shortened meanwhile", "UPDATE bookings SET departure = '2025-06-12'", QDate(2025, 6, 12),
       TBreakOutcome::BadDate},
      {"deleted meanwhile", "DELETE FROM bookings", QDate(2025, 6, 12), TBreakOutcome::Refused},
      {"the departure day", "DO 0", QDate(2025, 6, 14), TBreakOutcome::BadDate},
  };
  for (const Case& c : cases) {
    // Leaves one fresh booking for each case, so the changes without a WHERE reach only that one.
    exec("DELETE FROM bookings");
    const TBooking b = stored();
    exec(c.change);
    // Read after the change, so the comparison shows that WriteBreak left the other workstation's
    // row as it was. After the deletion both lists are empty.
    const QList<TBooking> before = bookingRows();
    EXPECT_EQ(WriteBreak(*db, b.booking_id, c.date, today), c.outcome) << c.what;
    EXPECT_EQ(bookingRows(), before) << c.what;
  }
}

TEST_F(BookingBreak, AFailureInsideTheWriteLeavesTheRowAsItWas) {
  const TBooking b = stored();
  const QList<TBooking> before = bookingRows();
  // The trigger makes every UPDATE of bookings fail on the server, so the error comes in the
  // middle of the write and not from its checks. It is a single statement without semicolons, so
  // exec can run it whole.
  exec(
      "CREATE TRIGGER refuse_break BEFORE UPDATE ON bookings FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
  EXPECT_ANY_THROW(WriteBreak(*db, b.booking_id, QDate(2025, 6, 12), QDate(2025, 1, 1)));
  // Dropped before the second write, which would otherwise fail in the same way.
  exec("DROP TRIGGER refuse_break");
  EXPECT_EQ(bookingRows(), before);
  // The connection is usable again and the write goes through.
  EXPECT_EQ(WriteBreak(*db, b.booking_id, QDate(2025, 6, 12), QDate(2025, 1, 1)), TBreakOutcome::Written);
  EXPECT_EQ(row(b.booking_id).break_date, QDate(2025, 6, 12));
}
