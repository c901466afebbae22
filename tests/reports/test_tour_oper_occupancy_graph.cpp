// The occupancy graph per tour operator: which operators it draws, its scale and geometry on a
// small panel, and the window opened from the report offscreen.
#include "platform/ui/WidgetModal.h"
#include "reports/TourOperOccupancyGraph.h"
#include "reports/frmStatOccupancyTouroper.h"
#include "reports/frmStatOccupancyTouroperGraph.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
// An operator with the given relative shares from firstMonth on (absolute = a tenth of them).
TOccupancyTourOper Oper(const char* name, int color, int firstMonth, std::initializer_list<float> relative,
                        int total = 1) {
  TOccupancyTourOper t;
  t.DisplayName = QString::fromLatin1(name);
  t.PlanColor = color;
  t.Total = total;
  // Shares are stored under the month's number, so the list may not reach past December; nothing
  // here checks it.
  int m = firstMonth;
  for (float v : relative) {
    t.Relative[m] = v;
    t.Absolute[m] = v / 10;
    ++m;
  }
  return t;
}

// Axes, scale lines and separators are lines too. The curves are told from them by their width of
// 2, so another line drawn that wide would be counted as a curve.
QVector<TGraphShape> Curves(const TGraphDrawing& d) {
  QVector<TGraphShape> curves;
  for (const TGraphShape& l : d.of(TGraphKind::Line))
    if (l.Width == 2) curves << l;
  return curves;
}
}  // namespace

// NONE has no nights and stands between the other two, so the legend also shows that leaving it
// out keeps the order and leaves no gap.
TEST(TourOperOccupancyGraph, OnlyOperatorsWithNightsAreDrawnInOrder) {
  const TOccupancyGraph g = OccupancyGraph(
      ovRelative, 6, 8, {Oper("A", 0x0000FF, 6, {75}), Oper("NONE", 0x00FF00, 6, {}, 0), Oper("C", 0xFF0000, 6, {25})});
  ASSERT_EQ(g.GraphOpers.size(), 2);
  const TGraphDrawing drawn = OccupancyGraphLegend(g, 25);
  const QVector<TGraphShape> legend = drawn.of(TGraphKind::Text);
  // The legend consists of texts alone.
  ASSERT_EQ(drawn.Shapes.size(), legend.size());
  ASSERT_EQ(legend.size(), 2);
  EXPECT_EQ(legend[0].At, QPoint(8, 45));
  EXPECT_EQ(legend[0].Text, "A");
  EXPECT_EQ(legend[0].Color, QColor(255, 0, 0));  // colour codes are 0x00BBGGRR
  // The second entry is one line height of 25 below the first: 45 + 25 = 70.
  EXPECT_EQ(legend[1].At, QPoint(8, 70));
  EXPECT_EQ(legend[1].Color, QColor(0, 0, 255));
}

