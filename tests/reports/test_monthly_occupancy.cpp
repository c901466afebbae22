// Monthly occupancy: the counting of nights per month and the percentages as tables, the bar
// graph's geometry on a small panel, the statement on a fixture of the real server, and the
// window driven offscreen.
#include "common/Helpers.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "platform/core/Clock.h"
#include "reports/MonthlyOccupancy.h"
#include "reports/frmStatOccupancy.h"
#include "support/PointSeparators.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Checks the occupancy chain link by link, then as a whole. Literal stays go through
// CountOccupancy, which clips them to a span of months in one year and sets their nights against
// rooms times days; OccupancyDrawing turns that result into shapes. The fixture tests put bookings
// into the database, read them back as the same kind of stay, and let the window read, count and
// draw on a click. The window test changes process-wide hotel settings, so it has to put them back
// before it ends.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Nights of months 1..12 as a map of the months that have any.
std::map<int, int> NightsOf(const TMonthlyOccupancy& o) {
  std::map<int, int> nights;
  // Nights is indexed by month number, so slot 0 is not read. Months with zero nights stay out of
  // the map, which makes a night counted in a wrong month show up as an extra key.
  for (int m = 1; m <= 12; ++m)
    if (o.Nights[m] != 0) nights[m] = o.Nights[m];
  return nights;
}
}  // namespace

// A night belongs to the date on which it begins, so the departure day adds none. A stay from 28
// April to 3 May in a May to October window keeps the nights of 1 and 2 May; one from 30 October
// to 5 November keeps those of 30 and 31 October.
TEST(MonthlyOccupancyFigures, NightsFallInTheirMonthsInsideTheWindow) {
  struct Case {
    const char* what;
    TOccupancyStay stay;
    int year, from, to;
    std::map<int, int> nights;
  } cases[] = {
      {"arrival before the window", {D(2025, 4, 28), D(2025, 5, 3)}, 2025, 5, 10, {{5, 2}}},
      {"departure on the last day", {D(2025, 10, 29), D(2025, 10, 31)}, 2025, 5, 10, {{10, 2}}},
      {"departure after the window", {D(2025, 10, 30), D(2025, 11, 5)}, 2025, 5, 10, {{10, 2}}},
      {"around the whole window",
       {D(2025, 4, 1), D(2025, 12, 31)},
       2025,
       5,
       10,
       {{5, 31}, {6, 30}, {7, 31}, {8, 31}, {9, 30}, {10, 31}}},
      {"over more than two months",
       {D(2025, 5, 10), D(2025, 8, 20)},
       2025,
       5,
       10,
       {{5, 22}, {6, 30}, {7, 31}, {8, 19}}},
      {"into next year's January", {D(2025, 12, 30), D(2026, 1, 5)}, 2025, 1, 12, {{12, 2}}},
      {"from last year's December", {D(2024, 12, 30), D(2025, 1, 3)}, 2025, 1, 12, {{1, 2}}},
      {"February of a leap year", {D(2024, 2, 1), D(2024, 3, 1)}, 2024, 1, 12, {{2, 29}}},
      {"no night (same day)", {D(2025, 6, 1), D(2025, 6, 1)}, 2025, 5, 10, {}},
  };
  for (const Case& c : cases) {
    const TMonthlyOccupancy o = CountOccupancy({c.stay}, c.year, c.from, c.to, 10);
    EXPECT_EQ(NightsOf(o), c.nights) << c.what;
  }
}

