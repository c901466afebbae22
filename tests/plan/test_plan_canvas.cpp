// The plan as drawn, without a window: which bars are chosen and where they stand, hit tests at
// their edges, colours and texts of the bars, and the colours of a drawn plan where its geometry
// puts them.
#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "plan/PlanCanvas.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
constexpr int W = 26, H = 24;
const QDate F(2026, 6, 1);

TPlanBar Bar(int id, const QString& room, const QDate& arrival, const QDate& departure, int status = 0) {
  TPlanBar b;
  b.booking_id = id;
  b.room_number = room;
  b.arrival = arrival;
  b.departure = departure;
  b.booking_status = status;
  b.plan_color = 0x0000FF;
  return b;
}
TPlanRoom Room(const QString& number, bool available = true) {
  TPlanRoom r;
  r.room_number = number;
  r.available = available;
  r.color_background = 0x00FFFF;  // yellow
  return r;
}

class PlanCanvas : public ::testing::Test {
protected:
  void SetUp() override {
    PlanAllocated = 0x00C000;
    PlanUnallocated = 0x808000;
    PlanCheckedIn = 0xC00000;
    PlanCheckedOut = 0x606060;
    PlanBreakBookings = 0x00C0C0;
    PlanUnconfirmed = 0xC000C0;
    PlanLateCheckedOut = 0x004080;
    PlanUnavailable = 0x202020;
    data.rooms = {Room("101"), Room("102", false), Room("103"), Room("U-0001")};
    data.bars = {
        Bar(1, "101", {2026, 5, 20}, {2026, 6, 3}),       // arrives before the first day
        Bar(2, "101", {2026, 6, 3}, {2026, 6, 10}, 2),    // follows it the same day
        Bar(3, "101", {2026, 5, 25}, {2026, 6, 1}),       // departs on the first day
        Bar(4, "103", {2026, 5, 1}, {2026, 7, 30}),       // longer than the shown days
        Bar(-2, "101", {2026, 6, 12}, {2026, 6, 13}, 8),  // a late check-out
        Bar(5, "999", {2026, 6, 2}, {2026, 6, 4}),        // its room is gone
        Bar(6, "U-0001", {2026, 6, 5}, {2026, 6, 6}, 1),
    };
    data.bars[1].name_1 = data.bars[1].lead_name = QString();
    canvas.SetData(&data);
    canvas.SetMetrics(W, H);
    canvas.SetPlanSize(1);
    canvas.SetFirstDate(F);
    canvas.SetToday(F.addDays(10));
    canvas.SetFirstRoom(1);
    canvas.RefreshPlan();
  }
  const TPlanBarRect& rectOf(int id) {
    for (const TPlanBarRect& r : canvas.BarRects())
      if (r.booking_id == id) return r;
    throw std::runtime_error("no such bar");
  }
  // The plan drawn on an image, in the palette of a plain desktop.
  QImage Painted() {
    QImage image(1700, 714, QImage::Format_RGB32);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Base, Qt::white);
    {
      QPainter p(&image);
      canvas.Paint(p, palette, QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    return image;
  }
  TPlanData data;
  TPlanCanvas canvas;
};

TEST_F(PlanCanvas, BarsOfTheShownRoomsAndDays) {
  EXPECT_EQ(canvas.RoomBars().size(), 6u) << "the bar of a room that is gone is never chosen";
  EXPECT_EQ(rectOf(1).rect, QRect(QPoint(218, 134), QPoint(270, 151))) << "from the left edge of the day area";
  EXPECT_EQ(data.bars[0].arrival, QDate(2026, 5, 20)) << "the stored arrival stays";
  EXPECT_EQ(rectOf(2).rect.left(), 270);
  EXPECT_EQ(rectOf(3).rect.left(), rectOf(3).rect.right()) << "departing on the first day: no width";
  EXPECT_EQ(rectOf(4).rect, QRect(QPoint(218, 182), QPoint(55 * W + 140, 199))) << "across the whole width";
  EXPECT_EQ(rectOf(6).rect.top(), 3 * H + 134);

  canvas.SetFirstDate(F.addDays(3));
  canvas.SelectVisibleBars();
  EXPECT_EQ(rectOf(2).rect.left(), 218);
  EXPECT_THROW(rectOf(3), std::runtime_error);

  canvas.SetFirstRoom(2);
  canvas.RefreshPlan();
  EXPECT_EQ(canvas.Rows()[0].room_number, "102");
  EXPECT_EQ(canvas.Rows()[3].room_number, "") << "beyond the last room the rows are empty";
  EXPECT_EQ(rectOf(4).rect.top(), H + 134);
}

TEST_F(PlanCanvas, HitTestAtBarEdges) {
  struct TCase {
    QPoint p;
    TPlanHit who;
    int id;  // 0: nothing
  };
  const TCase cases[] = {
      {{270, 140}, TPlanHit::Booking, 1},  // the shared edge belongs to the bar met first
      {{271, 140}, TPlanHit::Booking, 2},
      {{217, 140}, TPlanHit::Booking, 0},
      {{300, 133}, TPlanHit::Booking, 0},
      {{300, 134}, TPlanHit::Booking, 2},
      {{300, 151}, TPlanHit::Booking, 2},
      {{300, 152}, TPlanHit::Booking, 0},
      {{218 + 11 * W + 5, 140}, TPlanHit::Booking, 0},  // a late check-out is not selected
      {{218 + 11 * W + 5, 140}, TPlanHit::AnyBar, -2},
  };
  for (const TCase& c : cases) {
    const int i = canvas.HitTest(c.p, c.who);
    EXPECT_EQ(i < 0 ? 0 : canvas.BarRects()[size_t(i)].booking_id, c.id) << c.p.x() << "," << c.p.y();
  }
  const TPlanDayColumn* col = canvas.DayColumnAt({218 + 2 * W + 3, 400});
  ASSERT_TRUE(col);
  EXPECT_EQ(col->date, F.addDays(2));
  EXPECT_FALSE(canvas.DayColumnAt({218 + 2 * W, 400})) << "on a day line";
  const TPlanRow* row = canvas.RowAt({300, 130 + 2 * H + 5});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->room_number, "103");
  EXPECT_FALSE(canvas.RowAt({300, 129}));
}

