// The booking flow: the window cut into intervals and the counting as tables, both graphs'
// geometry and the bar under a click on a small panel, the statement on a fixture of the real
// server, and the window driven offscreen.
#include "platform/core/Clock.h"
#include "reports/BookingFlow.h"
#include "reports/frmStatFlowBookings.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TypeKeys.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {
QDate D(int y, int m, int d) { return QDate(y, m, d); }
Money M(const char* amount) { return Money::fromString(QString::fromLatin1(amount)); }

// 1..3 March in 1-day intervals: 1 March two bookings of 1,234.50 together, 2 March none,
// 3 March five of 10.00; one booking before and one after the window.
TBookingFlow SmallFlow() {
  QList<TFlowBooking> rows = {
      {D(2025, 2, 28), M("999")}, {D(2025, 3, 1), M("1000")}, {D(2025, 3, 1), M("234.50")}, {D(2025, 3, 4), M("999")}};
  for (int i = 0; i < 5; ++i) rows.append({D(2025, 3, 3), M("10")});
  return CountBookingFlow(BookingFlowWindow(D(2025, 3, 1), D(2025, 3, 3), 1), rows);
}

// The first place of each text (plain and upward).
QMap<QString, QPoint> TextsOf(const TGraphDrawing& d) {
  QMap<QString, QPoint> at;
  for (const TGraphShape& s : d.Shapes)
    if ((s.Kind == TGraphKind::Text || s.Kind == TGraphKind::UpwardText) && !at.contains(s.Text))
      at.insert(s.Text, s.At);
  return at;
}
}  // namespace

TEST(BookingFlowFigures, WindowIsCutIntoWholeIntervals) {
  struct Case {
    const char* what;
    QDate from, to;
    int days;
    QDate extendedTo;
    int intervals;
  } cases[] = {
      {"extended to whole weeks", D(2025, 3, 1), D(2025, 3, 10), 7, D(2025, 3, 14), 2},
      {"already whole", D(2025, 3, 1), D(2025, 3, 14), 7, D(2025, 3, 14), 2},
      {"one day", D(2025, 3, 1), D(2025, 3, 1), 1, D(2025, 3, 1), 1},
      {"30 days from 1 to 31 March", D(2025, 3, 1), D(2025, 3, 31), 30, D(2025, 4, 29), 2},
      // A "to" date before the "from" date is checked before any extension: the day before
      // would otherwise be pushed a week forward into one interval.
      {"to the day before", D(2025, 3, 2), D(2025, 3, 1), 7, D(2025, 3, 1), 0},
      {"to a week before", D(2025, 3, 10), D(2025, 3, 1), 7, D(2025, 3, 1), 0},
  };
  for (const Case& c : cases) {
    const TFlowWindow w = BookingFlowWindow(c.from, c.to, c.days);
    EXPECT_EQ(w.To, c.extendedTo) << c.what;
    ASSERT_EQ(w.Intervals.size(), c.intervals) << c.what;
    if (c.intervals == 0) continue;
    EXPECT_EQ(w.Intervals.front().FromDate, c.from) << c.what;
    EXPECT_EQ(w.Intervals.back().ToDate, c.extendedTo) << c.what;
    EXPECT_EQ(w.Intervals.front().FromDate.daysTo(w.Intervals.front().ToDate), c.days - 1) << c.what;
  }
}

TEST(BookingFlowFigures, CountsTotalsAndAverages) {
  const TBookingFlow f = SmallFlow();
  ASSERT_EQ(f.Intervals.size(), 3);
  EXPECT_EQ(f.Intervals[0].Count, 2);
  EXPECT_EQ(f.Intervals[0].Revenue, M("1234.50"));
  EXPECT_EQ(f.Intervals[1].Count, 0);
  EXPECT_EQ(f.Intervals[2].Count, 5);
  EXPECT_EQ(f.TotalBookings, 7) << "bookings outside the window are left out";
  EXPECT_EQ(f.TotalRevenue, M("1284.50"));
  EXPECT_EQ(f.MaxCount, 5);
  EXPECT_EQ(f.MaxRevenue, M("1234.50"));
  EXPECT_EQ(f.AverageCount, 2.3) << "7 bookings over 3 intervals";
  EXPECT_EQ(f.AverageRevenue, 428);  // 428.17

  struct {
    const char* amount;
    qint64 whole;
  } units[] = {{"2.5", 2}, {"3.5", 4}, {"1284.50", 1284}, {"1284.5001", 1285}, {"-2.5", -2}, {"-2.51", -3}, {"0", 0}};
  for (const auto& c : units) EXPECT_EQ(WholeUnits(M(c.amount)), c.whole) << c.amount;
}

