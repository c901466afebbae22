/*
 * Keeps a finished picture of the plan in a backing image, so that painting the widget is only a
 * copy of the exposed rectangles. Render first tries to shift the existing pixels through
 * RenderMove and falls back to a full drawing, then records the state the image now shows for the
 * next comparison. The crosshair is drawn on the widget and not into the image, so moving it needs
 * no Render.
 */
#include "plan/WidgetPlanView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace {
// Moves the pixels of band by offset within the image; those that would leave the band are
// dropped, and the strip they leave behind keeps its old pixels until it is drawn.
void MovePixels(QImage& image, const QRect& band, const QPoint& offset) {
  // Only targets whose source also lies in the band survive. For a band with x from 0 to 99 and an
  // offset of -30, to covers 0 to 69 and from covers 30 to 99.
  const QRect to = band & band.translated(offset) & image.rect();
  if (to.isEmpty()) return;
  const QRect from = to.translated(-offset);
  uchar* bits = image.bits();
  const qsizetype line = image.bytesPerLine(), pixel = image.depth() / 8;
  const size_t bytes = size_t(to.width() * pixel);
  auto row = [&](int y) {
    std::memmove(bits + (to.top() + y) * line + to.left() * pixel, bits + (from.top() + y) * line + from.left() * pixel,
                 bytes);
  };
  // When moving down, rows are copied from the bottom up, otherwise a row would be overwritten
  // before it is read. Overlap within a row is handled by memmove.
  if (offset.y() > 0)
    for (int y = to.height() - 1; y >= 0; --y) row(y);
  else
    for (int y = 0; y < to.height(); ++y) row(y);
}
}  // namespace

TPlanView::TPlanView(TPlanCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setObjectName(QStringLiteral("PlanCanvas"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

bool TPlanView::RenderMove() {
  // Old pixels can be reused only if size, look, palette and font are those they were drawn with.
  if (!drawn_ || image_.size() != size() || canvas_.Look() != drawnLook_ || palette().cacheKey() != drawnPalette_ ||
      font() != drawnFont_)
    return false;
  const std::optional<TPlanMove> move = canvas_.MoveSince(drawnShown_, image_.size());
  if (!move) return false;
  MovePixels(image_, move->band, move->offset);
  {
    QPainter p(&image_);
    canvas_.Paint(p, palette(), font(), move->redraw);
  }
  update(QRegion(move->band) + move->redraw);
  return true;
}

void TPlanView::Render() {
  if (!RenderMove()) {
    // At least one pixel each way, because QPainter cannot begin on a null image.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    {
      QPainter p(&image_);
      canvas_.Paint(p, palette(), font());
    }
    update();
  }
  drawn_ = true;
  drawnLook_ = canvas_.Look();
  drawnPalette_ = palette().cacheKey();
  drawnFont_ = font();
  drawnShown_ = canvas_.Shown();
}

void TPlanView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Render();
}

QRegion TPlanView::CrossRegion() const {
  if (!cross_) return {};
  return QRegion(canvas_.CrossHorizontal(crossAt_.y(), thickness_)) +
         QRegion(canvas_.CrossVertical(crossAt_.x(), thickness_));
}

void TPlanView::SetCross(bool on, const QPoint& at, int thickness, const QColor& color) {
  // The old strips are taken before the fields change, so that the old lines get erased.
  const QRegion before = CrossRegion();
  cross_ = on;
  crossAt_ = at;
  thickness_ = thickness;
  crossColor_ = color;
  update(before + CrossRegion());
}

void TPlanView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  for (const QRect& r : event->region()) p.drawImage(r, image_, r);
  if (!cross_) return;
  p.setClipRegion(event->region());
  p.setPen(QPen(crossColor_, thickness_));
  // Both lines must stay inside CrossRegion, or SetCross would leave remains of them on screen.
  p.drawLine(55, crossAt_.y(), canvas_.DayAreaRight(), crossAt_.y());
  p.drawLine(crossAt_.x(), 90, crossAt_.x(), canvas_.Size().height - 10);
}
