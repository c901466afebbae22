// The two lists of a day: which bookings each shows in every status, room moves, the marks of
// the cells, the sort orders of the title clicks, the caption, the names list and the rows the
// arrivals printout reads.
#include "DayFixture.h"

#include "accounting/StayFeePayments.h"
#include "app/DayView.h"
#include "bookings/frmBookingsSwapRooms.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/core/Dates.h"

#include <QComboBox>
#include <QLocale>

#include <functional>

namespace {

// Finds the column by its title and reads the cells through DayCellText, so the tests compare
// displayed text, not raw fields. An unknown title gives an empty list, and two columns sharing a
// title would have their cells appended one after the other.
QStringList Column(const DbQuery& list, const QList<TDayColumn>& columns, const char* title) {
  QStringList out;
  for (const TDayColumn& c : columns) {
    if (QString::fromUtf8(c.title) != QString::fromUtf8(title)) continue;
    for (int r = 0; r < list.recordCount(); ++r) out << DayCellText(list, r, c);
  }
  return out;
}

// The booking numbers in row order, which lets one comparison check both which bookings are listed
// and how they are sorted.
QStringList Numbers(const DbQuery& list, const QList<TDayColumn>& columns) {
  return Column(list, columns, "Αρ.Κράτησης");
}

}  // namespace

// Gives day 10 arrivals and departures in statuses 0 to 6, inserted out of number order so that a
// sorted list can't come from insertion order alone. The tests below name these bookings, so a
// change here alters their expected rows.
class DayLists : public DayFixture {
protected:
  void SetUp() override {
    DayFixture::SetUp();
    // Arrivals of day 10, in every status.
    add({.number = "B003", .status = 0, .room = "101", .arrival = 10, .departure = 17, .name = "Γιάννης"});
    add({.number = "B001", .status = 2, .room = "102", .arrival = 10, .departure = 12, .name = "Άννα", .inf = 1});
    // The move to 105 is planned for day 12 and not done, so the arrivals show this booking in its
    // first room with a star, "*103".
    add({.number = "B002",
         .status = 3,
         .room = "103",
         .arrival = 10,
         .departure = 14,
         .moveDay = 12,
         .moveRoom = "105",
         .name = "Βασίλης"});
    add({.number = "B004", .status = 4, .room = "105", .arrival = 10, .departure = 12});
    // Has no room, which keeps it out of the arrivals; C002 below has the same status and no room
    // either, yet the departures do list it.
    add({.number = "B005", .status = 1, .room = "", .arrival = 10, .departure = 12});
    add({.number = "B006", .status = 5, .room = "99", .arrival = 10, .departure = 11, .name = "Ζωή"});
    add({.number = "B007", .status = 6, .room = "201", .arrival = 10, .departure = 20, .name = "Έλενα"});
    // Arrives a day later: absent from the lists of day 10 and the sole arrival of day 11.
    add({.number = "B008", .status = 0, .room = "202", .arrival = 11, .departure = 20});
    // Departures of day 10.
    add({.number = "C010", .status = 0, .room = "101", .arrival = 5, .departure = 10});
    add({.number = "C002", .status = 1, .room = "", .arrival = 5, .departure = 10});
    add({.number = "C005", .status = 2, .room = "102", .arrival = 5, .departure = 10, .ac = true});
    add({.number = "C001", .status = 3, .room = "103", .arrival = 5, .departure = 10, .safe = true, .invoiced = true});
    add({.number = "C004", .status = 4, .room = "104", .arrival = 5, .departure = 10});
    add({.number = "C006", .status = 5, .room = "99", .arrival = 5, .departure = 10});
    add({.number = "C007", .status = 6, .room = "201", .arrival = 5, .departure = 10});
    // The finished move makes 202 the room shown at departure; compare B002, whose move is still
    // open.
    add({.number = "C003",
         .status = 2,
         .room = "105",
         .arrival = 5,
         .departure = 10,
         .moveDay = 7,
         .moveRoom = "202",
         .moveDone = true});
  }
};