TEST(PlanBars, FillByStatusAndMove) {
  PlanAllocated = 1, PlanUnallocated = 2, PlanCheckedIn = 3, PlanCheckedOut = 4, PlanUnconfirmed = 5,
  PlanLateCheckedOut = 6, PlanBreakBookings = 7;
  struct TCase {
    int status;
    bool moved, second, done;
    TColor fill;
  };
  const TCase cases[] = {
      {0, false, false, false, 1}, {1, false, false, false, 2}, {2, false, false, false, 3},
      {3, false, false, false, 4}, {6, false, false, false, 5}, {8, false, false, false, 6},
      {2, true, false, true, 4},  // moved out already: the first room is left
      {2, true, false, false, 3},  {2, false, true, false, 7},  {2, false, true, true, 3},
      {0, true, false, false, 7},  {6, false, true, false, 7},  {3, true, false, true, 4},
  };
  for (const TCase& c : cases) {
    TPlanBar b;
    b.booking_status = c.status;
    if (c.moved) b.break_date = QDate(2026, 6, 5);
    b.SecondPart = c.second;
    b.break_done = c.done;
    EXPECT_EQ(PlanBarFill(b), c.fill) << c.status << c.moved << c.second << c.done;
  }
}

TEST(PlanBars, Texts) {
  TPlanBar b;
  b.lead_name = "LEAD";
  b.name_1 = "FIRST";
  b.display_name = "SUN";
  b.pax = 3;
  b.inf = 2;
  b.booking_locked = true;
  b.SecondPart = true;
  b.UpgradeMark = 1;
  bool raised = false;
  EXPECT_EQ(PlanBarText(b, false, true, &raised), "# * ↑ LEAD  X 3  x 2");
  EXPECT_TRUE(raised);
  b.inf = 0;
  b.booking_locked = false;
  b.SecondPart = false;
  b.UpgradeMark = -1;
  EXPECT_EQ(PlanBarText(b, false, false, &raised), "↓ FIRST X 3");
  EXPECT_FALSE(raised);
  EXPECT_EQ(PlanBarText(b, true, true), "↓ SUN X 3");
  b.booking_status = 8;
  b.break_room_number = "204";
  EXPECT_EQ(PlanBarText(b, false, true), "204");
}

TEST(PlanSizes, LargestSizeOfAScreen) {
  EXPECT_EQ(MaxPlanSizeFor(768, true), 1);
  EXPECT_EQ(MaxPlanSizeFor(900, true), 2);
  EXPECT_EQ(MaxPlanSizeFor(1080, true), 3);
  EXPECT_EQ(MaxPlanSizeFor(2160, true), 3) << "size 4 is never offered";
  EXPECT_EQ(MaxPlanSizeFor(2160, false), 3);
}

