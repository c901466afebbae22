// The new booking entry without its window: the lookup and the recalculation through the
// pricing engine on the worked stays, the inserted row column by column, group mode, and the
// refusals that keep a booking from being stored with prices that are not its own.
#include "BookingFixture.h"

#include "bookings/BookingInsert.h"
#include "bookings/NewBookingModel.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

#include <functional>

namespace {

// Opened on 1 February 2025 (before the early-booking date) with the first operator and type.
struct Entry {
  // Today is pinned before FormShow because the form takes its opening arrival and booking date
  // from it. Set afterwards, the expectations would depend on the clock of the machine running the
  // tests.
  explicit Entry(DbConnection& db) : m(db) {
    m.Today = QDate(2025, 2, 1);
    m.FormShow();
  }
  // Dates, free rooms, lookup.
  void priceStay(const QDate& arrival, int nights) {
    // The order matters: changing a date empties the list of free rooms, so the list is filled
    // again before the lookup. With nothing else chosen, the entry then stands on the first free
    // room, 101 in an empty plan.
    m.setArrival(arrival);
    m.setNights(nights);
    m.btGetFreeRoomsClick();
    m.btRecallDiscountsClick();
  }
  // A reference into the model's own calculation, so it shows the latest pricing at each call and
  // must not outlive the entry.
  const TPricingResult& result() const { return m.calculation().Result; }
  TNewBookingModel m;
};

}  // namespace

class NewBooking : public BookingFixture {};

// Opening the form fills the room list but prices nothing: the lookup is stale and recalculation
// stays disabled until the discounts are recalled.
TEST_F(NewBooking, OpensOnTodayWithTheFirstOperatorAndAStaleLookup) {
  Entry e(*db);
  EXPECT_EQ(e.m.tourOperId(), 1);
  EXPECT_EQ(e.m.roomTypeId(), 1);
  EXPECT_EQ(e.m.stay().arrival(), QDate(2025, 2, 1));
  EXPECT_EQ(e.m.rooms(), QStringList({"101", "102", "103"}));
  EXPECT_EQ(e.m.roomNumber(), "101");
  EXPECT_EQ(e.m.hotelItem(), 0);
  EXPECT_EQ(e.m.voucherType(), 0);
  EXPECT_TRUE(e.m.ac());  // the operator's air_cond
  EXPECT_TRUE(e.m.LookupStale());
  EXPECT_FALSE(e.m.ReCalcEnabled());
  EXPECT_TRUE(e.m.ShowPlanButton());
}

// Nights are counted by the day they begin, so 28 June to 5 July gives three June nights and four
// July nights; the departure day is not charged. The sign of a discount selects its kind: 10 is
// ten percent, -5 is a fixed 5.00 off each night.
TEST_F(NewBooking, TwoSeasonsWithEarlyBookingAndOpaque) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 28), 7);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
  EXPECT_FALSE(e.m.LookupStale());
  EXPECT_TRUE(e.m.PricingCurrent());
  EXPECT_EQ(e.m.periodDays(1), 3);
  EXPECT_EQ(e.m.periodRate(1), SeasonRate(2));
  EXPECT_EQ(e.m.periodDays(2), 4);
  EXPECT_EQ(e.m.periodRate(2), SeasonRate(3));
  EXPECT_EQ(e.m.discount(dcEarlyBooking, 1), 10);
  EXPECT_EQ(e.m.discount(dcEarlyBooking, 2), -5);
  EXPECT_EQ(e.m.discount(dcOpaque, 2), 5);
  EXPECT_EQ(e.m.discount(dcNonRefundable, 1), 0);  // filled only by its button
  // 3 x (60 - 10 %) + 4 x (70 - 5 % - 5.00)
  EXPECT_EQ(e.result().AccomStartTotal, Eur("460"));
  // Period 1 gives 3 x 54.00 = 162.00. In period 2 the percentage comes off before the fixed
  // amount: 70.00 - 3.50 - 5.00 = 61.50, times 4 = 246.00. Early booking is therefore 3 x 6.00 + 4
  // x 5.00 = 38.00 and opaque 4 x 3.50 = 14.00. The commission is 10 % of the discounted 408.00,
  // not of the starting 460.00.
  EXPECT_EQ(e.result().AccomFinalTotal, Eur("408"));
  EXPECT_EQ(e.result().EarlyBookingTotal, Eur("-38"));
  EXPECT_EQ(e.result().OpaqueTotal, Eur("-14"));
  EXPECT_EQ(e.m.commissionPercent(), 10);
  EXPECT_EQ(e.m.calculation().CommissionAmount, Eur("40.80"));
  EXPECT_EQ(e.m.calculation().CommissionToPay, Eur("40.80"));
  EXPECT_EQ(e.m.calculation().NetAmount, Eur("367.20"));
  EXPECT_EQ(e.m.calculation().GrandTotal, Eur("408"));
  // The last pricing anywhere.
  EXPECT_EQ(PricingResult.AccomFinalTotal, Eur("408"));
  EXPECT_EQ(PriceTourOperId, 1);
}

