#pragma once
// How a room type's rooms look on the plan and the lists: " <code>  0000 " in bold 12 points,
// the number colour on the background colour. The editors show one sample; the colour legend
// paints one per room type with the same routine.

#include "common/ParamsColors.h"

#include <QWidget>

class QPainter;

class TRoomTypeSample : public QWidget {
  Q_OBJECT
public:
  explicit TRoomTypeSample(QWidget* parent = nullptr);

  void setSample(const QString& shortName, TColor fontColor, TColor backgroundColor);
  const QString& text() const { return text_; }

  // The sample's font.
  static QFont SampleFont(const QFont& base);
  // Writes the sample text with its top-left corner at (x, y), the text on the background
  // colour (only behind the text, as a brush behind written text).
  static void Paint(QPainter& painter, int x, int y, const QString& text, TColor fontColor, TColor backgroundColor);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  TColor font_ = 0;
  TColor background_ = 0x00FFFFFFu;
};