// Of the eight bookings, B004 (status 4) is left out although it has a room, B005 for its missing
// room and B008 for its day. Statuses 2 and 3 carry the tick of the "Αφ" column.
TEST_F(DayLists, ArrivalsListEveryStatusButCancelledThatHasARoom) {
  TDayLists lists(*db);
  lists.setDay(Day(10));
  lists.Open();
  const DbQuery& a = lists.qryTodayArrivals;
  EXPECT_EQ(Numbers(a, ArrivalColumns), QStringList({"B001", "B002", "B003", "B006", "B007"}));
  EXPECT_EQ(Column(a, ArrivalColumns, "Αφ"), QStringList({"√", "√", "", "", ""}));
  EXPECT_EQ(Column(a, ArrivalColumns, "Δωμ"), QStringList({"102", "*103", "101", "99", "201"}));
  EXPECT_EQ(Column(a, ArrivalColumns, "Παιδ"), QStringList({"1", "", "", "", ""}));
  // Nights between arrival and departure, in booking-number order: B001 stays 12 - 10 = 2, B002 14
  // - 10 = 4 and B003 17 - 10 = 7.
  EXPECT_EQ(Column(a, ArrivalColumns, "Ημρ"), QStringList({"2", "4", "7", "1", "10"}));
  EXPECT_EQ(Column(a, ArrivalColumns, "Πράκτορας").first(), "Ήλιος Travel");
  EXPECT_EQ(Column(a, ArrivalColumns, "Τύπος"), QStringList({"DBL", "DBL", "DBL", "DBL", "STU"}));
}

// A room whose type row is gone (deleted by an older program, which did not look at the rooms):
// every list that joins a booking's room to its type still shows the booking, only without the
// type.
TEST_F(DayLists, ABookingInARoomWhoseTypeIsGoneIsStillListed) {
  exec(
      "INSERT INTO guests_offers (guest_name, arrival, departure, room_type_id) VALUES "
      "('Ζωή', '2026-07-11', '2026-07-14', 2)");
  TDayLists lists(*db);
  lists.setDay(Day(10));
  // Reads a field by name from the raw rows, for a query that is not shown through the day view's
  // columns.
  auto texts = [](const DbQuery& q, const char* field) {
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r) out << q.value(r, q.fieldIndex(QString::fromLatin1(field))).toString();
    return out;
  };
  // Each list is kept as a function, not as a result, so that the same reading can run once before
  // the type is deleted and once after.
  const struct {
    const char* list;
    std::function<QStringList()> rows;
    QString inRoomOfGoneType;  // a row of the booking in a room of type 2
  } cases[] = {
      {"the day view's arrivals",
       [&] {
         lists.Open();
         return Numbers(lists.qryTodayArrivals, ArrivalColumns);
       },
       "B007"},
      {"the stay tax payments' arrivals",
       [&] {
         DbQuery q(*db, StayFeeArrivalsSql());
         q.setDate("report_date", Day(10));
         q.open();
         return texts(q, "booking_number");
       },
       "B007"},
      {"the bookings of a room in the exchange window",
       [&] {
         // A new window for each reading, so the second one can't pass on items left over from the
         // first. The booking combo shows guest names, hence the name of B007 as the expected row
         // and not its number.
         TfrmBookingsSwapRooms w(*db);
         w.cbxRoom2->addItem("201");
         w.cbxRoom2Select();
         QStringList out;
         for (int i = 0; i < w.dblcbBooking2->count(); ++i) out << w.dblcbBooking2->itemText(i);
         return out;
       },
       "Έλενα"},
  };
  QList<QStringList> before;
  for (const auto& c : cases) {
    before << c.rows();
    // Without this check a list that was empty from the start would equal itself after the
    // deletion and the test would prove nothing.
    EXPECT_TRUE(before.last().join('|').contains(c.inRoomOfGoneType)) << c.list;
  }
  // Rooms 201 and 202 keep room_type_id 2, which now points to no row; an inner join to room_types
  // would drop their bookings.
  exec("DELETE FROM room_types WHERE room_type_id = 2");
  for (qsizetype i = 0; i < before.size(); ++i) EXPECT_EQ(cases[i].rows(), before[i]) << cases[i].list;
  lists.Open();
  // Only the type cell of B007 in room 201 turns blank; the other four rows are of type 1.
  EXPECT_EQ(Column(lists.qryTodayArrivals, ArrivalColumns, "Τύπος"), QStringList({"DBL", "DBL", "DBL", "DBL", ""}));
}