// A lookup that reports a problem must not leave the pricing marked as current, whatever it left
// in the period boxes. The night in no season shows why the boxes alone prove nothing: period 1
// still holds 5 days there, although prices are missing.
TEST_F(NewBooking, LookupMessagesAndWhatTheyLeave) {
  struct Case {
    const char* what;
    QDate arrival;
    int nights;
    int type;
    QStringList messages;
    int period1Days;
  };
  // The first case has 2 nights in July, 31 in August and 1 in September, 34 in total, which just
  // fits three periods. The fourth-season case starts a day later and its 65 nights run to the
  // night of 3 October: 1 + 31 + 30 + 3. That overflow gives two messages and leaves period 1 at
  // zero.
  const Case cases[] = {
      {"three seasons", QDate(2025, 7, 30), 34, 1, {}, 2},
      {"no rates of the year", QDate(2026, 6, 10), 3, 1, {"Δέν υπάρχουν τιμές!"}, 0},
      {"a night in no season", QDate(2025, 12, 18), 5, 1, {"Δέν υπάρχουν τιμές!"}, 5},
      {"a fourth season",
       QDate(2025, 7, 31),
       65,
       1,
       {"Η ημερομηνίες ξεπερνούν τις 3 περιόδους.", "Οι ημέρες διαμονής και χρέωσης διαφέρουν!"},
       0},
      {"a type without prices", QDate(2025, 6, 10), 3, 2, {"Δεν υπάρχουν τιμές για αυτόν το τύπο δωματίων!"}, 0},
  };
  for (const Case& c : cases) {
    Entry e(*db);
    // The type is chosen before the lookup, since choosing one makes an earlier lookup stale.
    // Messages are cleared after the choice so that the comparison covers just the stay's own.
    e.m.dblcbRoomTypeSelect(c.type);
    clearMessages();
    e.priceStay(c.arrival, c.nights);
    EXPECT_EQ(messages(), c.messages) << c.what;
    EXPECT_EQ(e.m.periodDays(1), c.period1Days) << c.what;
    EXPECT_EQ(e.m.PricingCurrent(), c.messages.isEmpty()) << c.what;
  }
}

// A booking date of 1 April loses the early-booking discount that 1 February still gets. The
// operator is chosen after that date is set, and its document kind starts at -1, meaning not yet
// chosen.
TEST_F(NewBooking, LateBookingNonRefundableAndStayTaxOfAnOnlineOperator) {
  Entry e(*db);
  e.m.setBookingDate(QDate(2025, 4, 1));
  e.m.dblcbTourOperSelect(2);  // online, asks for the document kind
  EXPECT_EQ(e.m.voucherType(), -1);
  e.priceStay(QDate(2025, 6, 28), 7);
  EXPECT_EQ(e.m.discount(dcEarlyBooking, 1), 0);
  e.m.setVoucherType(0);
  // The button fills both periods and prices the stay again by itself: the total below is right
  // and current without a call to btReCalcClick.
  e.m.btFillDiscountClick(dcNonRefundable);
  EXPECT_EQ(e.m.discount(dcNonRefundable, 1), 20);
  EXPECT_EQ(e.m.discount(dcNonRefundable, 2), 20);
  EXPECT_TRUE(e.m.overnightTaxOn());
  EXPECT_EQ(e.m.overnightTax(), Eur("10.50"));            // 7 nights in hotel 1
  EXPECT_EQ(e.result().NonRefundableTotal, Eur("-184"));  // 20 % of 3 x 120 + 4 x 140
  EXPECT_TRUE(e.m.PricingCurrent());
}

