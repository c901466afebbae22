#pragma once
// A printout laid out before it is printed: pages of drawing operations (texts at a position,
// lines, framed rectangles, pictures) in printer dots. The printouts build one of these from
// their data and the printer's metrics; the printing frame draws it (PrintFrame.h). Tests read
// it directly, so the layout of every printout can be checked without a printer.
//
// Coordinates are printer dots from the paper's top-left corner, x to the right, y downwards;
// a text is placed with the top-left corner of its cell at (x, y).

#include <QColor>
#include <QImage>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>

enum class TFontStyle { Regular, Bold, BoldUnderline };

struct TPrintOp {
  enum Kind { Text, Line, Rect, Picture, Fill };
  Kind kind = Text;
  int x = 0, y = 0;    // text cell / line start / rectangle corner / picture corner
  int x2 = 0, y2 = 0;  // line end / opposite rectangle corner
  QString text;
  TFontStyle style = TFontStyle::Regular;
  QImage picture;
  // Colour of a text or a line (invalid: black), the background of a text's cell (invalid:
  // none), a text's own point size (0: the layout's) and the rectangle it is clipped to (null:
  // none); the colour of a filled rectangle.
  QColor color;
  QColor background;
  int pointSize = 0;
  QRect clip;
};

// How a text is drawn when it is not plain black at the layout's size.
struct TTextLook {
  QColor color;
  QColor background;
  int pointSize = 0;
  QRect clip;
};

struct TPrintPage {
  QList<TPrintOp> ops;
};

class TPrintLayout {
public:
  TPrintLayout(const QString& title = {}, bool landscape = false, int fontPointSize = 10);

  QString title;  // the job's title (also names the file of the built-in PDF printer)
  bool landscape = false;
  QString fontFamily = QStringLiteral("Courier New");
  int fontPointSize = 10;
  QList<TPrintPage> pages;  // never empty: a job has at least one page

  void newPage();
  void text(int x, int y, const QString& text, TFontStyle style = TFontStyle::Regular);
  void text(int x, int y, const QString& text, TFontStyle style, const TTextLook& look);
  void line(int x1, int y1, int x2, int y2);
  void line(int x1, int y1, int x2, int y2, const QColor& color);
  // A rectangle filled with a colour, without a frame.
  void fill(int x1, int y1, int x2, int y2, const QColor& color);
  void rect(int x1, int y1, int x2, int y2);
  // A null picture (a file that is missing or did not load) draws nothing.
  void picture(int x, int y, const QImage& picture);

  // Reading for tests and checks: the texts of one page in drawing order.
  QStringList texts(int page) const;
  // The first text operation of a page that starts with prefix, or nullptr.
  const TPrintOp* findText(int page, const QString& prefix) const;
  int count(int page, TPrintOp::Kind kind) const;
};