// The percentage is optional because an empty month and a missing capacity must stay apart: 0 of
// 90 is 0.0, while 5 of 0 has no value.
TEST(MonthlyOccupancyFigures, PercentagesOfCapacity) {
  struct {
    qint64 nights, capacity;
    std::optional<double> percent;
  } cases[] = {
      {45, 90, 50.0},                                                  // 45 room-nights, 3 rooms, 30 days
      {1, 3, 33.3},         {2, 3, 66.7}, {0, 90, 0.0}, {1, 16, 6.2},  // 62.5 tenths: halves to even
      {3, 16, 18.8},                                                   // 187.5 tenths
      {5, 0, std::nullopt},                                            // no rooms: empty, not a division by zero
  };
  for (const auto& c : cases)
    EXPECT_EQ(OccupancyPercent(c.nights, c.capacity), c.percent) << c.nights << "/" << c.capacity;

  // February has its real length: the same 28 nights fill a common February, not a leap one.
  const auto february = [](int year, int nights) {
    // One stay in one room, so the capacity equals the days of the month: 28 nights are 28 of 28
    // in 2025, but 28 of 29 in 2024, which is 96.55 and rounds to 96.6.
    return CountOccupancy({{D(year, 2, 1), D(year, 2, 1).addDays(nights)}}, year, 2, 2, 1).Occupancy[2];
  };
  EXPECT_EQ(february(2025, 28), 100.0);
  EXPECT_EQ(february(2024, 28), 96.6);  // 28 of 29
  EXPECT_EQ(february(2024, 29), 100.0);

  // Two rooms, May (31 days) and June (30): the totals over the whole window.
  const TMonthlyOccupancy o =
      CountOccupancy({{D(2025, 5, 1), D(2025, 5, 31)}, {D(2025, 6, 1), D(2025, 7, 1)}}, 2025, 5, 6, 2);
  EXPECT_EQ(o.Occupancy[5], 48.4);  // 30 of 62
  EXPECT_EQ(o.Occupancy[6], 50.0);  // 30 of 60
  EXPECT_EQ(o.TotalNights, 60);
  EXPECT_EQ(o.TotalOccupancy, 49.2);  // 60 of 122
  EXPECT_FALSE(o.Occupancy[4].has_value()) << "months outside the window have no figure";
  EXPECT_EQ(o.FirstNight, D(2025, 5, 1));
  // The second guest leaves on 1 July, so the last night is the one that begins on 30 June.
  EXPECT_EQ(o.LastNight, D(2025, 6, 30));

  // Without rooms the nights are still counted, 1 to 8 May being 7, but neither the month nor the
  // total gets a percentage.
  const TMonthlyOccupancy none = CountOccupancy({{D(2025, 5, 1), D(2025, 5, 8)}}, 2025, 5, 6, 0);
  EXPECT_EQ(none.Nights[5], 7);
  EXPECT_FALSE(none.Occupancy[5].has_value());
  EXPECT_FALSE(none.TotalOccupancy.has_value());
}

// Day and month are kept, and 29 February gives way just where the target year lacks it. The move
// cannot be undone: 29 February 2024 becomes 28 February 2025, and that day goes back to 2024 as
// the 28th.
TEST(MonthlyOccupancyFigures, SameDayInAnotherYear) {
  struct {
    QDate date;
    int year;
    QDate moved;
  } cases[] = {
      {D(2024, 2, 29), 2025, D(2025, 2, 28)},
      {D(2024, 2, 29), 2028, D(2028, 2, 29)},
      {D(2025, 2, 28), 2024, D(2024, 2, 28)},
      {D(2025, 12, 15), 2024, D(2024, 12, 15)},
  };
  for (const auto& c : cases) EXPECT_EQ(SameDayInYear(c.date, c.year), c.moved) << c.date.toString().toStdString();
}