// A person reduction takes adults out of the count and puts an amount per night in their place.
// The two boxes exclude each other, and clearing one gives its adults back.
TEST_F(NewBooking, PersonReductionAndBoard) {
  Entry e(*db);
  e.m.cbxFoodSelect(3);  // FB
  e.m.setInf(1);
  e.priceStay(QDate(2025, 6, 28), 7);
  EXPECT_EQ(e.m.foodRate(), Money::fromInt(50));  // 2 x 20 + 1 x 10 of set 2
  EXPECT_TRUE(e.m.foodDiscount(dcEarlyBooking));  // disc_on_food and a percentage in period 1
  EXPECT_FALSE(e.m.foodDiscount(dcOpaque));       // no opaque in period 1
  // Board costs 7 x 50.00 = 350.00. Early booking takes 10 % of 50.00 on three nights and the
  // fixed 5.00 on four, 35.00 together, which leaves 315.00.
  EXPECT_EQ(e.result().FoodFinalTotal, Eur("315"));
  e.m.setReduct1(true);
  EXPECT_EQ(e.m.pax(), 1);
  EXPECT_EQ(e.m.calculation().Input.ReductionAmount, Money::fromInt(10));
  EXPECT_EQ(e.result().PaxReductTotal, Eur("-70"));
  // Ticking the second reduction first undoes the other one: the count goes from 1 back to 2 and
  // then down to 0. Subtracting straight from 1 would give -1.
  e.m.setReduct2(true);
  EXPECT_FALSE(e.m.reduct1());
  EXPECT_EQ(e.m.pax(), 0);
  EXPECT_EQ(e.m.calculation().Input.ReductionAmount, Money::fromInt(20));
  e.m.setReduct2(false);
  EXPECT_EQ(e.m.pax(), 2);
  // One adult cannot lose two.
  e.m.setPax(1);
  clearMessages();
  e.m.setReduct2(true);
  EXPECT_FALSE(e.m.reduct2());
  EXPECT_EQ(e.m.pax(), 1);
  EXPECT_EQ(messages(), QStringList({MsgReductionOverAdults}));

  // A stay whose first period has a fixed early-booking amount leaves the board box alone.
  Entry f(*db);
  // The board is selected before the lookup because a change of board makes the lookup stale.
  f.m.cbxFoodSelect(3);
  f.priceStay(QDate(2025, 7, 5), 3);
  EXPECT_FALSE(f.m.foodDiscount(dcEarlyBooking));
}

// Offers apply between the opaque percentage and the fixed early-booking amount. One night ends at
// 59.85 - 5.00 = 54.85, so three make 164.55, and the offer's share is 3 x 6.65 = 19.95.
TEST_F(NewBooking, AnOfferOfTheStay) {
  TOffer o;
  o.offer_active = true;
  o.touroper_type = 0;
  o.offer_name = "ΚΑΛΟΚΑΙΡΙ";
  o.stay_from_date = QDate(2025, 7, 1);
  o.stay_to_date = QDate(2025, 7, 31);
  o.discount = Money::fromInt(10);
  useOffer(o);
  Entry e(*db);
  e.priceStay(QDate(2025, 7, 5), 3);
  // Each night: 70 - 5 % opaque = 66.50, - 10 % offer = 59.85, - 5.00 early booking.
  EXPECT_EQ(e.result().RoomDiscounts[1].Name, "ΚΑΛΟΚΑΙΡΙ");
  EXPECT_EQ(e.result().RoomDiscounts[1].Days, 3);
  EXPECT_EQ(e.result().RoomDiscounts[1].Amount, Eur("-19.95"));
  EXPECT_EQ(e.result().AccomFinalTotal, Eur("164.55"));
  // Disabling the offers prices the stay again at once: 3 x 61.50 = 184.50. The offer's name must
  // go as well, or the stored row would name a discount that was not given.
  e.m.setOffersDisabled(true);
  EXPECT_EQ(e.result().AccomFinalTotal, Eur("184.50"));
  const TBooking b = e.m.MakeBooking();
  EXPECT_TRUE(b.discount_1_name.isEmpty());
}

// The text boxes are entered with surrounding blanks on purpose: the number and the request are
// expected trimmed. The lead name is typed once and must also arrive as the first guest's name.
TEST_F(NewBooking, InsertedRowColumnByColumn) {
  Entry e(*db);
  e.m.cbxFoodSelect(3);
  e.m.setInf(1);
  e.priceStay(QDate(2025, 6, 28), 7);
  e.m.setBookingNumber("  B-2025-17 ");
  e.m.setLeadName("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ");
  e.m.setName(2, "ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ");
  e.m.setRequest("ΗΣΥΧΟ ");
  e.m.setNote("*ΛΟΥΛΟΥΔΙΑ*");
  e.m.setEmail("maria@example.org");
  e.m.setPhone("6900000000");
  e.m.setRequestFlag(rqSingleBeds, true);
  e.m.setLocked(true);
  e.m.setErrorNote("ΕΚΠΤΩΣΗ");
  ASSERT_TRUE(e.m.btInsertClick());
  EXPECT_EQ(messages().last(), "Επιτυχής εισαγωγή!");

  // Fields not set here keep the defaults of TBooking, so the loop over the columns also catches a
  // value stored where none was entered.
  TBooking want;
  want.hotel_id = 1;
  want.old_guests_id = -1;
  want.booking_locked = true;
  want.booking_number = "B-2025-17";
  want.booking_date = QDate(2025, 2, 1);
  want.room_number = "101";
  want.booked_room_type_rank = 1;
  want.booked_room_type_name = "ΔΙΚΛΙΝΟ";
  want.touroper_id = 1;
  want.arrival = QDate(2025, 6, 28);
  want.departure = QDate(2025, 7, 5);
  want.food = "FB";
  want.pax = 2;
  want.inf = 1;
  want.lead_name = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
  want.name_1 = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
  want.name_2 = "ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ";
  want.request = "ΗΣΥΧΟ";
  want.note = "*ΛΟΥΛΟΥΔΙΑ*";
  want.email = "maria@example.org";
  want.phone = "6900000000";
  want.ac = true;
  want.ac_switch_off = QDateTime(QDate(2025, 7, 5), QTime(12, 0));
  want.days_1 = 3;
  want.days_2 = 4;
  want.rate_1 = SeasonRate(2);
  want.rate_2 = SeasonRate(3);
  want.early_booking = Eur("-38");
  want.opaque = Eur("-14");
  want.food_days = 7;
  want.food_rate = Money::fromInt(50);
  want.food_early_booking = Eur("-35");  // 3 x 10 % of 50 + 4 x 5.00
  want.error_note = "ΕΚΠΤΩΣΗ";
  // Room 408.00 plus board 315.00. The commission is taken on both: 10 % of 723.00 = 72.30.
  want.booking_total = Eur("723");
  want.commission = Eur("72.30");
  want.commission_to_pay = Eur("72.30");
  want.RequestFlags[rqSingleBeds] = true;

  const QList<TBooking> rows = bookingRows();
  // The size is asserted because rows[0] is read below.
  ASSERT_EQ(rows.size(), 1);
  // The A/C goes off at noon of the departure day.
  EXPECT_EQ(QueryRows(*db, "SELECT CAST(ac_switch_off AS CHAR) FROM bookings"), QStringList({"2025-07-05 12:00:00"}));
  // The comparison walks the table's own column list, so a column added there is checked here
  // without a new line. Columns flagged cfAssigned are skipped, as the expected row has no value
  // for them.
  for (const auto& c : BookingTable().columns) {
    if (c.flags & cfAssigned) continue;
    EXPECT_EQ(FieldValue(c, rows[0]), FieldValue(c, want)) << c.name.toStdString();
  }
  EXPECT_EQ(e.m.LastArrival, QDate(2025, 6, 28));
  EXPECT_EQ(e.m.LastRoomNumber, "101");
}

