#pragma once
// The panel a statistics window draws its graph on: it fills itself with the window colour, and
// its paint and mouse events go to the window's event filter, which paints the graph's shapes.

#include "reports/ReportGraph.h"

#include <QString>

class QObject;
class QWidget;

QWidget* MakeGraphPanel(QWidget* parent, const QString& name, QObject* filter);
// Fills the panel with its background and paints drawing over it in the graphs' font (nothing
// more without one).
// Call from the panel's paint event.
void PaintGraphPanel(QWidget* panel, const TGraphDrawing* drawing);