TEST(TourOperOccupancyGraph, GeometryOfThreeMonths) {
  // 700 × 400: the zero line at 348, 300 pixels for 100 %, columns of 200 from x 62.
  const TOccupancyGraph g =
      OccupancyGraph(ovRelative, 6, 8, {Oper("A", 0x0000FF, 6, {75, 50, 0}), Oper("B", 0xFF0000, 6, {25, 50, 100})});
  const TGraphDrawing d = OccupancyGraphDrawing(g, 700, 400);
  const QVector<TGraphShape> lines = d.of(TGraphKind::Line), labels = d.of(TGraphKind::Text);
  // The labels follow every line, so no line crosses a label.
  ASSERT_EQ(d.Shapes.size(), lines.size() + labels.size());
  EXPECT_EQ(d.Shapes[lines.size()].Kind, TGraphKind::Text);
  // Two axes, four scale lines (100, 75, 50 and 25 %), two separators between three months, and
  // two curve segments for each of the two operators.
  ASSERT_EQ(lines.size(), 2 + 4 + 2 + 4);
  EXPECT_EQ(lines[0].Line, QLine(60, 5, 60, 400));
  EXPECT_EQ(lines[1].Line, QLine(0, 350, 640, 350));
  EXPECT_EQ(lines[2].Line, QLine(60, 48, 640, 48));
  // The scale lines stand 75 pixels apart: 25 % lies at 348 - 75 = 273.
  EXPECT_EQ(lines[5].Line, QLine(60, 273, 640, 273));
  EXPECT_EQ(lines[6].Line, QLine(262, 5, 262, 350));
  EXPECT_EQ(lines[7].Line, QLine(462, 5, 462, 350));
  const QVector<TGraphShape> curves = Curves(d);
  ASSERT_EQ(curves.size(), 4);
  // A share s ends at 348 - 3 * s: 75 % gives 123, 50 % gives 198 and 0 % the zero line, 348.
  EXPECT_EQ(curves[0].Line, QLine(62, 123, 262, 198));
  EXPECT_EQ(curves[1].Line, QLine(262, 198, 462, 348));
  EXPECT_EQ(curves[0].Color, QColor(255, 0, 0));
  EXPECT_EQ(curves[2].Line, QLine(62, 273, 262, 198));
  EXPECT_EQ(curves[3].Line, QLine(262, 198, 462, 48));
  EXPECT_EQ(curves[3].Color, QColor(0, 0, 255));
  QStringList texts;
  for (const TGraphShape& t : labels) texts << t.Text;
  EXPECT_EQ(texts, QStringList({"100 %", "75 %", "50 %", "25 %", "0 %", "ΙΟΥΝΙΟΣ", "ΙΟΥΛΙΟΣ", "ΑΥΓΟΥΣΤΟΣ"}));
  // A scale label starts 15 pixels above its line: 48 - 15 = 33, and 348 - 15 = 333 for the zero
  // line.
  EXPECT_EQ(labels[0].At, QPoint(10, 33));
  EXPECT_EQ(labels[4].At, QPoint(10, 333));
  EXPECT_EQ(labels[6].At, QPoint(272, 355));
}

// On the small scale the 300 pixels stand for 10 %, so a share of 5 rises 150; on the full scale
// it rises 15. The small scale still holds at exactly 10.
TEST(TourOperOccupancyGraph, ScaleAndValuesByView) {
  struct Case {
    const char* what;
    TOccupancyView view;
    // Given as relative shares; Oper stores a tenth of them as absolute ones. The 90 and 50 of the
    // absolute view are drawn as 9 and 5, which fit the small scale.
    float june, july;
    bool small;
    QString top;
    int julyY;  // on a 700 × 400 panel
  } cases[] = {
      {"a largest share of 10 takes the small scale", ovRelative, 10, 5, true, "10 %", 348 - 150},
      {"10.01 the full scale", ovRelative, 10.01f, 5, false, "100 %", 348 - 15},
      {"the absolute view draws the absolute shares", ovAbsolute, 90, 50, true, "10 %", 348 - 150},
      {"the numbers view draws the relative shares", ovNumbers, 90, 50, false, "100 %", 348 - 150},
  };
  for (const Case& c : cases) {
    const TOccupancyGraph g = OccupancyGraph(c.view, 6, 7, {Oper("A", 0, 6, {c.june, c.july})});
    EXPECT_EQ(SmallGraphScale(g), c.small) << c.what;
    const TGraphDrawing d = OccupancyGraphDrawing(g, 700, 400);
    EXPECT_EQ(d.of(TGraphKind::Text)[0].Text, c.top) << c.what;
    // Two months give a single segment, whose right end is July.
    ASSERT_EQ(Curves(d).size(), 1) << c.what;
    EXPECT_EQ(Curves(d)[0].Line.y2(), c.julyY) << c.what;
  }
  // Heights are rounded with halves to even: on a 300 high panel 0.25 % rises 0.5 and 0.75 % 1.5.
  const TOccupancyGraph g = OccupancyGraph(ovRelative, 6, 8, {Oper("A", 0, 6, {50, 0.25f, 0.75f})});
  // The panel's zero line is at 248 with 200 pixels for 100 %. The 50 of June keeps the full
  // scale, so 0.25 % is 0.5 pixels, rounded to 0, and 0.75 % is 1.5, rounded to 2.
  const QVector<TGraphShape> curves = Curves(OccupancyGraphDrawing(g, 700, 300));
  ASSERT_EQ(curves.size(), 2);
  EXPECT_EQ(curves[0].Line.y2(), 248);
  EXPECT_EQ(curves[1].Line.y2(), 246);
}

