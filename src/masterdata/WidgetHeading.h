#pragma once
// A bold heading over a group of settings, in the given colour (the window text's when none).

#include <QColor>
#include <QLabel>

inline QLabel* MakeHeading(QWidget* parent, const QString& text, const QColor& color = {}) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  if (color.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
  }
  return l;
}
