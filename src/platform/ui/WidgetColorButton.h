#pragma once
// A button that shows a colour and lets the user pick another: a click opens the colour
// chooser (through ShowModal, so a test can play it); a chosen colour is shown and reported
// through colorChanged. Setting a colour from code reports it too.

#include <QColor>
#include <QPushButton>

class WidgetColorButton : public QPushButton {
  Q_OBJECT
public:
  explicit WidgetColorButton(QWidget* parent = nullptr);

  QColor buttonColor() const { return color_; }
  void setButtonColor(const QColor& color);

signals:
  void colorChanged(const QColor& color);

private:
  void choose();
  QColor color_ = Qt::black;
};
