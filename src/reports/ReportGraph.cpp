#include "reports/ReportGraph.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

QVector<TGraphShape> TGraphDrawing::of(TGraphKind kind) const {
  QVector<TGraphShape> found;
  for (const TGraphShape& s : Shapes)
    if (s.Kind == kind) found.append(s);
  return found;
}

int GraphRound(double v) { return int(std::nearbyint(v)); }

int GraphBarTop(int h, double value, double max) { return h - 50 - GraphRound(double(h - 100) * value / max); }

int GraphLevelY(int h, double value, double max) { return h - 52 - GraphRound(double(h - 100) * value / max); }

QRect GraphBar(int left, int top, int right, int h) { return QRect(QPoint(left, top), QPoint(right - 1, h - 52)); }

void PaintGraph(QPainter& p, const TGraphDrawing& drawing) {
  QFont font = p.font();
  font.setPointSize(10);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  p.setFont(font);
  const int ascent = QFontMetrics(font).ascent();
  for (const TGraphShape& s : drawing.Shapes) {
    switch (s.Kind) {
      case TGraphKind::Line:
        p.setPen(QPen(s.Color, 1));
        p.drawLine(s.Line);
        break;
      case TGraphKind::Bar: p.fillRect(s.Rect, s.Color); break;
      case TGraphKind::Text:
        p.setPen(s.Color);
        p.drawText(s.At + QPoint(0, ascent), s.Text);
        break;
      case TGraphKind::UpwardText:
        p.save();
        p.setPen(s.Color);
        p.translate(s.At);
        p.rotate(-90);
        p.drawText(QPoint(0, ascent), s.Text);
        p.restore();
        break;
    }
  }
}
