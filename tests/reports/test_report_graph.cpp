// Painting a report graph: line widths, the colour of a shape without one, and the texts in the
// painter's own font (the panels choose it), checked on the pixels of a small image.
#include "reports/ReportGraph.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage Painted(const TGraphDrawing& d, const QFont& font, QSize size = {60, 60}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  PaintGraph(p, d);
  return image;
}

// The rows of column x where the image is not white.
int InkedRows(const QImage& image, int x) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += image.pixelColor(x, y) != QColor(Qt::white);
  return n;
}

int InkedHeight(const QImage& image) {
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return bottom - top + 1;
}
}  // namespace

TEST(ReportGraphPainting, LinesKeepTheirWidthAndColour) {
  TGraphDrawing d;
  d.line(QLine(0, 10, 59, 10), Qt::red);
  d.line(QLine(0, 30, 59, 30), Qt::blue, 2);
  d.line(QLine(0, 50, 59, 50), QColor());  // a plan colour left at its default
  const QImage image = Painted(d, QFont());
  EXPECT_EQ(InkedRows(image, 30), 1 + 2 + 1);
  EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(30, 50), QColor(Qt::black));
}

TEST(ReportGraphPainting, TextsUseThePaintersFont) {
  TGraphDrawing d;
  d.text(QPoint(2, 2), QStringLiteral("ΙΟΥΛΙΟΣ"));
  const QSize size(400, 120);
  const int small = InkedHeight(Painted(d, GraphFont(QFont(), 9, true), size));
  const int large = InkedHeight(Painted(d, GraphFont(QFont(), 30), size));
  EXPECT_GT(small, 0);
  EXPECT_GT(large, 2 * small);
}
