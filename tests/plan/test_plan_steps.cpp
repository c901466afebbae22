// A plan stepped by days and rooms shows, after every step, exactly the picture the same plan
// drawn whole at that position gives: the step moves drawn pixels and draws only part of the
// plan, and any part it forgets or moves wrongly shows here as differing pixels.
#include "common/ParamsColors.h"
#include "plan/PlanCanvas.h"
#include "plan/WidgetPlanView.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
const QDate F(2026, 5, 12);  // 1 June and 1 July both within the 52 shown days

TPlanBar Bar(int id, const QString& room, const QDate& arrival, int nights, int status = 0) {
  TPlanBar b;
  b.booking_id = id;
  b.room_number = room;
  b.arrival = arrival;
  b.departure = arrival.addDays(nights);
  b.booking_status = status;
  b.plan_color = 0x0000FF;
  b.lead_name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ %1").arg(id);  // longer than a short bar
  b.pax = 2;
  return b;
}

class PlanSteps : public ::testing::Test {
protected:
  void SetUp() override {
    PlanAllocated = 0x00C000;
    PlanCheckedIn = 0xC00000;
    PlanUnavailable = 0x202020;
    PlanLateCheckedOut = 0x004080;
    for (int i = 1; i <= 30; ++i) {
      TPlanRoom r;
      r.room_number = QString::number(100 + i);
      r.short_name = QStringLiteral("DBL");
      r.floor = QStringLiteral(" 1");
      r.color_background = 0x00FFFF;
      data.rooms.push_back(r);
    }
    data.rooms[3].available = false;                       // its band runs across the day area
    data.rooms[6].floor = QStringLiteral("123456789012");  // its label runs into the day area
    data.rooms[6].short_name = QStringLiteral("ΜΕΓΑΛΟ ΟΝΟΜΑ");
    TPlanRoom unallocated;
    unallocated.room_number = QStringLiteral("U-0001");
    data.rooms.push_back(unallocated);
    int id = 1;
    for (int i = 0; i < 30; ++i) {
      const QString room = data.rooms[size_t(i)].room_number;
      // Bars of every length, starting before, within and after the shown days.
      for (QDate d = F.addDays(-20 + (i * 7) % 11); d < F.addDays(80); d = d.addDays(1 + (i + id) % 9)) {
        const int nights = 1 + (id * 5) % 17, status = id % 3 == 0 ? 2 : 0;
        data.bars.push_back(Bar(id++, room, d, nights, status));
        d = d.addDays(nights);
      }
    }
    data.bars.push_back(Bar(id++, "101", F.addDays(3), 6));    // over another bar of its room
    data.bars.push_back(Bar(id++, "102", F, 0));               // no nights: drawn as nothing
    data.bars.push_back(Bar(-2, "105", F.addDays(10), 1, 8));  // a late check-out
    data.bars.back().break_room_number = QStringLiteral("104");
    data.bars.push_back(Bar(id++, "U-0001", F.addDays(2), 4, 1));
    canvas.SetData(&data);
    canvas.SetPlanSize(1);
    canvas.SetMetrics(21, 24);
    canvas.SetToday(F.addDays(6));
    canvas.SetFirstDate(F);
    canvas.SetFirstRoom(1);
    canvas.RefreshPlan();
    view.resize(1360, 714);
    view.Render();
  }
  QImage Whole() {
    QImage image(view.size(), QImage::Format_RGB32);
    QPainter p(&image);
    canvas.Paint(p, view.palette(), view.font());
    return image;
  }
  // How many pixels differ and the rectangle around them, empty when none does.
  static std::string Differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    int count = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
      const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x)
        if (la[x] != lb[x]) {
          ++count;
          box |= QRect(x, y, 1, 1);
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels within " + std::to_string(box.left()) + "," + std::to_string(box.top()) +
           " - " + std::to_string(box.right()) + "," + std::to_string(box.bottom());
  }
  TPlanData data;
  TPlanCanvas canvas;
  TPlanView view{canvas};
};
}  // namespace

TEST_F(PlanSteps, EveryStepShowsThePlanDrawnWholeThere) {
  struct TStep {
    int days, rooms;
  };
  const TStep steps[] = {
      {1, 0},  {1, 0},  {1, 0},   {1, 0},  {1, 0},   {1, 0},  {1, 0},  // today's column reaches the left edge
      {-1, 0}, {-1, 0}, {-1, 0},  {0, 1},  {0, 1},   {0, 1},  {0, -1},
      {0, -1}, {7, 0},  {-12, 0}, {51, 0}, {-51, 0},           // the largest moves the shown days allow
      {0, 5},  {0, 4},  {0, -2},  {0, 21}, {0, -21},           // the closed room and the long label at the top
      {0, 8},  {0, 1},  {0, 1},   {-1, 0}, {20, 0},  {0, -1},  // the last rows, partly empty
  };
  int n = 0;
  for (const TStep& s : steps) {
    const TPlanShown before = canvas.Shown();
    canvas.SetFirstDate(canvas.FirstDate().addDays(s.days));
    canvas.SetFirstRoom(canvas.FirstRoom() + s.rooms);
    canvas.RefreshPlan();
    ASSERT_TRUE(canvas.MoveSince(before, view.size())) << "step " << n << " is drawn as a move";
    view.Render();
    EXPECT_EQ(Differences(view.Image(), Whole()), "")
        << "after step " << n << " (" << s.days << " days, " << s.rooms << " rooms)";
    ++n;
  }
}

TEST_F(PlanSteps, AnythingButAMoveIsDrawnWhole) {
  const TPlanShown before = canvas.Shown();
  struct TCase {
    int days, rooms;
  };
  for (const TCase c : {TCase{0, 0}, TCase{1, 1}, TCase{52, 0}, TCase{-52, 0}, TCase{0, 22}, TCase{0, -22}}) {
    canvas.SetFirstDate(F.addDays(c.days));
    canvas.SetFirstRoom(1 + c.rooms);
    canvas.RefreshPlan();
    EXPECT_FALSE(canvas.MoveSince(before, view.size())) << c.days << " days, " << c.rooms << " rooms";
  }
  // Another look after a step: the names shown, the data reloaded.
  canvas.SetFirstDate(F);
  canvas.SetFirstRoom(1);
  canvas.RefreshPlan();
  view.Render();
  canvas.ShowTourOperNames = true;
  canvas.SetFirstDate(F.addDays(1));
  canvas.RefreshPlan();
  view.Render();
  EXPECT_EQ(Differences(view.Image(), Whole()), "") << "names changed with the step";
  data.bars[0].booking_status = 2;
  canvas.SetData(&data);
  canvas.SetFirstDate(F.addDays(2));
  canvas.RefreshPlan();
  view.Render();
  EXPECT_EQ(Differences(view.Image(), Whole()), "") << "data reloaded with the step";
}
