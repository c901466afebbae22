#include "plan/WidgetPlanView.h"

#include <QPaintEvent>
#include <QPainter>

TPlanView::TPlanView(TPlanCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setObjectName(QStringLiteral("PlanCanvas"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TPlanView::Render() {
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  {
    QPainter p(&image_);
    canvas_.Paint(p, palette(), font());
  }
  update();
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
  p.drawLine(55, crossAt_.y(), canvas_.DayAreaRight(), crossAt_.y());
  p.drawLine(crossAt_.x(), 90, crossAt_.x(), canvas_.Size().height - 10);
}