// Statuses 4, 5 and 6 (C004, C006, C007) don't appear among the departures, whereas C002 does
// without a room. The reference d stays bound to the list's own query, so it shows the new order
// after each sort.
TEST_F(DayLists, DeparturesListTheSameBookingsInEveryOrder) {
  TDayLists lists(*db);
  lists.setDay(Day(10));
  lists.Open();
  const DbQuery& d = lists.qryTodayDepartures;
  EXPECT_EQ(Numbers(d, DepartureColumns), QStringList({"C001", "C002", "C003", "C005", "C010"}));
  EXPECT_EQ(Column(d, DepartureColumns, "Αν"), QStringList({"√", "", "", "", ""}));
  EXPECT_EQ(Column(d, DepartureColumns, "Τμ"), QStringList({"√", "", "", "", ""}));
  // The booking that moved shows the room it moved to.
  EXPECT_EQ(Column(d, DepartureColumns, "Δωμ"), QStringList({"103", "", "202", "102", "101"}));
  // The expected marks include three trailing spaces, which belong to the cell text and must match
  // exactly.
  EXPECT_EQ(Column(d, DepartureColumns, "Κλμ"), QStringList({"", "", "", "√   ", ""}));
  EXPECT_EQ(Column(d, DepartureColumns, "Χρμ"), QStringList({"√   ", "", "", "", ""}));

  ASSERT_TRUE(lists.SortDepartures("room_number"));
  // C002 has an empty room and therefore comes first, ahead of 101.
  EXPECT_EQ(Numbers(d, DepartureColumns), QStringList({"C002", "C010", "C005", "C001", "C003"}));
  ASSERT_TRUE(lists.SortDepartures("booking_number"));
  EXPECT_EQ(Numbers(d, DepartureColumns), QStringList({"C001", "C002", "C003", "C005", "C010"}));
  // A field that can't be sorted by is refused and leaves the previous order in force.
  EXPECT_FALSE(lists.SortDepartures("note"));
  EXPECT_EQ(lists.departuresOrder(), doBookingNumber);
}

