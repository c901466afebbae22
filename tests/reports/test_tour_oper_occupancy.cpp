// Occupancy per tour operator: nights per month and the shares as tables, the grid's texts in
// the three views, the statements on a fixture of the real server, the window offscreen.
#include "common/ParamsHotel.h"
#include "kit/TextGridModel.h"
#include "platform/core/Dates.h"
#include "reports/ReportYear.h"
#include "reports/TourOperOccupancy.h"
#include "reports/frmStatOccupancyTouroper.h"
#include "support/PointSeparators.h"
#include "support/MouseOver.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <map>

namespace {
// The id, the name (read as UTF-8) and the plan colour are set here; the nights and shares keep
// their defaults, as filling them is the job of the calculation under test.
TOccupancyTourOper Oper(int id, const char* name, int color = 0) {
  TOccupancyTourOper t;
  t.TourOperId = id;
  t.DisplayName = QString::fromUtf8(name);
  t.PlanColor = color;
  return t;
}

// The order counts: the tests reach ALPHA as TourOpers[0] and BETA as TourOpers[1], so a new
// operator belongs at the end of the list.
const QList<TOccupancyTourOper> TwoOpers = {Oper(1, "ALPHA", 0x0000FF), Oper(2, "BETA", 0xFF0000)};

// The braces fill the stay in the order of its fields: room, arrival, departure, operator.
// BookingId is not given, and a test that needs one sets it afterwards. Bookings here leave the
// room empty; former guests need it when rooms or repeated stays are counted.
TTourOperStay Stay(QDate arrival, QDate departure, int oper = 1, const char* room = "") {
  return {QString::fromLatin1(room), arrival, departure, oper};
}

// Months without nights are left out of the map, so an expected value lists just the months that
// have some, and a night that lands in a wrong month still shows up as an extra key.
std::map<int, int> NightsOf(const TOccupancyTourOper& t) {
  std::map<int, int> m;
  // Nights is indexed by the month's own number, 1 to 12, not from 0.
  for (int month = 1; month <= 12; ++month)
    if (t.Nights[month] != 0) m[month] = t.Nights[month];
  return m;
}

// This form reads a grid model as the window shows it; the one below reads the cells straight from
// OccupancyGridCells, without any window.
QStringList Row(const TTextGridModel& grid, int row) {
  QStringList texts;
  for (int c = 0; c < grid.columnCount(); ++c) texts << grid.text(row, c);
  return texts;
}
// The row is not checked here, so a caller makes sure first that the cells have that many rows.
QStringList Row(const TGridCells& cells, int row) {
  QStringList texts;
  for (const TGridCell& c : cells[row]) texts << c.text;
  return texts;
}
}  // namespace

// A stay covers the nights from its arrival up to, but not including, its departure day. From 15
// January to 20 April that gives 31 - 14 = 17 nights in January, 28 and 31 in the full months, and
// 19 in April.
TEST(TourOperOccupancyCount, NightsFallInTheirOwnMonthInsideTheWindow) {
  struct Case {
    const char* what;
    // The window is a year with its first and last month, both included.
    int year, first, last;
    TTourOperStay stay;
    std::map<int, int> nights;
  } cases[] = {
      {"arrival before the window: only the nights of May", 2025, 5, 10, Stay({2025, 4, 28}, {2025, 5, 3}), {{5, 2}}},
      {"the night of the departure day is not counted", 2025, 5, 10, Stay({2025, 10, 30}, {2025, 10, 31}), {{10, 1}}},
      {"nights after the window are cut off", 2025, 5, 10, Stay({2025, 10, 30}, {2025, 11, 5}), {{10, 2}}},
      {"a stay around the whole window fills every month",
       2025,
       5,
       10,
       Stay({2025, 4, 20}, {2025, 11, 10}),
       {{5, 31}, {6, 30}, {7, 31}, {8, 31}, {9, 30}, {10, 31}}},
      {"more than two months: every month its own nights",
       2025,
       1,
       12,
       Stay({2025, 1, 15}, {2025, 4, 20}),
       {{1, 17}, {2, 28}, {3, 31}, {4, 19}}},
      {"a leap February has 29 nights", 2024, 2, 2, Stay({2024, 2, 1}, {2024, 3, 1}), {{2, 29}}},
      {"February of a common year ends on the 28th", 2025, 1, 2, Stay({2025, 2, 27}, {2025, 3, 3}), {{2, 2}}},
      {"next year's January is not this January", 2025, 1, 12, Stay({2025, 12, 28}, {2026, 1, 5}), {{12, 4}}},
      {"last year's December is not this December", 2025, 1, 12, Stay({2024, 12, 28}, {2025, 1, 3}), {{1, 2}}},
  };
  // Each stay goes in as a booking of ALPHA, with no former guests. The last value of the window
  // is the hotel, 0 for no choice of one; then come the number of rooms and the year taken as the
  // present one.
  for (const Case& c : cases) {
    const TTourOperOccupancy o = CalcTourOperOccupancy(TwoOpers, {}, {c.stay}, {c.year, c.first, c.last, 0}, 10, 2025);
    EXPECT_EQ(NightsOf(o.TourOpers[0]), c.nights) << c.what;
    // The month totals are added up apart from the operator's nights, over the whole year, so a
    // night counted in Occupied outside the window fails here even when ALPHA's own months are
    // right.
    int total = 0;
    for (int m = 1; m <= 12; ++m) total += o.Occupied[m];
    int expected = 0;
    for (auto [m, n] : c.nights) expected += n;
    EXPECT_EQ(total, expected) << c.what;
  }
}

