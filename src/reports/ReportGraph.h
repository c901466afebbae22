#pragma once
// The graphs of the reports as plain geometry: a list of lines, bars and texts in pixels from the
// panel's top-left corner, computed from the figures and the panel's size apart from any painting
// (so tests can check them), then painted in their order. The bar graphs (monthly occupancy,
// booking flow) keep 50 pixels under the bars for their labels and 50 above for the figures over
// them: a value v of a scale max reaches GraphBarTop, a level line of the same value lies two
// pixels higher (GraphLevelY).

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

enum class TGraphKind { Line, Bar, Text, UpwardText };

struct TGraphShape {
  TGraphKind Kind = TGraphKind::Line;
  QLine Line;     // Line
  QRect Rect;     // Bar: the pixels it covers, outline included
  QPoint At;      // Text: top-left corner; UpwardText: the corner it starts from, reading upwards
  QString Text;   // Text, UpwardText
  QColor Color;   // pen of a line, fill of a bar, colour of a text; not valid paints black
  int Width = 1;  // Line: pen width
};

struct TGraphDrawing {
  QVector<TGraphShape> Shapes;

  void line(const QLine& l, const QColor& c, int width = 1) {
    Shapes.append({TGraphKind::Line, l, {}, {}, {}, c, width});
  }
  void bar(const QRect& r, const QColor& c) { Shapes.append({TGraphKind::Bar, {}, r, {}, {}, c}); }
  void text(const QPoint& at, const QString& t, const QColor& c = Qt::black) {
    Shapes.append({TGraphKind::Text, {}, {}, at, t, c});
  }
  void upwardText(const QPoint& at, const QString& t, const QColor& c = Qt::black) {
    Shapes.append({TGraphKind::UpwardText, {}, {}, at, t, c});
  }
  // The shapes of one kind, in their order (for tests and for finding a bar).
  QVector<TGraphShape> of(TGraphKind kind) const;
};

const QColor GraphAxisColor(255, 0, 0);
const QColor GraphBarColor(0, 128, 0);

// Whole pixels, halves to the even neighbour.
int GraphRound(double v);
// The top of a bar of value out of max on a panel of height h: h - 50 at 0, 50 at max.
int GraphBarTop(int h, double value, double max);
// A level line (grid or average) for value out of max: h - 52 at 0, 48 at max.
int GraphLevelY(int h, double value, double max);
// A bar from x left (included) to x right (excluded), from top down to the row above h - 51.
QRect GraphBar(int left, int top, int right, int h);

// The graphs' font: base at that size, plain or bold, never italic or underlined.
QFont GraphFont(QFont base, int points = 10, bool bold = false);

// Paints the shapes in their order, the texts in the painter's font, on an area filled before.
void PaintGraph(QPainter& p, const TGraphDrawing& drawing);