TEST_F(DayLists, ArrivalTitleClicksSortAndTheOrderStaysAcrossDays) {
  TDayLists lists(*db);
  lists.setDay(Day(10));
  lists.Open();
  const DbQuery& a = lists.qryTodayArrivals;
  struct Case {
    const char* field;
    // The name order needs Greek collation: by code point the accented Έ of B007 would precede the
    // Β of B002, but here it follows Γ. In stay_days the nights run 1, 2, 4, 7, 10. Booking number
    // comes last, after other orders have been applied, so it has to sort the rows back.
    QStringList numbers;
  } const cases[] = {
      {"room_number", {"B006", "B003", "B001", "B002", "B007"}},
      {"name_1", {"B001", "B002", "B003", "B007", "B006"}},
      {"stay_days", {"B006", "B001", "B002", "B003", "B007"}},
      {"booking_number", {"B001", "B002", "B003", "B006", "B007"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ASSERT_TRUE(lists.SortArrivals(c.field));
    EXPECT_EQ(Numbers(a, ArrivalColumns), c.numbers);
  }
  EXPECT_FALSE(lists.SortArrivals("display_name"));
  EXPECT_FALSE(lists.SortArrivals("note"));

  // Day 11 has a single arrival, whose position can't reveal the order, so the kept order is also
  // read from arrivalsOrder().
  lists.SortArrivals("room_number");
  lists.setDay(Day(11));
  lists.Open();
  EXPECT_EQ(lists.arrivalsOrder(), doRoom);
  EXPECT_EQ(Numbers(a, ArrivalColumns), QStringList({"B008"}));
}

TEST(DayCaption, MarksYesterdayTodayAndTomorrow) {
  // The weekday is Greek on a workstation whose system speaks another language.
  const QLocale system;
  // The default locale is shared by the whole process, so it is put back before the test ends. The
  // three checks after that compare only the end of the caption and do not depend on the weekday's
  // language.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QDate today(2026, 7, 15);
  EXPECT_EQ(DayCaption(today, today), "Τετάρτη 15/07/26  ( Σ )");
  // Two days before today already gets no mark.
  EXPECT_EQ(DayCaption(QDate(2026, 7, 13), today), "Δευτέρα 13/07/26");
  EXPECT_EQ(DayCaption(QDate(2026, 7, 19), today), "Κυριακή 19/07/26");
  QLocale::setDefault(system);
  EXPECT_TRUE(DayCaption(today.addDays(-1), today).endsWith("14/07/26  ( Χ )"));
  EXPECT_TRUE(DayCaption(today.addDays(1), today).endsWith("16/07/26  ( Α )"));
  EXPECT_TRUE(DayCaption(today.addDays(2), today).endsWith("17/07/26"));
}

// N1 is added after N2 but is printed first, as room 99 precedes 101; N0 is left out for its
// status 4. The ruler's 95 dashes match the heading: 5 for the room, four times 3 + 16 for the
// names, 3 + 11 for the number.
TEST_F(DayFixture, NamesListOfTheDayLineByLine) {
  add({.number = "N2",
       .status = 0,
       .room = "101",
       .arrival = 3,
       .departure = 5,
       .name = "Παπαδοπούλου Αικατερίνη"});  // 23 characters: cut to 16
  add({.number = "N1", .status = 2, .room = "99", .arrival = 3, .departure = 5, .name = "Smith"});
  add({.number = "N0", .status = 4, .room = "102", .arrival = 3, .departure = 5});
  // Booking has no member for the second name, so it is written directly.
  exec("UPDATE bookings SET name_2 = 'Ann' WHERE booking_number = 'N1'");

  const QStringList lines = ArrivalNamesLines(*db, Day(3));
  const QString empty16(16, u' ');
  EXPECT_EQ(lines,
            QStringList({
                "04/07/26",
                " ",
                "  ΔΩΜ | ΟΝΟΜΑ 1          | ΟΝΟΜΑ 2          | ΟΝΟΜΑ 3          | ΟΝΟΜΑ 4          | ΑΡ.ΚΡΑΤΗΣΗΣ",
                QString(95, u'-'),
                "   99 | Smith            | Ann              | " + empty16 + " | " + empty16 + " | N1 ",
                "  101 | Παπαδοπούλου Αικ | " + empty16 + " | " + empty16 + " | " + empty16 + " | N2 ",
            }));
  // A day without arrivals gives no lines at all, not even the date and heading.
  EXPECT_TRUE(ArrivalNamesLines(*db, Day(4)).isEmpty());
}

TEST_F(DayFixture, ArrivalsPrintRowsHoldAHundredAndSayWhenThereAreMore) {
  // Gives the operator the kind opposite to that of A000, so flag 0 shows which of the two was
  // used: A000 has 0 and a true flag, A001 has 1 and a false one.
  exec("UPDATE touroper SET voucher_type = 1 WHERE touroper_id = 1");
  for (int i = 0; i < 101; ++i)
    add({.number = QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0')),
         .room = "101",
         .arrival = 2,
         .departure = 4,
         .voucherType = i == 1 ? 1 : 0});
  TDayLists lists(*db);
  lists.setDay(Day(2));
  lists.Open();
  // Leaves the cursor in the middle of the list: the rows must still start at A000, and the cursor
  // must end on row 0.
  lists.qryTodayArrivals.seek(7);
  const TArrivalsPrintData data = ArrivalsPrintData(lists.qryTodayArrivals);
  EXPECT_TRUE(data.Overflow);
  // 101 bookings, A000 to A100, arrive: the last is dropped and reported through Overflow. The
  // size is asserted because the lines below index into the lists.
  ASSERT_EQ(data.Bookings.size(), 100);
  ASSERT_EQ(data.Flags.size(), 100);
  EXPECT_EQ(data.Bookings.first().booking_number, "A000");
  EXPECT_EQ(data.Bookings.last().booking_number, "A099");
  EXPECT_EQ(data.Bookings.first().TourOperName, "Ήλιος Travel");
  // The booking's own document kind decides, not the tour operator's.
  EXPECT_TRUE(data.Flags[0]);
  EXPECT_FALSE(data.Flags[1]);
  EXPECT_EQ(lists.qryTodayArrivals.row(), 0);

  lists.setDay(Day(3));
  lists.Open();
  const TArrivalsPrintData none = ArrivalsPrintData(lists.qryTodayArrivals);
  EXPECT_FALSE(none.Overflow);
  EXPECT_TRUE(none.Bookings.isEmpty());
}
