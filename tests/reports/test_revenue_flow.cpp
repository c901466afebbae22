// The revenue flow: day indexes, whole euros and the combination of two years as tables, the
// graph's geometry on a small panel, the statement on a fixture of the real server, the window
// offscreen.
#include "common/ParamsHotel.h"
#include "reports/RevenueFlow.h"
#include "reports/frmRevenueFlow.h"
#include "support/PointSeparators.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

namespace {
TFlowYear Year(std::initializer_list<std::pair<int, qint64>> sums, int last) {
  TFlowYear y;
  for (auto [index, sum] : sums) y.Cumulative[index] = sum;
  y.LastIndex = last;
  return y;
}
}  // namespace

TEST(RevenueFlowFigures, DayIndexesAndWholeEuros) {
  struct {
    QDate day;
    int year, index;
  } days[] = {
      {{2025, 1, 1}, 2025, 366},   {{2024, 12, 31}, 2025, 366},  // the year before was a leap year
      {{2023, 12, 31}, 2024, 365}, {{2024, 1, 1}, 2024, 366},   {{2024, 12, 31}, 2024, 731},
      {{2025, 12, 31}, 2025, 730}, {{2021, 3, 1}, 2025, 60},  // another year: its day of the year
  };
  for (const auto& c : days) EXPECT_EQ(FlowDayIndex(c.day, c.year), c.index) << c.day.toString().toStdString();
  struct {
    const char* amount;
    qint64 euros;
  } amounts[] = {{"100.50", 101}, {"-100.50", -100}, {"100.49", 100}, {"-100.51", -101}, {"0", 0}, {"-0.4", 0}};
  for (const auto& c : amounts)
    EXPECT_EQ(FlowEuros(Money::fromString(QString::fromLatin1(c.amount)).units()), c.euros) << c.amount;
}

TEST(RevenueFlowFigures, CombinationOfTwoYears) {
  const TFlowYear one = Year({{366, 100}, {367, 300}}, 367);
  const TFlowYear two = Year({{300, 50}, {301, 50}, {367, 50}, {400, 500}}, 400);
  struct Case {
    TFlowYear first, second;
    bool compare;
    int firstIndex, lastIndex, dayCount;
    bool takesPart, firstLonger, secondLonger;
  } cases[] = {
      {one, two, true, 300, 400, 101, true, false, true},
      {two, one, true, 300, 400, 101, true, true, false},
      {one, two, false, 366, 367, 2, false, false, false},
      // A comparison year without bookings: year 1 alone.
      {one, TFlowYear(), true, 366, 367, 2, false, false, false},
      // A year 1 without bookings draws the axes only.
      {TFlowYear(), two, true, 0, 0, 0, false, false, false},
      // Running sums of zero everywhere: no curve.
      {Year({}, 370), TFlowYear(), false, 0, 370, 0, false, false, false},
  };
  for (const Case& c : cases) {
    const TRevenueFlow f = CombineRevenueFlow(2025, c.first, 2024, c.second, c.compare);
    EXPECT_EQ(f.FirstIndex, c.firstIndex);
    EXPECT_EQ(f.LastIndex, c.lastIndex);
    EXPECT_EQ(f.DayCount, c.dayCount);
    EXPECT_EQ(f.Compare, c.takesPart);
    EXPECT_EQ(f.FirstLonger, c.firstLonger);
    EXPECT_EQ(f.SecondLonger, c.secondLonger);
  }
}

TEST(RevenueFlowFigures, GeometryOfOneYear) {
  const PointSeparators points;
  TFlowYear y = Year({{366, 100}, {367, 300}}, 367);
  y.FirstBookingDate = QDate(2025, 1, 1);
  y.LastBookingDate = QDate(2025, 1, 2);
  const TGraphDrawing d = FlowDrawing(CombineRevenueFlow(2025, y, 2024, {}, false), 900, 450);
  const QVector<TGraphShape> lines = d.of(TGraphKind::Line), texts = d.of(TGraphKind::Text);
  // The texts follow every line, so no line crosses a figure.
  ASSERT_EQ(d.Shapes.size(), lines.size() + texts.size());
  EXPECT_EQ(d.Shapes[lines.size()].Kind, TGraphKind::Text);
  // Two axes, ten grid lines, one curve segment from day 366 (y 400 - 117) to day 367 (the top).
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0].Line, QLine(60, 5, 60, 450));
  EXPECT_EQ(lines[1].Line, QLine(0, 400, 840, 400));
  EXPECT_EQ(lines[2].Line, QLine(60, 48, 840, 48));
  EXPECT_EQ(lines[12].Line, QLine(462, 283, 862, 50));
  EXPECT_EQ(lines[12].Color, FlowColor1);
  EXPECT_EQ(lines[12].Width, 2);
  EXPECT_EQ(texts[0].Text, "300");
  EXPECT_EQ(texts[9].Text, "30");
  EXPECT_EQ(texts[10].Text, "0");
  ASSERT_EQ(texts.size(), 14);
  EXPECT_EQ(texts[11].At, QPoint(462, 405));
  EXPECT_EQ(texts[11].Text, "01/01/24");
  EXPECT_EQ(texts[12].At, QPoint(862, 405));
  EXPECT_EQ(texts[12].Text, "02/01/25");
  EXPECT_EQ(texts[13].At, QPoint(862, 50));
  EXPECT_EQ(texts[13].Text, "300");
  // Without data, and with a final sum of zero, the axes alone.
  EXPECT_EQ(FlowDrawing(TRevenueFlow(), 900, 450).of(TGraphKind::Line).size(), 2);
}

