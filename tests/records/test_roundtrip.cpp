// Every record goes to the real server and back through its column table: texts at their
// limit in Greek letters (a column counts characters, not bytes), day zero beside real dates,
// money with four decimals, flags; then an update by the Old_ key changes only its own row.
#include "common/Records.h"
#include "data/RecordIO.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QSet>

namespace {

// count Greek letters (two bytes of UTF-8 each).
QString greekAtLimit(int count, int seed) {
  // Starting the 24-letter alphabet at seed gives equally long texts that differ: seed 23 begins
  // with ω and wraps to α. Texts with the same seed share their beginning, which the test of
  // cutting 200 letters to 80 relies on.
  const QString letters = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω");
  QString s;
  for (int i = 0; i < count; ++i) s += letters[(i + seed) % letters.size()];
  return s;
}

// A distinct value for every column of the record; seed changes them all.
template <class R>
R filled(const TRecordTable<R>& t, int seed) {
  R r;
  int i = 0;
  for (const auto& c : t.columns) {
    ++i;
    // The column's field is a variant of member pointers, so the type of the member it holds picks
    // the value at compile time. Texts take the column's exact limit, or 300 letters and a euro
    // sign where maxChars is 0. Dates fall on day zero at every third column position. The two
    // flag masks are complements, so each of their six bits is set under one parity of seed.
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(r.*member)>;
          if constexpr (std::is_same_v<T, int>) r.*member = seed * 1000 + i;
          else if constexpr (std::is_same_v<T, bool>) r.*member = (i + seed) % 2 == 0;
          else if constexpr (std::is_same_v<T, Money>)
            r.*member = Money::fromUnits((seed % 2 ? -1 : 1) * (123456789LL + seed * 100 + i));
          else if constexpr (std::is_same_v<T, QDate>)
            r.*member = (i + seed) % 3 == 0 ? DayZero() : QDate(2026, 1, 1).addDays(i * 7 + seed);
          else if constexpr (std::is_same_v<T, QDateTime>)
            r.*member = QDateTime(QDate(2026, 6, 1).addDays(seed), QTime(7, 30, 15));
          else if constexpr (std::is_same_v<T, QString>)
            r.*member =
                c.maxChars > 0 ? greekAtLimit(c.maxChars, seed + i) : greekAtLimit(300, seed + i) + QStringLiteral("€");
          else r.*member = UnpackFlags(seed % 2 ? 0b101001 : 0b010110);
        },
        c.field);
  }
  return r;
}

template <class R>
void expectSameColumns(const TRecordTable<R>& t, const R& expected, const R& actual, bool withKey) {
  for (const auto& c : t.columns) {
    // The server assigns such a column, so the number in the expected record was never stored. The
    // calls in roundTrip all pass withKey as false.
    if ((c.flags & cfAssigned) && !withKey) continue;
    EXPECT_EQ(FieldValue(c, actual), FieldValue(c, expected)) << "column " << c.name.toStdString();
  }
}

class RecordRoundTrip : public DbTest {
protected:
  // Inserts two records, reads them back, updates the first by its key (when the table has
  // one) and checks the second stayed as written.
  template <class R>
  void roundTrip(const TRecordTable<R>& t, const QString& table, bool updatable, const QString& orderKey) {
    DbQuery q(*db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderKey));
    // A table named with a leading & is a macro: for &receipts the macro receipts is set to the
    // real table, such as b_receipts, before the writer uses it.
    if (t.table.startsWith(u'&')) q.setMacro(t.table.mid(1), table);
    const R first = filled(t, 1), second = filled(t, 2);
    WriteRecord(q, t, 0, first);
    WriteRecord(q, t, 0, second);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    R read1, read2;
    ReadRecord(q, t, read1);
    q.next();
    ReadRecord(q, t, read2);
    expectSameColumns(t, first, read1, false);
    expectSameColumns(t, second, read2, false);
    if (!updatable) return;

    R changed = filled(t, 3);
    const auto* key = t.keyColumn();
    ASSERT_NE(key, nullptr);
    // The key of the row to change travels in the record (the room's own number is the key).
    R keyed = changed;
    // Copies the stored integer key of the first row into the changed record, because filled made
    // up a key of its own, such as 3001. A text key would be left as filled.
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(keyed.*member)>;
          if constexpr (std::is_same_v<T, int>) keyed.*member = read1.*member;
        },
        key->field);
    WriteRecord(q, t, 1, keyed);
    q.open();
    R again1, again2;
    ReadRecord(q, t, again1);
    q.next();
    ReadRecord(q, t, again2);
    expectSameColumns(t, keyed, again1, false);
    // Here the update is shown to touch only its own row: a wrong or missing key condition would
    // carry the seed 3 values into the second one as well.
    expectSameColumns(t, second, again2, false);
  }
};

