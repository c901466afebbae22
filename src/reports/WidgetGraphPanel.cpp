/*
 * Creates the panel for a graph and paints a finished list of shapes on it.
 */
#include "reports/WidgetGraphPanel.h"

#include <QPainter>
#include <QWidget>

QWidget* MakeGraphPanel(QWidget* parent, const QString& name, QObject* filter) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  panel->installEventFilter(filter);
  return panel;
}

void PaintGraphPanel(QWidget* panel, const TGraphDrawing* drawing) {
  QPainter p(panel);
  p.fillRect(panel->rect(), panel->palette().window());
  if (!drawing) return;
  // The font has to be set before PaintGraph, since the painter uses it for the texts that follow.
  p.setFont(GraphFont(p.font()));
  PaintGraph(p, *drawing);
}
