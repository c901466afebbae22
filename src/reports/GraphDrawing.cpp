/*
 * Paints a computed list of lines and texts, lines first so that the texts stay on top.
 */
#include "reports/GraphDrawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
QColor Painted(const QColor& c) { return c.isValid() ? c : QColor(Qt::black); }
}  // namespace

void PaintGraphTexts(QPainter& p, const QVector<TGraphText>& texts) {
  // drawText places the baseline, while At is the top of the text.
  const int ascent = QFontMetrics(p.font()).ascent();
  for (const TGraphText& t : texts) {
    p.setPen(Painted(t.Color));
    p.drawText(t.At + QPoint(0, ascent), t.Text);
  }
}

void PaintGraphDrawing(QPainter& p, const TGraphDrawing& d) {
  for (const TGraphLine& l : d.Lines) {
    p.setPen(QPen(Painted(l.Color), l.Width));
    p.drawLine(l.Line);
  }
  PaintGraphTexts(p, d.Texts);
}