TEST(BookingFlowFigures, BookingsGraphGeometry) {
  const PointSeparators points;
  const TBookingFlow f = SmallFlow();
  // 500 × 300: columns of (500 - 100 - 3 × 4) / 3 = 129 pixels from x = 64, 4 pixels apart.
  const TGraphDrawing d = BookingFlowDrawing(f, TFlowGraph::Bookings, 500, 300);
  const QVector<TGraphShape> bars = d.of(TGraphKind::Bar);
  ASSERT_EQ(bars.size(), 2) << "an interval without bookings has no bar";
  EXPECT_EQ(bars[0].Rect, QRect(QPoint(64, 170), QPoint(192, 248)));  // 2 of 5
  EXPECT_EQ(bars[1].Rect, QRect(QPoint(330, 50), QPoint(458, 248)));  // the largest
  const QVector<TGraphShape> lines = d.of(TGraphKind::Line);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].Line, QLine(60, 0, 60, 300));
  EXPECT_EQ(lines[1].Line, QLine(60, 48, 500, 48));
  EXPECT_EQ(lines[2].Line, QLine(0, 250, 500, 250));
  EXPECT_EQ(lines[3].Line, QLine(60, 156, 500, 156)) << "the average, 2.3 of 5";
  const QMap<QString, QPoint> at = TextsOf(d);
  EXPECT_EQ(at.value("7"), QPoint(5, 40));
  EXPECT_EQ(at.value("2.3"), QPoint(5, 146));
  EXPECT_EQ(at.value("3"), QPoint(5, 260));
  EXPECT_EQ(at.value(" 2"), QPoint(64, 15));
  EXPECT_EQ(at.value(" 5"), QPoint(330, 15));
  EXPECT_FALSE(at.contains(" 0"));
  const QVector<TGraphShape> upward = d.of(TGraphKind::UpwardText);
  ASSERT_EQ(upward.size(), 3) << "every interval keeps its date";
  EXPECT_EQ(upward[1].Text, "02/03");
  EXPECT_EQ(upward[1].At, QPoint(197, 290));
}

TEST(BookingFlowFigures, RevenuesGraphGeometry) {
  const TBookingFlow f = SmallFlow();
  const TGraphDrawing d = BookingFlowDrawing(f, TFlowGraph::Revenues, 500, 300);
  const QVector<TGraphShape> bars = d.of(TGraphKind::Bar);
  ASSERT_EQ(bars.size(), 2);
  EXPECT_EQ(bars[0].Rect.top(), 50);
  EXPECT_EQ(bars[1].Rect.top(), 250 - 8);  // 50 of 1,234.50
  EXPECT_EQ(d.of(TGraphKind::Line)[3].Line, QLine(60, 179, 500, 179)) << "the average, 428 of 1,234.50";
  const QMap<QString, QPoint> at = TextsOf(d);
  EXPECT_EQ(at.value("1.284"), QPoint(5, 40));
  EXPECT_EQ(at.value("428"), QPoint(5, 169));
  EXPECT_EQ(at.value("1.234"), QPoint(64, 46)) << "an interval's revenue, upwards over its bar";
  EXPECT_EQ(at.value("50"), QPoint(330, 46));

  // Totals of nothing give the revenue graph no scale: no bar and no average, the rest drawn.
  const TBookingFlow zero =
      CountBookingFlow(BookingFlowWindow(D(2025, 3, 1), D(2025, 3, 2), 1), {{D(2025, 3, 1), M("0")}});
  const TGraphDrawing z = BookingFlowDrawing(zero, TFlowGraph::Revenues, 500, 300);
  EXPECT_TRUE(z.of(TGraphKind::Bar).isEmpty());
  EXPECT_EQ(z.of(TGraphKind::Line).size(), 3);
  EXPECT_EQ(z.of(TGraphKind::UpwardText).size(), 2);
  EXPECT_EQ(BookingFlowDrawing(zero, TFlowGraph::Bookings, 500, 300).of(TGraphKind::Bar).size(), 1);
}

TEST(BookingFlowFigures, ClickFindsTheBarUnderIt) {
  const TBookingFlow f = SmallFlow();
  struct {
    int x, interval;
  } cases[] = {{64, 0}, {193, 0}, {194, -1}, {196, -1}, {197, 1}, {459, 2}, {460, -1}, {30, -1}};
  for (const auto& c : cases) EXPECT_EQ(FlowIntervalAt(f, 500, c.x), c.interval) << "x " << c.x;
  EXPECT_EQ(FlowIntervalAt(TBookingFlow(), 500, 100), -1);
}

class BookingFlow : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO bookings (booking_status, booking_date, booking_total) VALUES "
        "(0, '2025-02-28', 999), (0, '2025-03-01', 100.25), (4, '2025-03-05', 50), "  // cancelled counts
        "(6, '2025-03-10', 20), (0, '2025-03-15', 999)");
  }
};

TEST_F(BookingFlow, StatementReadsEveryStatusBetweenTheDates) {
  QStringList rows;
  for (const TFlowBooking& b : ReadFlowBookings(*db, D(2025, 3, 1), D(2025, 3, 14)))
    rows << b.BookingDate.toString("dd/MM") + " " + b.Total.toString();
  rows.sort();
  EXPECT_EQ(rows, QStringList({"01/03 100.2500", "05/03 50.0000", "10/03 20.0000"}));
}

