/*
 * Builds a printout in memory as pages of drawing operations. Each drawing call appends to the
 * last page, so callers finish one page before newPage starts the next and cannot return to an
 * earlier one through these calls. The order of operations is kept, and the reading methods search
 * a page in that same order.
 */
#include "platform/print/PrintLayout.h"

TPrintLayout::TPrintLayout(const QString& title_, bool landscape_, int fontPointSize_)
    : title(title_), landscape(landscape_), fontPointSize(fontPointSize_) {
  // The first page exists from the start because the drawing methods use pages.last(), which needs
  // a non-empty list.
  pages.append(TPrintPage{});
}

void TPrintLayout::newPage() { pages.append(TPrintPage{}); }

void TPrintLayout::text(int x, int y, const QString& text, TFontStyle style) {
  TPrintOp op;
  op.kind = TPrintOp::Text;
  op.x = x;
  op.y = y;
  op.text = text;
  op.style = style;
  pages.last().ops.append(op);
}

namespace {
// A line or a rectangle from (x1, y1) to (x2, y2).
TPrintOp shape(TPrintOp::Kind kind, int x1, int y1, int x2, int y2) {
  TPrintOp op;
  op.kind = kind;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  return op;
}
}  // namespace

void TPrintLayout::line(int x1, int y1, int x2, int y2) {
  pages.last().ops.append(shape(TPrintOp::Line, x1, y1, x2, y2));
}

// Lets the plain overload append the operation, then sets the look on that last entry. The
// reference op must not be used after another append, which may move the list's storage.
void TPrintLayout::text(int x, int y, const QString& text_, TFontStyle style, const TTextLook& look) {
  text(x, y, text_, style);
  TPrintOp& op = pages.last().ops.last();
  op.color = look.color;
  op.background = look.background;
  op.pointSize = look.pointSize;
  op.clip = look.clip;
}

void TPrintLayout::line(int x1, int y1, int x2, int y2, const QColor& color) {
  line(x1, y1, x2, y2);
  pages.last().ops.last().color = color;
}

void TPrintLayout::fill(int x1, int y1, int x2, int y2, const QColor& color) {
  TPrintOp op = shape(TPrintOp::Fill, x1, y1, x2, y2);
  op.color = color;
  pages.last().ops.append(op);
}

void TPrintLayout::rect(int x1, int y1, int x2, int y2) {
  pages.last().ops.append(shape(TPrintOp::Rect, x1, y1, x2, y2));
}

// The far corner is the position plus the size in pixels, unscaled: a picture 200 wide at x = 50
// gets x2 = 250.
void TPrintLayout::picture(int x, int y, const QImage& picture) {
  if (picture.isNull()) return;
  TPrintOp op;
  op.kind = TPrintOp::Picture;
  op.x = x;
  op.y = y;
  op.x2 = x + picture.width();
  op.y2 = y + picture.height();
  op.picture = picture;
  pages.last().ops.append(op);
}

QStringList TPrintLayout::texts(int page) const {
  QStringList out;
  for (const TPrintOp& op : pages.at(page).ops)
    if (op.kind == TPrintOp::Text) out << op.text;
  return out;
}

// The pointer refers into the page's own list, so it holds only until that list changes or the
// layout goes.
const TPrintOp* TPrintLayout::findText(int page, const QString& prefix) const {
  for (const TPrintOp& op : pages.at(page).ops)
    if (op.kind == TPrintOp::Text && op.text.startsWith(prefix)) return &op;
  return nullptr;
}

int TPrintLayout::count(int page, TPrintOp::Kind kind) const {
  int n = 0;
  for (const TPrintOp& op : pages.at(page).ops) n += op.kind == kind ? 1 : 0;
  return n;
}
