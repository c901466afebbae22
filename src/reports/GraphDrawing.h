#pragma once
// A graph as a list of lines and texts on a panel of a known size, computed by plain functions
// so that its geometry can be checked without painting; the window only paints the list.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QString>
#include <QVector>

class QPainter;

struct TGraphLine {
  QLine Line;
  QColor Color;
  int Width = 1;
};
struct TGraphText {
  QPoint At;  // top left of the text
  QString Text;
  QColor Color;
};
struct TGraphDrawing {
  QVector<TGraphLine> Lines;
  QVector<TGraphText> Texts;
};

// Paints the lines, then the texts in the painter's font; a colour that is not valid paints black.
void PaintGraphTexts(QPainter& p, const QVector<TGraphText>& texts);
void PaintGraphDrawing(QPainter& p, const TGraphDrawing& d);