// The range and the interval typed at the keyboard, each field entered with Tab, the start
// pressed with the space bar: the flow counted is the one typed.
TEST_F(BookingFlow, RangeTypedAtTheKeyboard) {
  ScriptedDialogs::instance().reset();
  TfrmStatFlowBookings w(*db);
  w.show();
  EnterByTab(w.dtpFromDate);
  TypeKeys(w.dtpFromDate, "{Ctrl+A}01/03/25{Tab}");
  EnterByTab(w.dtpToDate);
  TypeKeys(w.dtpToDate, "100325{Tab}");
  EnterByTab(w.edDays);
  TypeKeys(w.edDays, "7{Tab}");
  EnterByTab(w.btnStart);
  TypeKeys(w.btnStart, " ");
  EXPECT_TRUE(w.Calculated);
  EXPECT_EQ(w.dtpFromDate->date(), D(2025, 3, 1));
  EXPECT_EQ(w.dtpToDate->date(), D(2025, 3, 14)) << "the window shown is the one counted";
  ASSERT_EQ(w.Flow.Intervals.size(), 2);
  EXPECT_EQ(w.Flow.Intervals[0].Count, 2);
  EXPECT_EQ(w.Flow.Intervals[1].Count, 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(BookingFlow, WindowExtendsCountsFramesAndWarns) {
  ScriptedDialogs::instance().reset();
  TfrmStatFlowBookings w(*db);
  w.show();
  const QDate today = Today();
  EXPECT_EQ(w.dtpFromDate->date(), QDate(today.year(), today.month(), 1));
  EXPECT_EQ(w.dtpToDate->date(), today);
  EXPECT_EQ(w.NtbkBookingsRevenues->tabText(0), "Κρατήσεις");

  w.dtpFromDate->setDate(D(2025, 3, 1));
  w.dtpToDate->setDate(D(2025, 3, 10));
  w.edDays->setValue(7);
  w.btnStart->click();
  EXPECT_TRUE(w.Calculated);
  EXPECT_EQ(w.dtpToDate->date(), D(2025, 3, 14)) << "the window shown is the one counted";
  ASSERT_EQ(w.Flow.Intervals.size(), 2);
  EXPECT_EQ(w.Flow.Intervals[0].Count, 2);
  EXPECT_EQ(w.Flow.Intervals[1].Count, 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (!folder.isEmpty()) {
    w.showNormal();
    w.resize(950, 500);
    QCoreApplication::processEvents();
    w.grab().save(folder + "/flow_bookings.png");
    w.NtbkBookingsRevenues->setCurrentIndex(1);
    QCoreApplication::processEvents();
    w.grab().save(folder + "/flow_revenues.png");
    w.NtbkBookingsRevenues->setCurrentIndex(0);
  }

  // A click on a bar of either graph frames its interval on the bookings graph; between bars none.
  const auto click = [&](QWidget* panel, int x) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 100), panel->mapToGlobal(QPointF(x, 100)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(panel, &press);
  };
  // The place of interval 1's bar on a panel (each panel as wide as it is shown).
  const auto secondBar = [&](QWidget* panel) {
    for (int x = 0; x < panel->width(); ++x)
      if (FlowIntervalAt(w.Flow, panel->width(), x) == 1) return x;
    return -1;
  };
  w.NtbkBookingsRevenues->setCurrentIndex(1);
  QCoreApplication::processEvents();
  const int second = secondBar(w.pnlGraphRevenues);
  ASSERT_GE(second, 0);
  click(w.pnlGraphRevenues, second);
  EXPECT_EQ(w.FramedInterval, 1);
  w.NtbkBookingsRevenues->setCurrentIndex(0);
  QCoreApplication::processEvents();
  click(w.pnlGraphBookings, secondBar(w.pnlGraphBookings) - 2);
  EXPECT_EQ(w.FramedInterval, -1);

  // Any change empties the graphs until the next start.
  w.edDays->setValue(1);
  EXPECT_FALSE(w.Calculated);

  // Nothing made in the window, and a "to" date before the "from" date: the message, no graph.
  for (const auto& [from, to] : {std::pair{D(2025, 4, 1), D(2025, 4, 30)}, std::pair{D(2025, 3, 2), D(2025, 3, 1)}}) {
    ScriptedDialogs::instance().reset();
    w.dtpFromDate->setDate(from);
    w.dtpToDate->setDate(to);
    w.edDays->setValue(7);
    w.btnStart->click();
    EXPECT_FALSE(w.Calculated);
    EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({"Δεν υπάρχουνε κρατήσεις!"}));
  }
  EXPECT_EQ(w.dtpToDate->date(), D(2025, 3, 1)) << "a reversed window is not extended";

  // More than 1000 intervals leave no pixel for a bar: refused, and the dates stay as typed.
  ScriptedDialogs::instance().reset();
  w.dtpFromDate->setDate(D(2023, 1, 1));
  w.dtpToDate->setDate(D(2025, 12, 31));
  w.edDays->setValue(1);
  w.btnStart->click();
  EXPECT_FALSE(w.Calculated);
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("1000"));
  EXPECT_EQ(w.dtpToDate->date(), D(2025, 12, 31));
}
