/*
 * Maps figures to pixel heights and draws finished shape lists with a QPainter. One rounding
 * helper serves both height functions, so a bar and a level line of one value stay two pixels
 * apart. Painting walks the list once in its order, so later shapes cover earlier ones.
 */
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

// QRect takes both corner points as included, hence right - 1.
QRect GraphBar(int left, int top, int right, int h) { return QRect(QPoint(left, top), QPoint(right - 1, h - 52)); }

QFont GraphFont(QFont base, int points, bool bold) {
  base.setPointSize(points);
  base.setBold(bold);
  base.setItalic(false);
  base.setUnderline(false);
  return base;
}

void PaintGraph(QPainter& p, const TGraphDrawing& drawing) {
  const int ascent = QFontMetrics(p.font()).ascent();
  for (const TGraphShape& s : drawing.Shapes) {
    // A plan colour left at its default has no colour of its own.
    const QColor color = s.Color.isValid() ? s.Color : QColor(Qt::black);
    switch (s.Kind) {
      case TGraphKind::Line:
        p.setPen(QPen(color, s.Width));
        p.drawLine(s.Line);
        break;
      case TGraphKind::Bar: p.fillRect(s.Rect, color); break;
      case TGraphKind::Text:
        p.setPen(color);
        // drawText places the baseline, so the ascent is added to get there from the top-left
        // corner.
        p.drawText(s.At + QPoint(0, ascent), s.Text);
        break;
      case TGraphKind::UpwardText:
        p.save();
        p.setPen(color);
        // After the turn the text's own downward axis points right on screen; save and restore
        // keep this from the next shapes.
        p.translate(s.At);
        p.rotate(-90);
        p.drawText(QPoint(0, ascent), s.Text);
        p.restore();
        break;
    }
  }
}