TEST_F(RecordRoundTrip, EveryRecordKeepsEveryColumn) {
  roundTrip(BookingTable(), "bookings", true, "booking_id");
  roundTrip(TourOperTable(), "touroper", true, "touroper_id");
  roundTrip(RoomTypeTable(), "room_types", true, "room_type_id");
  roundTrip(RatesTable(), "rates", true, "rates_id");
  roundTrip(OfferTable(), "offers", true, "offer_id");
  roundTrip(ChargeTable(), "charges", true, "charge_id");
  roundTrip(BoardTable(), "board", false, "food_id");
  roundTrip(LateCheckoutTable(), "late_checkout", false, "latecheckout_id");
  roundTrip(OldGuestTable(), "old_guests", true, "old_guest_id");
  roundTrip(GuestOfferTable(), "guests_offers", true, "guest_offer_id");
  // Receipts, invoices and overnight vouchers each have an a_ and a b_ table. The one not used
  // here is used in the column test below, so both sides are covered across the two tests.
  roundTrip(ReceiptTable(), "b_receipts", false, "receipt_id");
  roundTrip(InvoiceTable(), "a_invoices", false, "invoice_id");
  roundTrip(OvernightVoucherTable(), "b_overnight_tax", false, "overnight_id");
  roundTrip(TourOperPaymentTable(), "payments", false, "payment_id");
  roundTrip(LaundryTable(), "laundry", false, "laundry_id");
  // Rooms are keyed by their number, which the record carries: inserted apart below.
  roundTrip(RoomTable(), "rooms", false, "room_number");
}

// Each writer names exactly the columns of its table that the program fills, and no other.
TEST_F(RecordRoundTrip, WritersNameEveryColumnOfTheirTable) {
  struct Case {
    QStringList written;
    QString table;
    int count;
    QStringList leftOut;
  };
  // leftOut names the columns that exist but that the writer must not name, the key the server
  // assigns above all. Rooms leave out none, since their number is data as well as key.
  const Case cases[] = {
      {BookingTable().writtenColumns(), "bookings", 82, {"booking_id"}},
      {RoomTable().writtenColumns(), "rooms", 33, {}},
      {TourOperTable().writtenColumns(), "touroper", 54, {"touroper_id"}},
      {RoomTypeTable().writtenColumns(), "room_types", 9, {"room_type_id"}},
      {RatesTable().writtenColumns(), "rates", 13, {"rates_id"}},
      {OfferTable().writtenColumns(), "offers", 13, {"offer_id"}},
      {ChargeTable().writtenColumns(), "charges", 6, {"charge_id"}},
      {BoardTable().writtenColumns(), "board", 7, {"food_id"}},
      {LateCheckoutTable().writtenColumns(), "late_checkout", 5, {"latecheckout_id"}},
      {OldGuestTable().writtenColumns(),
       "old_guests",
       26,
       {"old_guest_id", "accommod_charge", "food_charge", "guest_name", "email"}},
      {GuestOfferTable().writtenColumns(), "guests_offers", 22, {"guest_offer_id"}},
      {ReceiptTable().writtenColumns(), "a_receipts", 19, {"receipt_id", "hotel_collect"}},
      {InvoiceTable().writtenColumns(), "b_invoices", 20, {"invoice_id"}},
      {OvernightVoucherTable().writtenColumns(), "a_overnight_tax", 12, {"overnight_id"}},
      {TourOperPaymentTable().writtenColumns(), "payments", 5, {"payment_id"}},
      {LaundryTable().writtenColumns(), "laundry", 11, {"laundry_id"}},
  };
  for (const Case& c : cases) {
    DbQuery q(*db,
              "SELECT column_name AS c FROM information_schema.columns WHERE table_schema = "
              "DATABASE() AND table_name = :t");
    q.setText("t", c.table);
    q.open();
    QSet<QString> schema;
    for (; !q.eof(); q.next()) schema.insert(q.asText("c"));
    // The list works both ways: a left-out column that a writer names after all is gone from
    // schema and so turns up in notInTable.
    for (const QString& l : c.leftOut) schema.remove(l);
    const QSet<QString> written(c.written.begin(), c.written.end());
    QStringList notWritten = (schema - written).values(), notInTable = (written - schema).values();
    notWritten.sort();
    notInTable.sort();
    EXPECT_TRUE(notWritten.isEmpty()) << c.table.toStdString()
                                      << " columns that no writer fills: " << notWritten.join(", ").toStdString();
    EXPECT_TRUE(notInTable.isEmpty()) << c.table.toStdString() << " has no columns "
                                      << notInTable.join(", ").toStdString();
    // Compares the list, not the set: a column written twice disappears in the set but still
    // raises this count.
    EXPECT_EQ(c.written.size(), c.count) << c.table.toStdString();
  }
}