TEST(MonthlyOccupancyFigures, GraphGeometry) {
  const PointSeparators points;
  // May..October with 3 rooms: May full, June empty, July 45 of 93 room-nights.
  TMonthlyOccupancy o = CountOccupancy({{D(2025, 5, 1), D(2025, 6, 1)},
                                        {D(2025, 5, 1), D(2025, 6, 1)},
                                        {D(2025, 5, 1), D(2025, 6, 1)},
                                        {D(2025, 7, 1), D(2025, 7, 16)},
                                        {D(2025, 7, 1), D(2025, 7, 31)}},
                                       2025, 5, 10, 3);
  // The base line lies at 350, 50 pixels above the panel's bottom, and a bar rises from it by 3
  // pixels per per cent: 100 % has its top at 350 - 300 = 50, and 48.4 % gives 145.2, taken as
  // 145, so July's top is at 205.
  const TGraphDrawing d = OccupancyDrawing(o, 950, 400);
  // Columns of (950 - 100) / 6 = 141 pixels; a bar runs from 62 into its column up to i × 141.
  const QVector<TGraphShape> bars = d.of(TGraphKind::Bar);
  // June, August, September and October have no nights and get no bar, so July's bar is second in
  // the list although it stands in the third column. The size is asserted because the indexes
  // below need both bars.
  ASSERT_EQ(bars.size(), 2);
  EXPECT_EQ(bars[0].Rect, QRect(QPoint(62, 50), QPoint(140, 348))) << "a full month reaches y = 50";
  EXPECT_EQ(bars[1].Rect, QRect(QPoint(62 + 2 * 141, 350 - 145), QPoint(3 * 141 - 1, 348)));  // 48.4 %
  EXPECT_EQ(bars[0].Color, GraphBarColor);

  const QVector<TGraphShape> lines = d.of(TGraphKind::Line);
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0].Line, QLine(60, 5, 60, 400));
  EXPECT_EQ(lines[1].Line, QLine(0, 350, 890, 350));
  EXPECT_EQ(lines[2].Line, QLine(0, 27, 60, 27));
  EXPECT_EQ(lines[3].Line, QLine(60, 48, 890, 48)) << "the 100 % line lies two pixels above a full bar";
  // The percentage lines are measured from 348, again 3 pixels per per cent, so this one at 348 -
  // 75 = 273 marks 25 %.
  EXPECT_EQ(lines[6].Line, QLine(60, 348 - 75, 890, 348 - 75));

  // The first place of each text.
  QMap<QString, QPoint> at;
  // Texts repeat, as "0.00 %" does for each empty month, and keeping the first place ties that key
  // to June, the second column. A text that was not drawn reads as the point (0, 0), which no
  // check below expects.
  for (const TGraphShape& t : d.of(TGraphKind::Text))
    if (!at.contains(t.Text)) at.insert(t.Text, t.At);
  EXPECT_EQ(at.value("93"), QPoint(74, 5));  // May's nights over its column
  EXPECT_EQ(at.value("100.00 %"), QPoint(62, 355));
  EXPECT_EQ(at.value("0.00 %"), QPoint(62 + 141, 355)) << "a month at 0 % keeps its texts";
  EXPECT_EQ(at.value("ΜΑΙΟΣ"), QPoint(62, 375));
  EXPECT_EQ(at.value("ΟΚΤΩΒΡΙΟΣ"), QPoint(62 + 5 * 141, 375));
  EXPECT_EQ(at.value("ΣΥ/ΛΟ"), QPoint(10, 375));
  EXPECT_EQ(at.value("138"), QPoint(10, 5));       // 93 + 45 room-nights
  // May to October has 184 days, so 3 rooms offer 552 room-nights and 138 are a quarter of them.
  // The total has no space before its sign, unlike the months' texts, so the two cannot share a
  // key.
  EXPECT_EQ(at.value("25.00%"), QPoint(10, 355));  // 138 of 3 × 184
  EXPECT_EQ(at.value("100 %"), QPoint(10, 33));
  EXPECT_EQ(at.value("0 %"), QPoint(10, 333));
}

