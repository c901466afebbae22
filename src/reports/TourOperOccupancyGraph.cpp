/*
 * Turns operators' monthly shares into drawing shapes without painting anything. OccupancyGraph
 * first reduces the list to the operators with room-nights, and that reduced list then decides the
 * scale, the curves and the legend, so the three always agree.
 */
#include "reports/TourOperOccupancyGraph.h"

#include "common/ColorCodes.h"
#include "common/Helpers.h"

#include <cmath>

namespace {
// The height of a share above the zero line, rounded to the nearest pixel with halves to even.
int Rise(int h, float percent) { return int(std::nearbyint(float(h - 100) * percent / 100.0f)); }
}  // namespace

TOccupancyGraph OccupancyGraph(TOccupancyView view, int firstMonth, int lastMonth,
                               const QList<TOccupancyTourOper>& tourOpers) {
  TOccupancyGraph g{view, firstMonth, lastMonth, {}};
  for (const TOccupancyTourOper& t : tourOpers)
    if (t.Total != 0) g.GraphOpers << t;
  return g;
}

float GraphValue(const TOccupancyGraph& g, const TOccupancyTourOper& t, int month) {
  return g.View == ovAbsolute ? t.Absolute[month] : t.Relative[month];
}

// A share of exactly 10 still takes the small scale, and so does a graph without operators, whose
// maximum stays 0.
bool SmallGraphScale(const TOccupancyGraph& g) {
  float max = 0;
  for (const TOccupancyTourOper& t : g.GraphOpers)
    for (int m = g.FirstMonth; m <= g.LastMonth; ++m) max = std::max(max, GraphValue(g, t, m));
  return max <= 10.0f;
}

TGraphDrawing OccupancyGraphDrawing(const TOccupancyGraph& g, int w, int h, const QPalette& palette) {
  // The texts are kept apart and follow every line, so no line is drawn over a label.
  TGraphDrawing d, texts;
  const QColor black(Qt::black);
  const bool small = SmallGraphScale(g);
  // Shares are measured upwards from this line. With h = 452 it lies at 400 and 100 % rises 352
  // pixels, to y = 48; 75 % rises 264, to y = 136.
  const int zero = h - 52;
  d.line(QLine(60, 5, 60, h), black);
  d.line(QLine(0, h - 50, w - 60, h - 50), black);
  const QStringList full{QStringLiteral("100 %"), QStringLiteral("75 %"), QStringLiteral("50 %"),
                         QStringLiteral("25 %")};
  const QStringList tenth{QStringLiteral("10 %"), QStringLiteral("7.5 %"), QStringLiteral("5 %"),
                          QStringLiteral("2.5 %")};
  const int steps[] = {100, 75, 50, 25};
  for (int i = 0; i < 4; ++i) {
    const int y = zero - Rise(h, float(steps[i]));
    d.line(QLine(60, y, w - 60, y), black);
    texts.text(QPoint(10, y - 15), small ? tenth[i] : full[i], black);
  }
  texts.text(QPoint(10, zero - 15), QStringLiteral("0 %"), black);

  const int n = g.LastMonth - g.FirstMonth + 1;
  // A reversed month range leaves only the axes and percent labels; leaving here also keeps the
  // division below from meeting n = 0.
  if (n < 1) {
    d.Shapes += texts.Shapes;
    return d;
  }
  const int f = (w - 100) / n;
  for (int k = 1; k <= n; ++k) {
    const int x = (k - 1) * f + 62;
    texts.text(QPoint(x + 10, h - 45), MonthNames[g.FirstMonth + k - 2], black);
    if (k >= 2) d.line(QLine(x, 5, x, h - 50), black);
  }
  for (const TOccupancyTourOper& t : g.GraphOpers) {
    const QColor color = ColorFromCode(TColor(t.PlanColor), palette);
    int x = 62, previous = 0;
    for (int m = 0; m < n; ++m) {
      // On the small scale shares are stretched tenfold, so 7.5 lands on the grid line of 75,
      // which then carries the label 7.5 %.
      const float v = GraphValue(g, t, g.FirstMonth + m) * (small ? 10.0f : 1.0f);
      const int y = zero - Rise(h, v);
      // The first month only sets the starting point, so a window of one month draws no curve.
      if (m > 0) {
        d.line(QLine(x, previous, x + f, y), color, 2);
        x += f;
      }
      previous = y;
    }
  }
  d.Shapes += texts.Shapes;
  return d;
}

TGraphDrawing OccupancyGraphLegend(const TOccupancyGraph& g, int lineHeight, const QPalette& palette) {
  TGraphDrawing legend;
  int k = 0;
  for (const TOccupancyTourOper& t : g.GraphOpers)
    legend.text(QPoint(8, 20 + ++k * lineHeight), t.DisplayName, ColorFromCode(TColor(t.PlanColor), palette));
  return legend;
}