TEST(TourOperOccupancyCount, WindowDaysAndRoomsOfTheCapacity) {
  // The window's first and last nights, cut to the window.
  const TTourOperOccupancy o =
      CalcTourOperOccupancy(TwoOpers, {}, {Stay({2025, 4, 28}, {2025, 5, 3}), Stay({2025, 10, 20}, {2025, 11, 4})},
                            {2025, 5, 10, 0}, 10, 2025);
  // The arrival of 28 April is moved up to the first day of the window.
  EXPECT_EQ(o.MinArrival, QDate(2025, 5, 1));
  // MaxDeparture is a departure, the day after the last counted night: the stay until 4 November
  // is cut to 1 November because its last night inside the window is 31 October.
  EXPECT_EQ(o.MaxDeparture, QDate(2025, 11, 1));
  // A past year counts the distinct rooms of its former guests; this year and later the rooms.
  const QList<TTourOperStay> old = {Stay({2020, 6, 1}, {2020, 6, 5}, 1, "101"),
                                    Stay({2020, 6, 2}, {2020, 6, 5}, 2, "102"),
                                    Stay({2020, 7, 1}, {2020, 7, 5}, 1, "101")};
  // Room 101 occurs twice among the three former stays, so 2020 counts two rooms; for the other
  // years the 10 handed in is expected.
  struct {
    int year, rooms;
  } cases[] = {{2020, 2}, {2025, 10}, {2026, 10}};
  for (const auto& c : cases) {
    QList<TTourOperStay> stays = old;
    // The comma joins both assignments into the single statement of this loop without braces; as
    // two statements, the second would fall outside the loop. Moving both dates by whole years
    // keeps the stays in June and July of the year tried.
    for (TTourOperStay& s : stays)
      s.Arrival = s.Arrival.addYears(c.year - 2020), s.Departure = s.Departure.addYears(c.year - 2020);
    const TTourOperOccupancy r = CalcTourOperOccupancy(TwoOpers, stays, {}, {c.year, 6, 7, 0}, 10, 2025);
    EXPECT_EQ(r.Rooms, c.rooms) << c.year;
    // June has 30 nights per room: 60 for the two rooms of 2020, 300 for ten rooms.
    EXPECT_EQ(r.Capacity[6], 30 * c.rooms);
    // February lies outside the window of June and July, yet its capacity is filled too, with the
    // length it has in that year: 29 * 2 = 58 in 2020, 28 * 10 = 280 in 2025.
    EXPECT_EQ(r.Capacity[2], QDate(c.year, 2, 1).daysInMonth() * c.rooms);
  }
  // No stay at all: nothing to show.
  EXPECT_TRUE(CalcTourOperOccupancy(TwoOpers, {}, {}, {2025, 5, 10, 0}, 10, 2025).isEmpty());
}