// Nearly every booking stands for one selection rule, and the tests recognise a stay by its
// arrival day. The unallocated, unconfirmed and cancelled ones share 1 June, so one let in wrongly
// appears as a second 06-01 in the list.
class MonthlyOccupancy : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Room 104 is not available, which leaves hotel 1 with 3 countable rooms out of 4.
    exec(
        "INSERT INTO rooms (room_number, hotel_id, available) VALUES "
        "('101', 1, 1), ('102', 1, 1), ('103', 1, 1), ('104', 1, 0), ('401', 2, 1)");
    exec(
        "INSERT INTO bookings (hotel_id, booking_status, booking_date, arrival, departure) VALUES "
        "(1, 0, '2025-01-10', '2025-04-28', '2025-05-03'), "
        "(1, 1, '2025-02-01', '2025-06-01', '2025-06-05'), "  // unallocated
        "(1, 6, '2025-02-01', '2025-06-01', '2025-06-05'), "  // unconfirmed: never
        "(1, 4, '2025-02-01', '2025-06-01', '2025-06-05'), "  // cancelled: never
        "(2, 2, '2024-06-01', '2025-07-01', '2025-07-11'), "
        "(1, 3, '2025-03-01', '2025-04-01', '2025-12-31'), "  // around the whole window
        "(1, 5, '2025-03-01', '2025-11-01', '2025-11-05'), "  // after it
        "(1, 0, '2025-05-01', '2025-10-31', '2025-11-02'), "  // arrives on its last day
        "(1, 0, '2025-03-01', '2025-04-20', '2025-05-01')");  // leaves on its first day
  }
};

// Hotel 0 stands for both hotels. In the last case both booking dates are inclusive: the booking
// made on 1 February itself is read, those of March and May 2025 and of June 2024 are not.
TEST_F(MonthlyOccupancy, StatementSelectsTheWindowHotelStatusesAndBookingDates) {
  struct Case {
    int hotel;
    bool unallocated, byBookingDate;
    QDate bookFrom, bookTo;
    QStringList arrivals;
  } cases[] = {
      {0, true, false, {}, {}, {"04-01", "04-28", "06-01", "07-01", "10-31"}},
      {0, false, false, {}, {}, {"04-01", "04-28", "07-01", "10-31"}},
      {1, true, false, {}, {}, {"04-01", "04-28", "06-01", "10-31"}},
      {2, true, false, {}, {}, {"07-01"}},
      {0, true, true, D(2025, 1, 1), D(2025, 2, 1), {"04-28", "06-01"}},
  };
  for (const Case& c : cases) {
    // The months are left at the request's defaults. The expected arrivals fit May to October: the
    // stay leaving on 1 May has no night there and is out, the one arriving on 31 October is in.
    TOccupancyRequest r;
    r.Year = 2025;
    r.Hotel = c.hotel;
    r.Unallocated = c.unallocated;
    r.ByBookingDate = c.byBookingDate;
    r.BookFrom = c.bookFrom;
    r.BookTo = c.bookTo;
    QStringList arrivals;
    // The list is compared in order and the fixture inserts 28 April before 1 April, so the stays
    // have to come back sorted by arrival.
    for (const TOccupancyStay& s : ReadOccupancyStays(*db, r)) arrivals << s.Arrival.toString("MM-dd");
    EXPECT_EQ(arrivals, c.arrivals) << "hotel " << c.hotel << (c.unallocated ? " with" : " without") << " unallocated"
                                    << (c.byBookingDate ? ", by booking date" : "");
  }
  EXPECT_EQ(ReadAvailableRooms(*db, 1), 3);
  EXPECT_EQ(ReadAvailableRooms(*db, 2), 1);
}