// The colours found in areas the canvas's own geometry names (bar rectangles, rows, day
// columns), so that a font or a screen of another size moves nothing the test looks at.
TEST_F(PlanCanvas, ColoursOfADrawnPlanInTheAreasItsGeometryGives) {
  const QImage image = Painted();
  // How many pixels of an area have a colour, and the colour that covers most of it.
  auto count = [&](const QRect& area, const QColor& c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += QColor(image.pixel(x, y)) == c;
    return n;
  };
  auto dominant = [&](const QRect& area) {
    QHash<QRgb, int> n;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ++n[image.pixel(x, y)];
    QRgb best = 0;
    for (auto it = n.cbegin(); it != n.cend(); ++it)
      if (it.value() > n.value(best)) best = it.key();
    return QColor(best);
  };
  const QColor green(0x00, 0xC0, 0x00), blue(0x00, 0x00, 0xC0), red(0xFF, 0, 0), silver(0xC0, 0xC0, 0xC0),
      yellow(0xFF, 0xFF, 0x00), sky(0xA6, 0xCA, 0xF0), band(0x20, 0x20, 0x20);
  // A bar: its tour operator's stripe along the top, its status fill below it.
  for (const auto& [id, fill] : {std::pair{2, blue}, std::pair{4, green}}) {
    SCOPED_TRACE(id);
    const QRect bar = rectOf(id).rect;
    EXPECT_EQ(dominant(QRect(bar.left(), bar.top(), bar.width(), 4)), red);
    EXPECT_EQ(dominant(QRect(bar.left(), bar.top() + 5, bar.width(), bar.height() - 5)), fill);
  }
  // Room 102 is closed: its band runs along the middle of its row across the day area; the
  // open rooms' rows carry none.
  for (int r = 0; r < 4; ++r) {
    const TPlanRow& row = canvas.Rows()[size_t(r)];
    const int middle = (row.top + row.bottom) / 2;
    const QRect across(QPoint(canvas.DayAreaLeft() + 1, middle), QPoint(canvas.DayAreaRight() - 1, middle));
    if (row.room_number == "102") EXPECT_EQ(dominant(across), band);
    else EXPECT_EQ(count(across, band), 0) << row.room_number.toStdString();
  }
  // Today's column carries the sky-blue stripe through the rows, no other column does.
  const int emptyTop = canvas.Rows()[4].top, emptyBottom = canvas.GridBottom() - 1;
  auto column = [&](int d) {
    const TPlanDayColumn& c = canvas.DayColumns()[size_t(d)];
    return QRect(QPoint(c.left, emptyTop), QPoint(c.right, emptyBottom));
  };
  ASSERT_EQ(canvas.DayColumns()[10].date, F.addDays(10));
  EXPECT_GT(count(column(10), sky), 0);
  EXPECT_EQ(count(column(9), sky) + count(column(11), sky), 0);
  // The day lines are silver, red on the first of a month unless it is the first column.
  auto dayLine = [&](int d) {
    return dominant(QRect(QPoint(canvas.DayX(d), emptyTop), QPoint(canvas.DayX(d), emptyBottom)));
  };
  EXPECT_EQ(canvas.DayColumns()[30].date.day(), 1);
  EXPECT_EQ(dayLine(30), red);
  EXPECT_EQ(dayLine(0), silver);
  EXPECT_EQ(dayLine(29), silver);
  // The room label in its type's background; the unallocated row has no label box.
  auto labels = [&](int r) {
    return QRect(QPoint(56, canvas.Rows()[size_t(r)].top),
                 QPoint(canvas.DayAreaLeft() - 1, canvas.Rows()[size_t(r)].bottom));
  };
  EXPECT_EQ(dominant(labels(0)), yellow);
  ASSERT_EQ(canvas.Rows()[3].room_number, "U-0001");
  EXPECT_EQ(count(labels(3), yellow), 0);
}

TEST_F(PlanCanvas, BarTextReadsOnDarkAndLightFills) {
  struct Case {
    TColor fill;  // of bar 2, a guest in house
    bool whiteText;
  };
  const Case cases[] = {{0x000000, true}, {0x800000, true}, {0x00FFFF, false}, {0xFFFFFF, false}};
  for (const Case& c : cases) {
    PlanCheckedIn = c.fill;
    const QImage image = Painted();
    // Below the operator's stripe, inside the border: the text's strongest pixel.
    const QRect r = rectOf(2).rect;
    int lightest = 0, darkest = 255;
    for (int y = r.top() + 6; y <= r.bottom() - 2; ++y)
      for (int x = r.left() + 2; x <= r.right() - 3; ++x) {
        const int v = qGray(image.pixel(x, y));
        lightest = std::max(lightest, v);
        darkest = std::min(darkest, v);
      }
    if (c.whiteText) EXPECT_GT(lightest, 200) << std::hex << c.fill;
    else EXPECT_LT(darkest, 60) << std::hex << c.fill;
  }
}

TEST(PlanBars, TextColourFromTheFillsBrightness) {
  const std::pair<QColor, QColor> cases[] = {
      {Qt::black, Qt::white}, {QColor(0, 0, 0x80), Qt::white}, {QColor(0x60, 0x60, 0x60), Qt::white},
      {Qt::white, Qt::black}, {Qt::yellow, Qt::black},         {QColor(0xA6, 0xCA, 0xF0), Qt::black}};
  for (const auto& [fill, text] : cases) EXPECT_EQ(TextColorOn(fill), text) << fill.name().toStdString();
}

TEST_F(PlanCanvas, LabelTitlesLeaveTheFirstDaysHeaderUncovered) {
  // The first shown day is a Monday and not today: its number is black, so any red in its column
  // on the titles' line is the titles running over it.
  const QImage image = Painted();
  int red = 0;
  for (int y = 100; y <= 125; ++y)
    for (int x = canvas.DayAreaLeft(); x < canvas.DayAreaLeft() + W; ++x)
      if (QColor(image.pixel(x, y)) == QColor(0xFF, 0, 0)) ++red;
  EXPECT_EQ(red, 0);
}

}  // namespace