TEST(TourOperOccupancyCount, FormerGuestsOfOneStayCountOnce) {
  // The guests of one room and arrival are one stay; the same room's next stay counts again,
  // whether or not another room lies between them in the order.
  const QList<TTourOperStay> old = {
      Stay({2025, 6, 1}, {2025, 6, 5}, 1, "101"), Stay({2025, 6, 1}, {2025, 6, 5}, 1, "101"),
      Stay({2025, 6, 5}, {2025, 6, 8}, 1, "101"), Stay({2025, 6, 8}, {2025, 6, 9}, 2, "102"),
      Stay({2025, 6, 9}, {2025, 6, 10}, 1, "101")};
  const TTourOperOccupancy o = CalcTourOperOccupancy(TwoOpers, old, {}, {2025, 6, 6, 0}, 10, 2025);
  // The two equal records of 1 to 5 June give 4 nights together, the next stay in room 101 gives
  // 3, and the one after the stay in room 102 gives 1.
  EXPECT_EQ(o.TourOpers[0].Nights[6], 4 + 3 + 1);
  EXPECT_EQ(o.TourOpers[1].Nights[6], 1);
}

// A stay may be present both as a former guest and as its booking. The booking id decides whether
// the two are one.
TEST(TourOperOccupancyCount, ABookingArchivedAmongTheFormerGuestsCountsOnce) {
  TTourOperStay archived = Stay({2025, 6, 1}, {2025, 6, 5}, 1, "101");
  archived.BookingId = 7;
  struct Case {
    const char* what;
    int bookingId;
    int nights;
  } cases[] = {
      {"the same booking", 7, 4},
      {"another booking of the same days", 8, 8},
      {"a booking of unknown id is never matched", 0, 8},
  };
  for (const Case& c : cases) {
    // Days and operator equal those of the archived stay, so the id alone makes the difference
    // between 4 nights and 4 + 4 = 8.
    TTourOperStay booking = Stay({2025, 6, 1}, {2025, 6, 5});
    booking.BookingId = c.bookingId;
    const TTourOperOccupancy o = CalcTourOperOccupancy(TwoOpers, {archived}, {booking}, {2025, 6, 6, 0}, 10, 2025);
    EXPECT_EQ(o.Occupied[6], c.nights) << c.what;
  }
}

TEST(TourOperOccupancyCount, NightsOfAnOperatorNotListedCountInTheMonthOnly) {
  // Operator 0 is not in TwoOpers: its 3 nights stand beside a single night of BETA.
  const TTourOperOccupancy o = CalcTourOperOccupancy(TwoOpers, {Stay({2025, 6, 1}, {2025, 6, 4}, 0, "101")},
                                                     {Stay({2025, 6, 1}, {2025, 6, 2}, 2)}, {2025, 6, 6, 0}, 10, 2025);
  // The month keeps the unlisted operator's nights, 3 + 1; they are also reported on their own in
  // UnknownOperatorNights.
  EXPECT_EQ(o.Occupied[6], 4);
  EXPECT_EQ(o.UnknownOperatorNights, 3);
  EXPECT_EQ(o.TourOpers[0].Total, 0);
  EXPECT_FALSE(o.TourOpers[0].Active);
  EXPECT_EQ(o.TourOpers[1].Total, 1);
  // The share is taken of the month's whole 4 nights, the unlisted ones included: 1 of 4 is 25 %.
  // The listed operators' shares therefore need not add up to 100 here.
  EXPECT_FLOAT_EQ(o.TourOpers[1].Relative[6], 25.0f);
}

// Ten rooms, June and July 2025: ALPHA 30 nights in June, BETA 10 in June and 31 in July.
TTourOperOccupancy SharesFixture(int rooms) {
  // Three stays of 10 nights make ALPHA's 30. BETA's stay from 21 June to 1 August has 10 nights
  // in June and 31 in July.
  QList<TTourOperStay> bookings;
  for (int r = 0; r < 3; ++r) bookings << Stay({2025, 6, 1}, {2025, 6, 11}, 1);
  bookings << Stay({2025, 6, 21}, {2025, 8, 1}, 2);
  return CalcTourOperOccupancy(TwoOpers, {}, bookings, {2025, 6, 7, 0}, rooms, 2025);
}

