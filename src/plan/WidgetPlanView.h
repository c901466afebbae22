#pragma once
// The plan's canvas: shows the plan from a backing image that is drawn again only when the plan
// changes (data, scroll, size, names), and the crosshair over it. Moving the crosshair repaints
// the two strips of its old lines and of its new ones, never the whole plan.

#include "plan/PlanCanvas.h"

#include <QImage>
#include <QWidget>

class TPlanView : public QWidget {
  Q_OBJECT
public:
  explicit TPlanView(TPlanCanvas& canvas, QWidget* parent = nullptr);

  // Draws the plan into the backing image and schedules the repaint of the canvas.
  void Render();
  const QImage& Image() const { return image_; }

  void SetCross(bool on, const QPoint& at, int thickness, const QColor& color);
  bool CrossOn() const { return cross_; }
  QPoint CrossAt() const { return crossAt_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QRegion CrossRegion() const;

  TPlanCanvas& canvas_;
  QImage image_;
  bool cross_ = false;
  QPoint crossAt_;
  int thickness_ = 1;
  QColor crossColor_;
};