TEST_F(NewBooking, NamesStatusesAndTextLimits) {
  struct Case {
    const char* what;
    std::function<void(TNewBookingModel&)> enter;
    std::function<void(const TBooking&)> check;
  };
  // With the leading "A" the name has 81 characters and must be cut to 80, the "A" and 79 letters.
  // Since each Greek letter takes two bytes, the odd start would make a cut at 80 bytes split a
  // letter. The lambdas below capture this string by reference, so it has to be declared before
  // the cases.
  const QString greek80 = QString(80, QChar(0x03A9));  // 160 bytes
  const Case cases[] = {
      {"no names", [](TNewBookingModel&) {},
       [](const TBooking& b) {
         EXPECT_EQ(b.lead_name, "GUEST");
         EXPECT_EQ(b.name_1, "GUEST");
       }},
      {"unallocated", [](TNewBookingModel& m) { m.setUnallocated(true); },
       [](const TBooking& b) {
         // An unallocated booking loses its room number but keeps the hotel of the room that was
         // selected.
         EXPECT_EQ(b.booking_status, 1);
         EXPECT_TRUE(b.room_number.isEmpty());
         EXPECT_EQ(b.hotel_id, 1);
       }},
      {"unconfirmed", [](TNewBookingModel& m) { m.setUnconfirmed(true); },
       [](const TBooking& b) { EXPECT_EQ(b.booking_status, 6); }},
      {"a room of hotel 2", [](TNewBookingModel& m) { m.cbxRoomNumberSelect("103"); },
       [](const TBooking& b) { EXPECT_EQ(b.hotel_id, 2); }},
      {"cut to the column's characters", [&](TNewBookingModel& m) { m.setLeadName("A" + greek80); },
       [&](const TBooking& b) {
         EXPECT_EQ(b.lead_name, "A" + greek80.left(79));
         EXPECT_EQ(b.name_1, "A" + greek80.left(79));
       }},
  };
  for (const Case& c : cases) {
    // The stay is the same in each round, so the previous row has to go: it would keep its room
    // occupied and break the check for a single row.
    exec("DELETE FROM bookings");
    Entry e(*db);
    e.priceStay(QDate(2025, 6, 10), 3);
    c.enter(e.m);
    ASSERT_TRUE(e.m.btInsertClick()) << c.what;
    const QList<TBooking> rows = bookingRows();
    ASSERT_EQ(rows.size(), 1) << c.what;
    // The check functions do not know which case they belong to; the trace adds its name to their
    // failures.
    SCOPED_TRACE(c.what);
    c.check(rows[0]);
  }
}

