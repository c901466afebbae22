/*
 * Draws the monthly shares as lines beside a legend, on two plain child widgets that this window
 * paints itself. SetData turns the figures into Graph, FormShow measures the legend's line height,
 * and from then on a paint event of either panel, caught by the event filter, rebuilds that
 * panel's drawing from Graph. SetData has to come before the showing, because it asks for no
 * repaint of its own.
 */
#include "reports/frmStatOccupancyTouroperGraph.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

TfrmStatOccupancyTouroperGraph::TfrmStatOccupancyTouroperGraph(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmStatOccupancyTouroperGraph"));
  setWindowTitle(QStringLiteral("Στατιστικά πληρότητας πρακτόρων"));
  setMinimumSize(900, 400);
  resize(900, 450);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pnlLegend = new QWidget(this);
  pnlLegend->setObjectName(QStringLiteral("pnlLegend"));
  pnlLegend->setFixedWidth(170);
  pnlGraph = new QWidget(this);
  pnlGraph->setObjectName(QStringLiteral("pnlGraph"));
  for (QWidget* panel : {pnlLegend, pnlGraph}) {
    panel->setAutoFillBackground(true);
    panel->installEventFilter(this);
  }
  layout->addWidget(pnlLegend);
  layout->addWidget(pnlGraph, 1);
}

void TfrmStatOccupancyTouroperGraph::SetData(TOccupancyView view, int firstMonth, int lastMonth,
                                             const QList<TOccupancyTourOper>& tourOpers) {
  Graph = OccupancyGraph(view, firstMonth, lastMonth, tourOpers);
}

void TfrmStatOccupancyTouroperGraph::FormShow() { LineHeight = QFontMetrics(GraphFont(font(), 9)).height() + 10; }

bool TfrmStatOccupancyTouroperGraph::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && (watched == pnlLegend || watched == pnlGraph)) {
    if (watched == pnlLegend) pnlLegendPaint();
    else pnlGraphPaint();
    // Returning true ends the event here, so the panel's own paint handler does not run. Both
    // paint methods are called from within the filter because a QPainter may work on a widget only
    // while its paint event is handled.
    return true;
  }
  return TFormDialog::eventFilter(watched, event);
}

void TfrmStatOccupancyTouroperGraph::pnlLegendPaint() {
  QPainter p(pnlLegend);
  p.fillRect(pnlLegend->rect(), pnlLegend->palette().window());
  p.setFont(GraphFont(font(), 9, true));
  PaintGraph(p, OccupancyGraphLegend(Graph, LineHeight, palette()));
}

void TfrmStatOccupancyTouroperGraph::pnlGraphPaint() {
  QPainter p(pnlGraph);
  p.fillRect(pnlGraph->rect(), pnlGraph->palette().window());
  p.setFont(GraphFont(font()));
  PaintGraph(p, OccupancyGraphDrawing(Graph, pnlGraph->width(), pnlGraph->height(), palette()));
}