TEST_F(MonthlyOccupancy, WindowCountsClearsAndDrawsAgain) {
  // These settings are shared by the whole process and are set before the window is built, since
  // its hotel names and room numbers come from them. Keep the checks up to the restoring lines as
  // EXPECT: a failed ASSERT would return before them.
  const int savedDummy = DummyRooms;
  const QString savedName1 = Hotel1Data[1], savedName2 = Hotel2Data[1];
  DummyRooms = 1;
  Hotel1Data[1] = "Ξενοδοχείο Α";
  Hotel2Data[1] = "Ξενοδοχείο Β";
  TfrmStatOccupancy w(*db);
  w.show();
  const QDate today = Today();
  // From November on the window proposes the next year: in October 2025 it opens on 2025, in
  // November 2025 on 2026.
  EXPECT_EQ(w.edYear->value(), today.year() + (today.month() >= 11 ? 1 : 0));
  EXPECT_EQ(w.dtBookToDate->date(), SameDayInYear(today, w.edYear->value()));
  EXPECT_EQ(w.cbxHotel->count(), 3);
  EXPECT_EQ(w.cbxHotel->itemText(1), "Ξενοδοχείο Α");
  EXPECT_EQ(w.edHotelRooms1->value(), 2) << "available rooms less the dummy rooms";
  EXPECT_EQ(w.edHotelRooms2->value(), 0);
  EXPECT_FALSE(w.dtBookFromDate->isEnabled());

  // A booking date of 29 February moves to the 28th in a common year.
  w.edYear->setValue(2025);
  w.dtBookFromDate->setDate(D(2024, 2, 29));
  w.edYear->setValue(2026);
  // The booking date moves by as many years as the year box does, here one, and does not take over
  // the box's year: 2024 becomes 2025 while the box goes from 2025 to 2026.
  EXPECT_EQ(w.dtBookFromDate->date(), D(2025, 2, 28));
  w.edYear->setValue(2025);

  // The "to" month never lies before the "from" month.
  w.cbxFromMonth->setCurrentIndex(5);
  // The month boxes count from 0, so this asks for May while "from" is June, and the box stays at
  // June. "From" therefore has to be lowered first to reach May to October below.
  w.cbxToMonth->setCurrentIndex(4);
  EXPECT_EQ(w.cbxToMonth->currentIndex(), 5);
  w.cbxFromMonth->setCurrentIndex(4);
  w.cbxToMonth->setCurrentIndex(9);

  w.edHotelRooms1->setValue(3);
  w.edHotelRooms2->setValue(1);
  w.btCalc->click();
  EXPECT_EQ(w.RoomsCount, 4);
  // In May the stay from 28 April adds the nights of 1 and 2 May, and the stay around the window
  // adds 31. In October the guest arriving on the 31st adds one night to the same 31.
  EXPECT_EQ(w.Result.Nights[5], 2 + 31);
  EXPECT_EQ(w.Result.Nights[10], 31 + 1);
  EXPECT_EQ(w.lbOpenFrom->text(), "01/05/25");
  EXPECT_EQ(w.lbOpenTo->text(), "31/10/25");
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (!folder.isEmpty()) {
    QCoreApplication::processEvents();
    w.grab().save(folder + "/stat_occupancy.png");
  }

  // A change blanks the graph once; the next repaint draws the last calculation again.
  const QRect bar = OccupancyDrawing(w.Result, w.pnlGraph->width(), w.pnlGraph->height()).of(TGraphKind::Bar)[0].Rect;
  const auto barShown = [&] { return w.pnlGraph->grab().toImage().pixelColor(bar.center()) == GraphBarColor; };
  EXPECT_TRUE(barShown());
  w.cbUnallocated->setChecked(false);  // not a clearing change
  w.cbEnableBookingDates->setChecked(true);
  EXPECT_TRUE(w.dtBookFromDate->isEnabled());
  // Grabbing the panel paints it, so each call of barShown uses up one repaint. That is why the
  // same question has two answers in a row, and why an extra call in between would break the test.
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(barShown());

  // Hotel 1 alone, without unallocated bookings: its rooms only, the other hotel's pair hidden.
  w.cbEnableBookingDates->setChecked(false);
  w.cbxHotel->setCurrentIndex(1);
  w.btCalc->click();
  EXPECT_EQ(w.RoomsCount, 3);
  EXPECT_TRUE(w.lbHotel2->isHidden());
  EXPECT_TRUE(w.edHotelRooms2->isHidden());
  EXPECT_FALSE(w.edHotelRooms1->isHidden());
  // With hotel 2's ten nights July would be 41, and with the unallocated stay of 1 to 5 June the
  // next figure would be 34.
  EXPECT_EQ(w.Result.Nights[7], 31) << "hotel 2's stay of July left out";
  EXPECT_EQ(w.Result.Nights[6], 30) << "unallocated bookings left out";

  DummyRooms = savedDummy;
  Hotel1Data[1] = savedName1;
  Hotel2Data[1] = savedName2;
}