// Group mode carries one lookup through several inserts: the prices, the lead name and the booking
// number stay, while the other names are cleared and the entry moves to the next free room.
// Outside group mode a second insert needs a lookup of its own.
TEST_F(NewBooking, GroupModeInsertsRoomAfterRoomUnderOneNumber) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 10), 3);
  e.m.setGroup(true);
  e.m.setLeadName("ΟΜΙΛΟΣ ΑΘΗΝΑ");
  for (int serial = 1; serial <= 3; ++serial) {
    EXPECT_EQ(e.m.GroupSerial(), serial);
    e.m.setName(2, QStringLiteral("ΜΕΛΟΣ %1").arg(serial));
    ASSERT_TRUE(e.m.btInsertClick()) << serial;
    EXPECT_TRUE(e.m.name(2).isEmpty());
    EXPECT_EQ(e.m.leadName(), "ΟΜΙΛΟΣ ΑΘΗΝΑ");
  }
  // The serial already points to a fourth room although none is free: the three inserts used up
  // 101, 102 and 103.
  EXPECT_EQ(e.m.GroupSerial(), 4);
  EXPECT_TRUE(e.m.rooms().isEmpty());
  const QList<TBooking> rows = bookingRows();
  ASSERT_EQ(rows.size(), 3);
  QStringList rooms;
  for (const TBooking& b : rows) {
    rooms << b.room_number;
    EXPECT_EQ(b.booking_number, rows[0].booking_number);
    EXPECT_EQ(b.lead_name, "ΟΜΙΛΟΣ ΑΘΗΝΑ");
    EXPECT_EQ(b.booking_total, Eur("162"));  // 3 x (60 - 10 %)
  }
  EXPECT_EQ(rows[0].booking_number.size(), 12);  // made at the first insert
  EXPECT_EQ(rooms, QStringList({"101", "102", "103"}));
  // The group crosses hotels: room 103 belongs to hotel 2, and the hotel is stored by room, not
  // taken from the first one.
  EXPECT_EQ(rows[2].hotel_id, 2);
}

// There are two kinds of refusal. A change to what the lookup was made for, such as dates, type or
// board, asks for a new lookup; a change to figures the calculation uses asks for a recalculation.
// In both cases nothing may be written.
TEST_F(NewBooking, NoInsertWithPricesThatAreNotTheEntrys) {
  struct Case {
    const char* what;
    std::function<void(TNewBookingModel&)> change;
    QString message;
  };
  const Case cases[] = {
      {"arrival changed",
       [](TNewBookingModel& m) {
         // A new date empties the room list, so it is filled again here. Without a room the insert
         // is refused silently, and the message about the prices would never appear.
         m.setArrival(QDate(2025, 6, 11));
         m.btGetFreeRoomsClick();
       },
       MsgLookupStale},
      {"nights changed",
       [](TNewBookingModel& m) {
         m.setNights(4);
         m.btGetFreeRoomsClick();
       },
       MsgLookupStale},
      {"room type changed", [](TNewBookingModel& m) { m.dblcbRoomTypeSelect(1); }, MsgLookupStale},
      {"board changed", [](TNewBookingModel& m) { m.cbxFoodSelect(1); }, MsgLookupStale},
      {"adults changed with a board",
       [](TNewBookingModel& m) {
         // The board rate depends on the number of persons, so with a board a change of adults
         // needs a new lookup and not just a recalculation. The lookup in between clears the
         // staleness caused by the board itself, leaving the adults as the cause under test.
         m.cbxFoodSelect(1);
         m.btRecallDiscountsClick();
         m.setPax(3);
       },
       MsgLookupStale},
      {"adults changed", [](TNewBookingModel& m) { m.setPax(3); }, MsgNotRecalculated},
      {"a rate typed", [](TNewBookingModel& m) { m.setPeriodRate(1, Money::fromInt(99)); }, MsgNotRecalculated},
      {"a discount typed", [](TNewBookingModel& m) { m.setDiscount(dcOpaque, 1, 3); }, MsgNotRecalculated},
      {"the correction cleared",
       [](TNewBookingModel& m) {
         // The correction is first made part of a current pricing; clearing it then leaves a total
         // that still contains the 5.00.
         m.setErrorCorrection(Money::fromInt(5));
         m.btReCalcClick();
         m.txtCorrErrorClearClick();
       },
       MsgNotRecalculated},
      {"booking date changed", [](TNewBookingModel& m) { m.setBookingDate(QDate(2025, 2, 2)); }, MsgNotRecalculated},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM bookings");
    Entry e(*db);
    e.priceStay(QDate(2025, 6, 10), 3);
    c.change(e.m);
    clearMessages();
    EXPECT_FALSE(e.m.btInsertClick()) << c.what;
    EXPECT_EQ(messages(), QStringList({c.message})) << c.what;
    EXPECT_EQ(bookingCount(), 0) << c.what;
  }
}

// The counterpart of the refused typed rate above: after btReCalcClick the same change is
// accepted, and the discount is taken from the typed rate, 9.90 a night.
TEST_F(NewBooking, ARecalculationMakesTheTypedRateCount) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 10), 3);
  e.m.setPeriodRate(1, Money::fromInt(99));
  e.m.btReCalcClick();
  ASSERT_TRUE(e.m.btInsertClick());
  EXPECT_EQ(bookingRows().value(0).rate_1, Money::fromInt(99));
  EXPECT_EQ(bookingRows().value(0).booking_total, Eur("267.30"));  // 3 x (99 - 10 %)
}