TEST_F(RecordRoundTrip, StoredTextsAsLongAsTheirColumnsReadBackWhole) {
  // What another program stored within a column's characters reads back whole.
  const QString greek80 = greekAtLimit(80, 0);
  const QString greek160 = greekAtLimit(160, 3);
  // Plain SQL bypasses the writer and its cutting, so the server itself must accept 80 and 160
  // Greek letters.
  exec(QStringLiteral("INSERT INTO bookings (lead_name, note, bit_requests) VALUES ('%1', '%2', 81)")
           .arg(greek80, greek160));
  DbQuery q(*db, "SELECT * FROM bookings");
  q.open();
  TBooking b;
  ReadBooking(q, b);
  EXPECT_EQ(b.lead_name, greek80);
  EXPECT_EQ(b.note, greek160);
  // 81 is 64 + 16 + 1, three bits, yet two flags are expected: a bit that stands for no flag must
  // be ignored on reading.
  TRoomRequests expected{};
  expected[rqGroundFloor] = expected[rqDoubleBed] = true;
  EXPECT_EQ(b.RequestFlags, expected);

  // The writer cuts before writing too, so a strict server never refuses a long text.
  b.lead_name = greekAtLimit(200, 1);
  WriteBooking(q, 1, b);
  ASSERT_TRUE(q.isOpen());
  TBooking again;
  ReadBooking(q, again);
  EXPECT_EQ(again.lead_name, greekAtLimit(80, 1));
}

// A record writer keeps a text to its column's characters, Greek and Latin alike, and cuts a
// longer one at a whole character (a strict server would refuse it otherwise).
TEST_F(RecordRoundTrip, TextLimitsCountCharactersAsTheColumnsDo) {
  const QString emoji = QString::fromUtf8("😀");  // one character, four bytes, two UTF-16 units
  const struct {
    const char* what;
    QString roomNumber;  // VARCHAR(16)
    // Fifteen letters and the emoji make 16 characters but 17 UTF-16 units and must stay whole;
    // sixteen and the emoji make 17 characters, so the emoji goes entirely and no half of it
    // remains.
    QString stored;
  } cases[] = {
      {"Latin at the limit", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"Latin over the limit", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
      {"Greek of 9 letters (18 bytes)", QStringLiteral("ΑΒΓΔΕΖΗΘΙ"), QStringLiteral("ΑΒΓΔΕΖΗΘΙ")},
      {"Greek at the limit", QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ"), QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ")},
      {"Greek over the limit", QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡ"), QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ")},
      {"a four-byte character is one", QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟ") + emoji,
       QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟ") + emoji},
      {"and is never split", QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ") + emoji, QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ")},
  };
  DbQuery q(*db, "SELECT * FROM bookings ORDER BY booking_id");
  for (const auto& c : cases) {
    TBooking b;
    b.room_number = c.roomNumber;
    // At most 34 characters, so it stays whole even where room_number is cut: the limit belongs to
    // the column, not to the record.
    b.lead_name = c.roomNumber + c.roomNumber;  // VARCHAR(80): whole
    WriteBooking(q, 0, b);
  }
  q.open();
  for (const auto& c : cases) {
    TBooking b;
    ReadBooking(q, b);
    EXPECT_EQ(b.room_number, c.stored) << c.what;
    EXPECT_EQ(b.lead_name, c.roomNumber + c.roomNumber) << c.what;
    q.next();
  }
  EXPECT_TRUE(q.eof());
}

