#pragma once
// The graph of the occupancy per tour operator: the monthly shares of the chosen months as one
// line per operator in its plan colour, on a scale of 0..100 %, or 0..10 % when no share is
// above 10 %. Each month's point lies on the left edge of its column.

#include "reports/ReportGraph.h"
#include "reports/TourOperOccupancy.h"

#include <QPalette>

struct TOccupancyGraph {
  TOccupancyView View = ovRelative;
  int FirstMonth = 1, LastMonth = 12;
  QList<TOccupancyTourOper> GraphOpers;  // the operators with room-nights, in the list's order
};

// The operators whose total is not zero, in order. The numbers view has no graph of its own: it
// draws the relative shares.
TOccupancyGraph OccupancyGraph(TOccupancyView view, int firstMonth, int lastMonth,
                               const QList<TOccupancyTourOper>& tourOpers);

// The share a curve shows for a month.
float GraphValue(const TOccupancyGraph& g, const TOccupancyTourOper& t, int month);
// The small scale (0..10 %) when no share of the chosen months is above 10.
bool SmallGraphScale(const TOccupancyGraph& g);

// The axes, grid lines and curves, then the labels and month names over them, on a panel of
// width w and height h.
TGraphDrawing OccupancyGraphDrawing(const TOccupancyGraph& g, int w, int h, const QPalette& palette = {});
// The legend: the operators' names in their colours, one line step apart below an empty first
// line.
TGraphDrawing OccupancyGraphLegend(const TOccupancyGraph& g, int lineHeight, const QPalette& palette = {});