TEST_F(NewBooking, TheNextBookingNeedsItsOwnLookup) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 10), 3);
  ASSERT_TRUE(e.m.btInsertClick());
  EXPECT_EQ(e.m.stay().arrival(), QDate(2025, 6, 10));  // kept after an insert
  clearMessages();
  // Filling the room list again gives the entry a room to book, but does not make the old prices
  // valid for the next booking.
  e.m.btGetFreeRoomsClick();
  EXPECT_FALSE(e.m.btInsertClick());
  EXPECT_EQ(messages(), QStringList({MsgLookupStale}));
  EXPECT_EQ(bookingCount(), 1);
  e.m.btRecallDiscountsClick();
  EXPECT_TRUE(e.m.btInsertClick());
  EXPECT_EQ(bookingCount(), 2);
}

// A missing document kind is refused with a message, a missing room without one. The return value
// is therefore the only sign of the second refusal that a caller can rely on.
TEST_F(NewBooking, DocumentKindAndRoomAreAskedFirst) {
  Entry e(*db);
  e.m.dblcbTourOperSelect(2);
  e.priceStay(QDate(2025, 6, 10), 3);
  // Back to "not chosen" after the pricing, so that the document kind is what stops the insert.
  e.m.setVoucherType(-1);
  clearMessages();
  EXPECT_FALSE(e.m.btInsertClick());
  EXPECT_EQ(messages(), QStringList({"Προσδιορήστε τύπο παραστατικού!"}));
  e.m.setVoucherType(1);
  EXPECT_TRUE(e.m.commissionDetached());  // an invoice of an "ask" operator is paid apart
  e.m.cbxRoomNumberSelect("");
  clearMessages();
  EXPECT_FALSE(e.m.btInsertClick());
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(bookingCount(), 0);
}

// A commission paid apart is subtracted from the amount due instead of being owed later: 162.00 -
// 16.20 = 145.80, with nothing left to pay. The stay tax is added after that and does not raise
// the commission.
TEST_F(NewBooking, CommissionPaidApartAndStayTaxOfHotel2) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 10), 3);  // 3 x (60 - 10 %) = 162.00, commission 10 %
  e.m.setCommissionDetached(true);
  EXPECT_EQ(e.m.calculation().CommissionAmount, Eur("16.20"));
  EXPECT_EQ(e.m.calculation().CommissionToPay, Money());
  EXPECT_EQ(e.m.calculation().GrandTotal, Eur("145.80"));
  // The room is chosen before the tax is switched on because the rate follows the room's hotel:
  // 0.50 a night here, against 1.50 in hotel 1.
  e.m.cbxRoomNumberSelect("103");
  e.m.setOvernightTax(true);
  EXPECT_EQ(e.m.overnightTax(), Eur("1.50"));  // 3 nights x 0.50
  EXPECT_EQ(e.m.calculation().GrandTotal, Eur("147.30"));
  ASSERT_TRUE(e.m.btInsertClick());
  const TBooking b = bookingRows().value(0);
  EXPECT_EQ(b.commission_to_pay, Money());
  EXPECT_EQ(b.overnight_tax, Eur("1.50"));
}

// Presets have to be set before FormShow, which applies them while it fills the form. Room 101 is
// occupied from 1 to 20 June, so just 102 and 103 can be offered for 10 June.
TEST_F(NewBooking, PresetsOfThePlan) {
  addBooking("101", QDate(2025, 6, 1), QDate(2025, 6, 20));
  TNewBookingModel m(*db);
  m.Today = QDate(2025, 2, 1);
  m.SetPresets(PresetsExtendStay({"ΚΩΣΤΑΣ", "ΕΛΕΝΗ"}, QDate(2025, 6, 10), 1, "102"));
  m.FormShow();
  EXPECT_EQ(m.stay().arrival(), QDate(2025, 6, 10));
  EXPECT_EQ(m.stay().nights(), 1);
  EXPECT_EQ(m.rooms(), QStringList({"102", "103"}));
  EXPECT_EQ(m.roomNumber(), "102");
  EXPECT_EQ(m.leadName(), "ΚΩΣΤΑΣ");
  EXPECT_EQ(m.name(1), "ΚΩΣΤΑΣ");
  EXPECT_EQ(m.name(2), "ΕΛΕΝΗ");
  EXPECT_FALSE(m.ShowPlanButton());
  EXPECT_EQ(m.tourOperId(), Hotel1TourOperId);
  EXPECT_EQ(m.voucherType(), 0);
  // An extended stay has its booking number as soon as the form opens, unlike a group, whose
  // number is made at the first insert.
  EXPECT_EQ(m.bookingNumber().size(), 12);
  // A preset room that is taken is not chosen.
  TNewBookingModel n(*db);
  n.Today = QDate(2025, 2, 1);
  n.SetPresets(PresetsFromPlanDay(QDate(2025, 6, 10), 1, "101"));
  n.FormShow();
  // With 101 taken, the entry falls back to the first free room instead of opening without one.
  EXPECT_EQ(n.roomNumber(), "102");
}