TEST_F(RecordRoundTrip, ABookingReadAndWrittenBackKeepsItsSwitchOffHour) {
  exec(
      "INSERT INTO bookings (booking_id, ac, ac_switch_off) VALUES (1, 1, '2025-07-14 10:30:00'), "
      "(2, 0, '1899-12-30 00:00:00')");
  DbQuery q(*db, "SELECT * FROM bookings ORDER BY booking_id");
  q.open();
  for (int row = 0; row < 2; ++row, q.next()) {
    TBooking b;
    ReadBooking(q, b);
    b.note = QStringLiteral("αλλαγή");
    // WriteBooking reopens the query it is given. With q in its place the walk over the rows would
    // lose its position, so the writing gets a query of its own.
    DbQuery write(*db, "SELECT * FROM bookings ORDER BY booking_id");
    WriteBooking(write, 1, b);
  }
  // The cast compares the stored text itself, hour included, without ReadBooking in between, which
  // could hide a loss by reading it back the same way.
  EXPECT_EQ(QueryRows(*db, "SELECT CAST(ac_switch_off AS CHAR), note FROM bookings ORDER BY booking_id"),
            QStringList({"2025-07-14 10:30:00|αλλαγή", "1899-12-30 00:00:00|αλλαγή"}));
}

TEST_F(RecordRoundTrip, NullColumnsAndNoRowReadAsEmptyValues) {
  exec("INSERT INTO old_guests (booking_id, touroper_id) VALUES (7, NULL)");
  DbQuery q(*db, "SELECT * FROM old_guests");
  q.open();
  TOldGuest g;
  // A value left from before: NULL must overwrite it with 0, not leave it standing. The insert
  // gives no arrival, and that reads as day zero.
  g.touroper_id = 99;
  ReadOldGuest(q, g);
  EXPECT_EQ(g.touroper_id, 0);
  EXPECT_EQ(g.arrival, DayZero());

  DbQuery none(*db, "SELECT * FROM bookings WHERE booking_id = -5");
  none.open();
  TBooking b;
  b.pax = 4;
  b.lead_name = "x";
  ReadBooking(none, b);
  EXPECT_EQ(b, TBooking());
}

TEST_F(RecordRoundTrip, BookingWriterKeysByOldIdNeverSendsTheIdAndReopensItsSelect) {
  DbQuery q(*db, "SELECT * FROM bookings ORDER BY booking_id");
  TBooking b;
  b.booking_id = 999;  // never sent: the server assigns the key
  b.booking_number = "G1";
  WriteBooking(q, 0, b);
  // The same record twice gives two bookings with one booking_number but different ids, so the
  // update below can only tell them apart by id.
  WriteBooking(q, 0, b);
  ASSERT_TRUE(q.isOpen());
  ASSERT_EQ(q.recordCount(), 2);
  EXPECT_NE(q.asInt("booking_id"), 999);

  TBooking first;
  ReadBooking(q, first);
  first.lead_name = QStringLiteral("Νέο όνομα");
  WriteBooking(q, 1, first);
  DbQuery check(*db, "SELECT COUNT(*) AS n FROM bookings WHERE lead_name = :n");
  check.setText("n", first.lead_name);
  check.open();
  EXPECT_EQ(check.asInt("n"), 1);  // the other booking of the same number is untouched
  EXPECT_EQ(q.sql(), "SELECT * FROM bookings ORDER BY booking_id");
  EXPECT_TRUE(q.isOpen());
}

TEST_F(RecordRoundTrip, ReadBookingTakesTheBookingsColumnsOfTheJoinedQuery) {
  exec("INSERT INTO room_types (room_type_id, pax) VALUES (4, 9)");
  exec("INSERT INTO touroper (touroper_id, name, commission, voucher_type) VALUES (3, 'TO', 77, 2)");
  exec("INSERT INTO rooms (room_number, room_type_id, hotel_id, name_1, booking_id) VALUES ('101', 4, 2, 'guest', 1)");
  // The shared names checked below hold another value here than in the joined tables: pax 2
  // against 9, commission 12.5 against 77, hotel_id 1 against 2. A read by bare name that hit the
  // wrong table would show at once.
  exec(
      "INSERT INTO bookings (booking_id, hotel_id, room_number, touroper_id, pax, name_1, commission, voucher_type)"
      " VALUES (1, 1, '101', 3, 2, 'lead', 12.5, 1)");
  DbQuery q(*db, BookingQuerySql);
  q.setInt("booking_id", 1);
  q.open();
  TBooking b;
  ReadBooking(q, b);
  EXPECT_EQ(b.hotel_id, 1);
  EXPECT_EQ(b.pax, 2);
  EXPECT_EQ(b.name_1, "lead");
  EXPECT_EQ(b.commission, Money::fromString("12.5"));
  EXPECT_EQ(b.voucher_type, 1);
  EXPECT_EQ(q.asText("touroper_name"), "TO");
}