TEST(RevenueFlowFigures, TheLongerYearIsLabelledWhereTheShorterEnds) {
  const PointSeparators points;
  TFlowYear one = Year({{366, 1000}, {367, 2000}}, 367);
  TFlowYear two = Year({{366, 500}, {367, 1500}, {368, 4000}}, 368);
  const TGraphDrawing d = FlowDrawing(CombineRevenueFlow(2025, one, 2024, two, true), 900, 450);
  QStringList blue;
  for (const TGraphShape& t : d.of(TGraphKind::Text))
    if (t.Color == FlowColor2) blue << t.Text;
  EXPECT_TRUE(blue.contains("1,500")) << "the value of year 2 on year 1's last day";
  EXPECT_TRUE(blue.contains("4,000"));
}

class RevenueFlow : public DbTest {};

TEST_F(RevenueFlow, YearsAreReadByArrivalAndSummedByBookingDay) {
  exec(
      "INSERT INTO bookings (booking_status, booking_date, arrival, booking_total, commission) VALUES "
      "(0, '2024-12-31', '2025-05-01', 110.50, 10), "  // 100.50 gives 101
      "(3, '2025-01-01', '2025-06-01', 200, 0), "
      "(4, '2025-01-01', '2025-06-01', 999, 0), "  // cancelled
      "(0, '2025-01-03', '2026-06-01', 999, 0), "  // another year's arrival
      "(1, '2025-02-01', '2025-07-01', -100.50, 0)");
  const TFlowYear y = LoadFlowYear(*db, 2025);
  EXPECT_EQ(y.LastIndex, 365 + 32);
  EXPECT_EQ(y.Cumulative[366], 301);  // 31 December of a leap year shares 366
  EXPECT_EQ(y.Cumulative[396], 301);
  EXPECT_EQ(y.Cumulative[397], 201);
  EXPECT_EQ(y.FirstBookingDate, QDate(2024, 12, 31));
  EXPECT_EQ(y.LastBookingDate, QDate(2025, 2, 1));
  EXPECT_EQ(LoadFlowYear(*db, 2023).LastIndex, 0);
}

TEST_F(RevenueFlow, WindowDrawsAndShowsTheCrosshairWhileHeld) {
  const int savedYear = CompareBookingsYear;
  CompareBookingsYear = 2025;
  exec(
      "INSERT INTO bookings (booking_status, booking_date, arrival, booking_total) VALUES "
      "(0, '2024-10-01', '2025-05-01', 1000), (0, '2025-01-15', '2025-06-01', 2500), "
      "(0, '2025-03-01', '2025-06-01', 1500), (0, '2023-11-01', '2024-06-01', 800), "
      "(0, '2024-02-01', '2024-06-01', 3000), (0, '2024-05-01', '2024-07-01', 2000)");
  TfrmRevenueFlow w(*db);
  w.show();
  EXPECT_EQ(w.edYear1->value(), 2025);
  EXPECT_EQ(w.edYear2->value(), 2024);
  w.btCalc->click();
  EXPECT_TRUE(w.Flow.Compare);
  EXPECT_TRUE(w.Flow.SecondLonger);
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (!folder.isEmpty()) {
    QCoreApplication::processEvents();
    w.grab().save(folder + "/revenue_flow.png");
  }
  // The first press after showing draws nothing; its release arms the next.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 100), QPointF(200, 100), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(200, 100), QPointF(200, 100), Qt::LeftButton, {}, {});
  QCoreApplication::sendEvent(w.pnlGraph, &press);
  EXPECT_FALSE(w.CrossShown);
  QCoreApplication::sendEvent(w.pnlGraph, &release);
  QCoreApplication::sendEvent(w.pnlGraph, &press);
  EXPECT_TRUE(w.CrossShown);
  EXPECT_EQ(w.CrossAt, QPoint(200, 100));
  QCoreApplication::sendEvent(w.pnlGraph, &release);
  EXPECT_FALSE(w.CrossShown);
  // A new year empties the graph until the next calculation; the comparison box guards year 2.
  w.edYear1->setValue(2024);
  EXPECT_EQ(w.Flow.DayCount, 0);
  w.cbCompareYears->setChecked(false);
  EXPECT_FALSE(w.edYear2->isEnabled());
  CompareBookingsYear = savedYear;
}