TEST_F(NewBooking, DatesAndPersonsBoxes) {
  Entry e(*db);
  e.m.setArrival(QDate(2025, 6, 10));
  // A departure before the arrival is not kept: it moves to the day after the arrival, so a stay
  // has at least one night.
  e.m.setDeparture(QDate(2025, 6, 9));
  EXPECT_EQ(e.m.stay().nights(), 1);
  EXPECT_EQ(e.m.stay().departure(), QDate(2025, 6, 11));
  EXPECT_TRUE(e.m.rooms().isEmpty());
  e.m.setPax(0);
  e.m.setInf(0);
  // An entry without adults and children is corrected on leaving the boxes, to one adult.
  e.m.leavePersons();
  EXPECT_EQ(e.m.pax(), 1);
  e.m.setRequestFlag(rqGroundFloor, true);
  e.m.setRequestFlag(rqUpperFloor, true);
  // The two floor wishes contradict each other, so the later one clears the earlier.
  EXPECT_FALSE(e.m.requestFlags()[rqGroundFloor]);
}

TEST_F(NewBooking, AGroupAtOnceIsWrittenWholeOrNotAtAll) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 10), 3);
  e.m.setBookingNumber("G-7");
  // MakeBooking builds the row without storing it. InsertGroup uses it as a pattern and writes one
  // row for each room in the list, returning the ids in the same order.
  const TBooking b = e.m.MakeBooking();
  const QList<int> ids = InsertGroup(*db, b, {"101", "102"});
  ASSERT_EQ(ids.size(), 2);
  const QList<TBooking> rows = bookingRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].booking_id, ids[0]);
  EXPECT_EQ(rows[1].room_number, "102");
  EXPECT_EQ(rows[1].booking_number, "G-7");

  // The second room is refused by the server: the first is not kept either.
  exec("ALTER TABLE bookings ADD CONSTRAINT no_room_202 CHECK ( room_number <> '202' )");
  // Room 201 passes the constraint and 202 breaks it, so the failure comes in the middle of the
  // group. The count stays at the two rows stored before.
  EXPECT_ANY_THROW(InsertGroup(*db, b, {"201", "202"}));
  EXPECT_EQ(bookingCount(), 2);
  // A room without a row, or one that another booking holds, is refused before any row is written.
  exec("ALTER TABLE bookings DROP CONSTRAINT no_room_202");
  // Room 103 is free and stands first in both lists, so a row written before the check of the
  // second room would show in the count. Room 101 is held for these nights by the group inserted
  // above.
  for (const QStringList& rooms : {QStringList{"103", "999"}, QStringList{"103", "101"}}) {
    EXPECT_THROW(InsertGroup(*db, b, rooms), RoomTakenError) << rooms.join(",").toStdString();
    EXPECT_EQ(bookingCount(), 2);
  }
}

// A failed lookup does not block the booking for good. Once the days and the rate are typed and
// recalculated, the insert is accepted, and the total is the plain product: 3 x 80 = 240 or 5 x 80
// = 400.
TEST_F(NewBooking, AStayWithoutRatesIsInsertedWithPeriodsTypedByHand) {
  struct Case {
    const char* what;
    QDate arrival;
    int nights;
  };
  const Case cases[] = {
      {"a year without rates", QDate(2026, 6, 10), 3},
      {"a night in no season", QDate(2025, 12, 18), 5},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM bookings");
    Entry e(*db);
    clearMessages();
    e.priceStay(c.arrival, c.nights);
    EXPECT_EQ(messages(), QStringList({"Δέν υπάρχουν τιμές!"})) << c.what;
    e.m.setPeriodDays(1, c.nights);
    e.m.setPeriodRate(1, Money::fromInt(80));
    e.m.btReCalcClick();
    clearMessages();
    ASSERT_TRUE(e.m.btInsertClick()) << c.what << messages().join("|").toStdString();
    const TBooking b = bookingRows().value(0);
    EXPECT_EQ(b.arrival, c.arrival) << c.what;
    EXPECT_EQ(b.days_1, c.nights) << c.what;
    EXPECT_EQ(b.rate_1, Money::fromInt(80)) << c.what;
    EXPECT_EQ(b.booking_total, Money::fromInt(80 * c.nights)) << c.what;
  }
}