TEST_F(RecordRoundTrip, TourOperatorEnabledOnlyWhenOneAndBothPhonesKept) {
  // Only 1 means enabled, so 2 reads as false and the write below stores 0 in its place.
  exec("INSERT INTO touroper (enabled, phone_1, phone_2) VALUES (2, '210111', '210222')");
  DbQuery q(*db, "SELECT * FROM touroper");
  q.open();
  TTourOper t;
  ReadTourOper(q, t);
  EXPECT_FALSE(t.enabled);
  t.display_name = "changed";
  WriteTourOper(q, 1, t);
  EXPECT_EQ(q.asInt("enabled"), 0);
  EXPECT_EQ(q.asText("phone_1"), "210111");
  EXPECT_EQ(q.asText("phone_2"), "210222");
}

TEST_F(RecordRoundTrip, ReceiptKeepsCallerFieldsAndLeavesHotelCollectNull) {
  DbQuery q(*db, "SELECT * FROM &receipts");
  q.setMacro("receipts", "a_receipts");
  TVoucherLine line;
  line.series = "ΑΠ";
  line.number = 42;
  line.arrival = QDate(2026, 7, 1);
  line.departure = QDate(2026, 7, 8);
  line.rooms_net = Money::fromString("100.1234");
  line.food_net = Money::fromString("0.0001");
  WriteReceipt(q, line);
  // Unlike WriteBooking, this writer leaves the query closed, so the caller opens it to read.
  EXPECT_FALSE(q.isOpen());
  q.open();
  TVoucherLine read;
  // These three fields are not filled from the row, so ReadReceipt must leave the caller's values
  // alone.
  read.hotel_id = 2;
  read.kind = 1;
  read.display_name = "shown";
  ReadReceipt(q, read);
  EXPECT_EQ(read.series, "ΑΠ");
  EXPECT_EQ(read.number, 42);
  // Neither this nor the net total was set before writing: 1 to 8 July gives 7 days, and 100.1234
  // + 0.0001 gives 100.1235, with no rounding to cents.
  EXPECT_EQ(read.Days, 7);
  EXPECT_EQ(read.NetTotal, Money::fromString("100.1235"));
  EXPECT_EQ(read.hotel_id, 2);
  EXPECT_EQ(read.kind, 1);
  EXPECT_EQ(read.display_name, "shown");
  EXPECT_TRUE(q.isNull("hotel_collect"));
}

TEST_F(RecordRoundTrip, OldGuestUpdateIsKeyedByTheGivenId) {
  DbQuery q(*db, "SELECT * FROM old_guests ORDER BY old_guest_id");
  TOldGuest g;
  g.name_1 = "a";
  WriteOldGuest(q, 0, g, 0);
  WriteOldGuest(q, 0, g, 0);
  q.last();
  // The last row is the second insert; its id goes to the update as a separate argument, for which
  // the inserts above pass 0.
  const int secondId = int(q.asInt("old_guest_id"));
  g.old_guest_id = 12345;  // the record's own key is not what the update uses
  g.name_1 = "b";
  WriteOldGuest(q, 1, g, secondId);
  q.first();
  EXPECT_EQ(q.asText("name_1"), "a");
  q.last();
  EXPECT_EQ(q.asText("name_1"), "b");
}

TEST_F(RecordRoundTrip, LoadOffersFillsTheCacheUpToItsBound) {
  DbQuery q(*db);
  // A stale count: loading an empty table must bring it to 0.
  OfferCount = 7;
  LoadOffers(q);
  EXPECT_EQ(OfferCount, 0);

  exec("INSERT INTO offers (offer_name, discount) VALUES ('first', -12.3456)");
  // With the first this makes 51 offers, more than MaxOffers; the load stops at the bound and
  // shows one message instead of running past the cache.
  for (int i = 0; i < 50; ++i) exec("INSERT INTO offers (offer_name) VALUES ('more')");
  ScriptedDialogs::instance().reset();
  LoadOffers(q);
  EXPECT_EQ(OfferCount, MaxOffers);
  EXPECT_EQ(OfferCache[0].offer_name, "first");
  EXPECT_EQ(OfferCache[0].discount, Money::fromString("-12.3456"));
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_FALSE(q.isOpen());
}
}  // namespace