// Relative shares divide by the occupied nights, absolute ones by the capacity. June has 40 nights
// of 300, so ALPHA's 30 are 75 % relative and 10 % absolute.
TEST(TourOperOccupancyShares, RelativeAndAbsoluteShares) {
  const TTourOperOccupancy o = SharesFixture(10);
  EXPECT_EQ(o.Occupied[6], 40);
  EXPECT_EQ(o.Occupied[7], 31);
  EXPECT_EQ(o.Capacity[6], 300);
  EXPECT_EQ(o.Capacity[7], 310);
  EXPECT_EQ(o.TotalOccupied, 71);
  // The total takes in just the months of the window, 300 + 310, although Capacity is filled for
  // other months as well.
  EXPECT_EQ(o.TotalCapacity, 610);
  EXPECT_EQ(o.ActiveCount, 2);
  const TOccupancyTourOper& a = o.TourOpers[0];
  const TOccupancyTourOper& b = o.TourOpers[1];
  EXPECT_EQ(a.Total, 30);
  EXPECT_EQ(b.Total, 41);
  EXPECT_FLOAT_EQ(a.Relative[6], 75.0f);
  EXPECT_FLOAT_EQ(b.Relative[6], 25.0f);
  EXPECT_FLOAT_EQ(b.Relative[7], 100.0f);
  EXPECT_FLOAT_EQ(a.Absolute[6], 10.0f);
  EXPECT_FLOAT_EQ(b.Absolute[6], float(1000.0 / 300.0));
  // The shares over the whole window divide the sums, 30 of 71 nights; they are not a mean of the
  // monthly shares.
  EXPECT_FLOAT_EQ(a.TotalRelative, float(3000.0 / 71.0));
  EXPECT_FLOAT_EQ(b.TotalAbsolute, float(4100.0 / 610.0));
  EXPECT_FLOAT_EQ(o.GrandAbsolute, float(7100.0 / 610.0));
  EXPECT_FLOAT_EQ(o.MonthAbsolute[7], 10.0f);
}