// A curve joins two months, so a single month leaves the two axes and four scale lines, with the
// five scale labels and one month name.
TEST(TourOperOccupancyGraph, OneMonthDrawsNoSegmentAndNoSeparator) {
  const TOccupancyGraph g = OccupancyGraph(ovRelative, 7, 7, {Oper("A", 0, 7, {40}), Oper("B", 0, 7, {60})});
  const TGraphDrawing d = OccupancyGraphDrawing(g, 700, 400);
  EXPECT_EQ(d.of(TGraphKind::Line).size(), 2 + 4);
  EXPECT_EQ(d.of(TGraphKind::Text).size(), 5 + 1);
}

class TourOperOccupancyGraphWindow : public DbTest {};

TEST_F(TourOperOccupancyGraphWindow, OpensFromTheReportWithTheOperatorsColours) {
  exec(
      "INSERT INTO touroper (touroper_id, display_name, plan_color) VALUES "
      "(1, 'AEGEAN SUN', 12632319), (2, 'NORDLICHT', 32768), (3, 'BLUE HORIZON', 16744448), "
      "(4, 'WEBSTAY', 8388736), (5, 'ΧΩΡΙΣ ΚΡΑΤΗΣΕΙΣ', 255)");
  exec("INSERT INTO rooms (room_number, hotel_id) VALUES ('101', 1), ('102', 1), ('103', 1), ('104', 1)");
  exec(
      "INSERT INTO bookings (hotel_id, booking_status, touroper_id, arrival, departure) VALUES "
      "(1, 0, 1, '2024-05-10', '2024-06-20'), (1, 0, 2, '2024-06-01', '2024-08-15'), "
      "(1, 0, 3, '2024-07-01', '2024-10-10'), (1, 0, 4, '2024-05-20', '2024-05-30'), "
      "(1, 0, 4, '2024-08-01', '2024-09-20'), (1, 0, 1, '2024-09-01', '2024-10-31')");
  TfrmStatOccupancyTouroper report(*db);
  report.show();
  report.edYear->setValue(2024);
  report.btCalc->click();
  // The button is clicked below, and a hidden one would mean that the calculation found nothing to
  // draw.
  ASSERT_TRUE(report.btGraph->isVisible());

  int opened = 0;
  // The handler stands in for the user while the graph is open as a modal window: it runs inside
  // the click below and its return value ends the dialog.
  SetModalHandler([&](QDialog& d) {
    // A cast to a reference throws when the dialog is of another class, so the wrong window cannot
    // pass.
    auto& graph = dynamic_cast<TfrmStatOccupancyTouroperGraph&>(d);
    ++opened;
    EXPECT_EQ(graph.Graph.View, ovRelative);
    EXPECT_EQ(graph.Graph.FirstMonth, 5);
    EXPECT_EQ(graph.Graph.LastMonth, 10);
    EXPECT_EQ(graph.Graph.GraphOpers.size(), 4);  // the operator without bookings is left out
    graph.show();
    // A window made smaller than its least size keeps that size.
    graph.resize(500, 300);
    EXPECT_GE(graph.width(), 900);
    EXPECT_GE(graph.height(), 400);
    graph.resize(1000, 500);
    // The change of size has to be processed before LineHeight is read.
    QCoreApplication::processEvents();
    EXPECT_GT(graph.LineHeight, 10);
    const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
    if (!folder.isEmpty()) graph.grab().save(folder + "/occupancy_touroper_graph.png");
    return int(QDialog::Rejected);
  });
  report.btGraph->click();
  // The handler refers to local variables of this test, so it is taken away before they end.
  SetModalHandler({});
  // The checks on the graph stand inside the handler; without this count, a click that opened no
  // window would pass.
  EXPECT_EQ(opened, 1);
}
