#pragma once
// The plan's canvas: shows the plan from a backing image that is drawn again only when the plan
// changes (data, scroll, size, names), and the crosshair over it. Moving the crosshair repaints
// the two strips of its old lines and of its new ones, never the whole plan. A step of the days
// or the rooms moves the drawn pixels and draws only what the step brings into view (and the
// few parts that do not simply move), so the arrows and the wheel keep up with the hand.

#include "plan/PlanCanvas.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class TPlanView : public QWidget {
  Q_OBJECT
public:
  explicit TPlanView(TPlanCanvas& canvas, QWidget* parent = nullptr);

  // Brings the backing image up to the canvas's state and schedules the repaint of what changed:
  // after a move of the shown days or rooms alone only what the move brings is drawn, after any
  // other change the whole plan.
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
  bool RenderMove();

  TPlanCanvas& canvas_;
  QImage image_;
  bool cross_ = false;
  QPoint crossAt_;
  int thickness_ = 1;
  QColor crossColor_;
  // What the backing image shows.
  bool drawn_ = false;
  TPlanLook drawnLook_;
  qint64 drawnPalette_ = 0;
  QFont drawnFont_;
  TPlanShown drawnShown_;
};