TEST(TourOperOccupancyShares, GridTextsOfTheThreeViews) {
  // Held until the end of the test, since the expected texts write their shares with a decimal
  // point.
  const PointSeparators points;
  const TTourOperOccupancy o = SharesFixture(10);
  // Row 0 holds the titles, row 1 the month totals, then one row per operator. Column 0 is the
  // name, column 1 the operator's total, and the months follow from column 2.
  struct Case {
    TOccupancyView view;
    // Numbers are padded to six characters and shares to eight with the sign, so the spaces are
    // part of what is compared. A month without nights gives an empty text, not a zero.
    QStringList titles, totals, alpha, beta;
  } cases[] = {
      {ovNumbers,
       {"ΓΕΝΙΚΟ ΣΥΝΟΛΟ :     71", "ΣΥΝ ΠΡΑΚΤΟΡΑ", "ΙΟΥΝΙΟΣ", "ΙΟΥΛΙΟΣ"},
       {"ΣΥΝΟΛΟ ΜΗΝΑ", "", "    40", "    31"},
       {"ALPHA", "    30", "    30", ""},
       {"BETA", "    41", "    10", "    31"}},
      {ovRelative,
       {"", "ΣΥΝ ΠΡΑΚΤΟΡΑ", "ΙΟΥΝΙΟΣ", "ΙΟΥΛΙΟΣ"},
       {"ΣΥΝΟΛΟ ΜΗΝΑ", "", "", ""},
       {"ALPHA", " 42.25 %", " 75.00 %", ""},
       {"BETA", " 57.75 %", " 25.00 %", "100.00 %"}},
      {ovAbsolute,
       {"ΓΕΝΙΚΟ ΣΥΝΟΛΟ :  11.64 %", "ΣΥΝ ΠΡΑΚΤΟΡΑ", "ΙΟΥΝΙΟΣ", "ΙΟΥΛΙΟΣ"},
       {"ΣΥΝΟΛΟ ΜΗΝΑ", "", " 13.33 %", " 10.00 %"},
       {"ALPHA", "  4.92 %", " 10.00 %", ""},
       {"BETA", "  6.72 %", "  3.33 %", " 10.00 %"}},
  };
  for (const Case& c : cases) {
    const TGridCells cells = OccupancyGridCells(o, c.view);
    // The rows are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(Row(cells, 0), c.titles) << c.view;
    EXPECT_EQ(Row(cells, 1), c.totals) << c.view;
    EXPECT_EQ(Row(cells, 2), c.alpha) << c.view;
    EXPECT_EQ(Row(cells, 3), c.beta) << c.view;
    // The mask drops the vertical part of the alignment, which is not under test.
    EXPECT_EQ(cells[2][0].alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(cells[2][1].alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }
}

TEST(TourOperOccupancyShares, NoRoomsGiveNoAbsoluteFigures) {
  const PointSeparators points;
  // Without rooms the capacity is 0 and an absolute share would divide by it.
  const TTourOperOccupancy o = SharesFixture(0);
  EXPECT_EQ(o.TotalCapacity, 0);
  // The operators keep their rows, numbers and relative shares; only the shares of a capacity
  // of nothing are left empty.
  EXPECT_EQ(Row(OccupancyGridCells(o, ovAbsolute), 3), QStringList({"BETA", "", "", ""}));
  EXPECT_EQ(OccupancyGridCells(o, ovAbsolute)[0][0].text, "");
  EXPECT_EQ(Row(OccupancyGridCells(o, ovRelative), 3), QStringList({"BETA", " 57.75 %", " 25.00 %", "100.00 %"}));
  EXPECT_EQ(Row(OccupancyGridCells(o, ovNumbers), 2), QStringList({"ALPHA", "    30", "    30", ""}));
}

TEST(TourOperOccupancyShares, HeaderTitlesTheChosenMonths) {
  const TGridCells h = OccupancyHeaderCells(1, 3);
  EXPECT_EQ(Row(h, 0), QStringList({"", "ΣΥΝ ΠΡΑΚΤΟΡΑ", "ΙΑΝΟΥΑΡΙΟΣ", "ΦΕΒΡΟΥΑΡΙΟΣ", "ΜΑΡΤΙΟΣ"}));
  EXPECT_EQ(Row(h, 1), QStringList({"ΣΥΝΟΛΟ ΜΗΝΑ", "", "", "", ""}));
  // One month still brings the two leading columns: 2 + 1.
  EXPECT_EQ(OccupancyHeaderCells(12, 12)[0].size(), 3);
  // An empty result shows the titles alone.
  TTourOperOccupancy empty;
  // The months are set by hand because the titles come from the result itself, not from a window
  // passed along.
  empty.FirstMonth = 5;
  empty.LastMonth = 10;
  EXPECT_EQ(OccupancyGridCells(empty, ovNumbers).size(), 2);
  EXPECT_EQ(OccupancyGridCells(empty, ovNumbers)[0].size(), 2 + 6);
}

class TourOperOccupancy : public DbTest {
protected:
  // Not run by itself: a test that needs the rows calls it first.
  void fixture() {
    exec(
        "INSERT INTO touroper (touroper_id, display_name, plan_color) VALUES "
        "(1, 'ALPHA', 255), (2, 'BETA', 16711680), (3, 'GAMMA', 65280)");
    // Hotel 1 gets two rooms and hotel 2 one, so the room count tells the choice of hotel apart:
    // 3, 2 or 1.
    exec("INSERT INTO rooms (room_number, hotel_id) VALUES ('101', 1), ('102', 1), ('401', 2)");
    // Former guests: two guests of one stay (its booking is still there, checked out), a stay
    // around the whole window, one of hotel 2, one of another year, a guest whose operator was
    // deleted.
    exec(
        "INSERT INTO old_guests (room_number, hotel_id, touroper_id, arrival, departure, booking_id) VALUES "
        "('101', 1, 1, '2024-06-01', '2024-06-05', 50), ('101', 1, 1, '2024-06-01', '2024-06-05', 50)");
    exec(
        "INSERT INTO old_guests (room_number, hotel_id, touroper_id, arrival, departure) VALUES "
        "('102', 1, 2, '2024-04-20', '2024-11-03'), ('401', 2, 1, '2024-07-01', '2024-07-11'), "
        "('101', 1, 1, '2023-06-01', '2023-06-05'), ('101', 1, NULL, '2024-09-01', '2024-09-03')");
    // Bookings of every status: the cancelled one (4) is left out.
    exec(
        "INSERT INTO bookings (hotel_id, booking_status, touroper_id, arrival, departure) VALUES "
        "(1, 0, 3, '2024-08-01', '2024-08-02'), (1, 1, 3, '2024-08-01', '2024-08-02'), "
        "(1, 2, 3, '2024-08-01', '2024-08-02'), (1, 3, 3, '2024-08-01', '2024-08-02'), "
        "(1, 4, 3, '2024-08-01', '2024-08-31'), (1, 5, 3, '2024-08-01', '2024-08-02'), "
        "(2, 6, 3, '2024-08-01', '2024-08-02'), (1, 0, 3, '2024-04-25', '2024-05-01')");
    // The id is written out to equal that of the two former guests above; the stay then counts 4
    // nights for ALPHA, not 8.
    exec(
        "INSERT INTO bookings (booking_id, hotel_id, booking_status, touroper_id, arrival, departure) VALUES "
        "(50, 1, 3, 1, '2024-06-01', '2024-06-05')");
  }
};

TEST_F(TourOperOccupancy, StatementsReadTheWindowOfTheChosenHotels) {
  fixture();
  const QList<TOccupancyTourOper> opers = ReadOccupancyTourOpers(*db);
  ASSERT_EQ(opers.size(), 3);
  EXPECT_EQ(opers[1].DisplayName, "BETA");
  EXPECT_EQ(opers[1].PlanColor, 16711680);
  EXPECT_EQ(ReadOccupancyRoomCount(*db, 0), 3);
  EXPECT_EQ(ReadOccupancyRoomCount(*db, 1), 2);
  EXPECT_EQ(ReadOccupancyRoomCount(*db, 2), 1);

  // The occupied nights are the three operators' plus the deleted one's 2, which belong to hotel
  // 1: 14 + 184 + 6 + 2 = 206 for both hotels, 4 + 184 + 5 + 2 = 195 for hotel 1.
  struct Case {
    int hotel;
    int alpha, beta, gamma, occupied, rooms;
  } cases[] = {
      // ALPHA 4 + 10 (hotel 2), BETA the 184 nights of May..October, GAMMA six one-night bookings;
      // the deleted operator's 2 nights count in the month totals only.
      {0, 14, 184, 6, 206, 3},
      {1, 4, 184, 5, 195, 2},
      {2, 10, 0, 1, 11, 1},
  };
  for (const Case& c : cases) {
    // 2024 is past when the present year is 2025, so the rooms come from the former guests. The 99
    // handed in is a number that must not turn up in Rooms.
    const TTourOperOccupancy o = LoadTourOperOccupancy(*db, opers, {2024, 5, 10, c.hotel}, 99, 2025);
    EXPECT_EQ(o.TourOpers[0].Total, c.alpha) << c.hotel;
    EXPECT_EQ(o.TourOpers[1].Total, c.beta) << c.hotel;
    EXPECT_EQ(o.TourOpers[2].Total, c.gamma) << c.hotel;
    EXPECT_EQ(o.TotalOccupied, c.occupied) << c.hotel;
    EXPECT_EQ(o.Rooms, c.rooms) << c.hotel;
  }
  // Former guests come in the order arrival, length of the room number, room number.
  exec(
      "INSERT INTO old_guests (room_number, hotel_id, touroper_id, arrival, departure) VALUES "
      "('1001', 1, 1, '2024-06-01', '2024-06-02'), ('99', 1, 1, '2024-06-01', '2024-06-02')");
  QStringList rooms;
  for (const TTourOperStay& s : ReadOccupancyOldGuests(*db, {2024, 6, 6, 0})) rooms << s.RoomNumber;
  // Room 102 arrived in April and comes first. Among the arrivals of 1 June the shorter number
  // goes first; sorted as plain text, 1001 would stand before 101 and 99 last.
  EXPECT_EQ(rooms, QStringList({"102", "99", "101", "101", "1001"}));
}

TEST_F(TourOperOccupancy, ViewCaptionUnderTheMouseReadsBold) {
  TfrmStatOccupancyTouroper w(*db);
  w.show();
  // The dash after each name stands for a step at which no caption is bold, so a caption must also
  // lose the bold again.
  EXPECT_EQ(BoldWhileMovingOver({w.rbRelativePercent, w.rbAbsolutePercent, w.rbNumeric}),
            "rbRelativePercent, -, rbAbsolutePercent, -, rbNumeric, -");
}

TEST_F(TourOperOccupancy, WindowCalculatesAndSwitchesViews) {
  fixture();
  // These are globals shared with other tests, so they are put back at the end. The checks here
  // are EXPECT and not ASSERT, which would leave the test before that.
  const auto savedHotel1 = Hotel1Data, savedHotel2 = Hotel2Data;
  Hotel1Data[1] = QStringLiteral("ΑΚΡΟΓΙΑΛΙ");
  Hotel2Data[1] = QStringLiteral("ΠΑΡΑΡΤΗΜΑ");
  TfrmStatOccupancyTouroper w(*db);
  // isVisible() is true only when the window itself is shown, so the checks of the graph button
  // need this.
  w.show();
  EXPECT_EQ(w.cbxHotel->count(), 3);
  EXPECT_EQ(w.cbxHotel->itemText(2), "ΠΑΡΑΡΤΗΜΑ");
  EXPECT_EQ(w.lbNumOfRooms->text(), "Δωμάτια : 3");
  EXPECT_TRUE(w.rbRelativePercent->isChecked());
  EXPECT_FALSE(w.btGraph->isVisible());
  EXPECT_EQ(w.Grid()->rowCount(), 1);

  // The months cannot cross: a "from" after "to" goes back, a "to" before "from" goes forward.
  w.cbxFromMonth->setCurrentIndex(11);
  // The list counts from 0: the choice of December, 11, falls back to the last month, October at
  // 9.
  EXPECT_EQ(w.cbxFromMonth->currentIndex(), 9);
  w.cbxToMonth->setCurrentIndex(2);
  EXPECT_EQ(w.cbxToMonth->currentIndex(), 9);
  w.cbxFromMonth->setCurrentIndex(4);
  // May to October are six months, after the columns of the name and the operator's total.
  EXPECT_EQ(w.Grid()->columnCount(), 2 + 6);

  w.edYear->setValue(2024);
  w.btCalc->click();
  EXPECT_EQ(w.Grid()->rowCount(), 2 + 3);
  EXPECT_EQ(w.lbOpenFrom->text(), DateToStr(QDate(2024, 5, 1)));
  // The season ends on its last counted night, as the monthly occupancy window says it does.
  EXPECT_EQ(w.lbOpenTo->text(), DateToStr(QDate(2024, 10, 31)));
  // OpenSeasonTexts is given the departure, 1 November, and must come to the same last night.
  EXPECT_EQ(w.lbOpenTo->text(), OpenSeasonTexts(QDate(2024, 5, 1), QDate(2024, 11, 1)).to);
  EXPECT_TRUE(w.btGraph->isVisible());
  w.rbNumeric->setChecked(true);
  EXPECT_FALSE(w.btGraph->isVisible());
  // Rows 0 and 1 are titles and totals, so GAMMA, the third operator, stands in row 4.
  EXPECT_EQ(Row(*w.Grid(), 4).mid(0, 2), QStringList({"GAMMA", "     6"}));
  EXPECT_EQ(w.Grid()->text(1, 2 + 3), "    37");  // August: 31 of BETA, 6 bookings
  w.rbAbsolutePercent->setChecked(true);
  EXPECT_TRUE(w.btGraph->isVisible());
  EXPECT_TRUE(w.Grid()->text(0, 0).startsWith("ΓΕΝΙΚΟ ΣΥΝΟΛΟ :"));

  // A picture is saved when the variable names a folder; otherwise this step does nothing.
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (!folder.isEmpty()) {
    w.rbRelativePercent->setChecked(true);
    QCoreApplication::processEvents();
    w.grab().save(folder + "/occupancy_touroper.png");
  }

  // A month with nights in the last calculation and none now shows an empty month total.
  w.cbxHotel->setCurrentIndex(2);
  // Setting the index from code does not emit activated, which Qt keeps for a choice by the user,
  // so the signal is sent by hand.
  emit w.cbxHotel->activated(2);
  EXPECT_EQ(w.RoomCount, 1);
  w.rbNumeric->setChecked(true);
  w.btCalc->click();
  EXPECT_EQ(w.Grid()->text(1, 2 + 4), "");  // September: only hotel 1 had nights

  // No stay in the window: one cell; the labels keep their texts.
  w.edYear->setValue(2030);
  w.btCalc->click();
  EXPECT_EQ(w.Grid()->rowCount(), 1);
  EXPECT_EQ(w.Grid()->columnCount(), 1);
  // The date is that of the calculation before, for hotel 2, whose first night was 1 July 2024.
  EXPECT_EQ(w.lbOpenFrom->text(), DateToStr(QDate(2024, 7, 1)));

  // A second showing: the hotel list keeps three items, the view returns to relative.
  w.hide();
  // Hiding and showing again runs the window's preparation a second time, which must not add the
  // hotels to the list once more.
  w.show();
  EXPECT_EQ(w.cbxHotel->count(), 3);
  EXPECT_TRUE(w.rbRelativePercent->isChecked());
  Hotel1Data = savedHotel1;
  Hotel2Data = savedHotel2;
}