// The limits are enforced at the insert, independently of what the window's boxes would let
// through. The message starts with the caption of the offending box, and exactly one message is
// expected.
TEST_F(NewBooking, ValuesBeyondTheBoxesAreRefusedByTheLogic) {
  struct Case {
    const char* what;
    std::function<void(TNewBookingModel&)> change;
    QString caption;
  };
  const Case cases[] = {
      {"1,000 adults", [](TNewBookingModel& m) { m.setPax(1000); }, "Άτομα"},
      {"-1 adults", [](TNewBookingModel& m) { m.setPax(-1); }, "Άτομα"},
      {"5 children", [](TNewBookingModel& m) { m.setInf(5); }, "Παιδιά"},
      {"nobody", [](TNewBookingModel& m) { m.setPax(0); }, "Άτομα + Παιδιά"},
      {"a correction of a million", [](TNewBookingModel& m) { m.setErrorCorrection(Money::fromInt(-1'000'000)); },
       "Διόρθωση σφάλματος"},
      {"a reduction of 5,000 a night", [](TNewBookingModel& m) { m.setDiscount(dcEarlyBooking, 1, -5000); }, "EBD 1"},
      {"a night price of 5,000", [](TNewBookingModel& m) { m.setPeriodRate(1, Money::fromInt(5000)); }, "Τιμή 1"},
      {"a discount of 150 %", [](TNewBookingModel& m) { m.setDiscount(dcOpaque, 1, 150); }, "OPQ 1"},
      {"101 nights in a period", [](TNewBookingModel& m) { m.setPeriodDays(1, 101); }, "Ημέρες 1"},
  };
  for (const Case& c : cases) {
    Entry e(*db);
    e.priceStay(QDate(2025, 6, 10), 3);
    c.change(e.m);
    // Recalculated after the change, otherwise the insert would be refused for outdated prices and
    // the limit would not be reached.
    e.m.btReCalcClick();
    clearMessages();
    EXPECT_FALSE(e.m.btInsertClick()) << c.what;
    ASSERT_EQ(messages().size(), 1) << c.what;
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("«%1»:").arg(c.caption)))
        << c.what << messages()[0].toStdString();
    EXPECT_EQ(bookingCount(), 0) << c.what;
  }
}

TEST_F(NewBooking, TwoWorkstationsInTheSameSecondGetTwoNumbers) {
  // A second connection plays the other workstation. It is declared before the entry that uses it,
  // so it is destroyed after it.
  DbConnection other(QStringLiteral("second_") + database_->name());
  other.open(settings());
  Entry first(*db), second(other);
  first.priceStay(QDate(2025, 6, 10), 3);
  second.priceStay(QDate(2025, 6, 10), 3);
  // The first enters a group of two rooms, the second a booking of its own meanwhile.
  first.m.setGroup(true);
  ASSERT_TRUE(first.m.btInsertClick());
  // The second entry filled its list before the first insert and still stands on 101, which is now
  // taken. Room 103 also leaves 102 free for the group's second room.
  second.m.cbxRoomNumberSelect("103");
  ASSERT_TRUE(second.m.btInsertClick());
  ASSERT_TRUE(first.m.btInsertClick());
  const QList<TBooking> rows = bookingRows();
  ASSERT_EQ(rows.size(), 3);
  // The rows come in the order of the inserts: the group has the first and third, the other
  // workstation the second.
  EXPECT_EQ(rows[0].booking_number, rows[2].booking_number);
  EXPECT_NE(rows[1].booking_number, rows[0].booking_number);
  EXPECT_EQ(rows[1].booking_number.size(), 12);
  // The group entry shows the number its rooms were stored with.
  EXPECT_EQ(first.m.bookingNumber(), rows[0].booking_number);

  // A number the user typed is stored as typed: it may join a group stored earlier.
  Entry third(*db);
  // The three rooms are occupied for the nights from 10 June, so this stay starts on 20 June.
  third.priceStay(QDate(2025, 6, 20), 3);
  third.m.setBookingNumber(rows[1].booking_number);
  ASSERT_TRUE(third.m.btInsertClick());
  EXPECT_EQ(bookingRows().last().booking_number, rows[1].booking_number);
}

TEST_F(NewBooking, ARoomTakenSinceTheListWasFilledIsRefusedByName) {
  Entry e(*db);
  e.priceStay(QDate(2025, 6, 10), 3);
  ASSERT_EQ(e.m.roomNumber(), "101");
  // The two stays share a single night, 12 June, which is enough for the refusal.
  addBooking("101", QDate(2025, 6, 12), QDate(2025, 6, 14));  // another workstation, meanwhile
  // The text is checked in the inner handler, and the rethrow lets EXPECT_THROW check the type
  // too. The message names the last night, 12 June, and not the departure on the 13th.
  EXPECT_THROW(
      {
        try {
          e.m.btInsertClick();
        } catch (const DbError& error) {
          EXPECT_EQ(error.text(),
                    "Το δωμάτιο 101 δεν είναι πια ελεύθερο για τις νύχτες 10/06/2025 - 12/06/2025: "
                    "το έδωσε στο μεταξύ άλλος σταθμός σε άλλη κράτηση.");
          throw;
        }
      },
      DbError);
  // The one row is the other workstation's booking; the refused entry has left nothing behind.
  EXPECT_EQ(bookingCount(), 1);
  EXPECT_EQ(e.m.roomNumber(), "101");  // the entry is kept for another room
}
