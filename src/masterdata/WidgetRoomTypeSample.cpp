/*
 * Draws a room type's code in its two colours. setSample stores the text and colours and asks for
 * a repaint; paintEvent then calls the static Paint, which works from its arguments alone and so
 * can draw on any painter.
 */
#include "masterdata/WidgetRoomTypeSample.h"
#include "common/ColorCodes.h"

#include "data/Series.h"
#include "masterdata/RoomTypes.h"

#include <QFontMetrics>
#include <QPainter>

TRoomTypeSample::TRoomTypeSample(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pbSample"));
  const QFontMetrics fm(SampleFont(font()));
  // Room for 38 blanks in the sample font. The 4 extra pixels leave 2 above and 2 below the text,
  // matching the y of 2 used in paintEvent.
  setMinimumSize(fm.horizontalAdvance(QString(38, u' ')), fm.height() + 4);
}

void TRoomTypeSample::setSample(const QString& shortName, TColor fontColor, TColor backgroundColor) {
  text_ = RoomTypeSampleText(shortName);
  font_ = fontColor;
  background_ = backgroundColor;
  update();
}

QFont TRoomTypeSample::SampleFont(const QFont& base) {
  QFont f(base);
  f.setBold(true);
  f.setPointSize(12);
  return f;
}

void TRoomTypeSample::Paint(QPainter& painter, int x, int y, const QString& text, TColor fontColor,
                            TColor backgroundColor) {
  const QPalette palette;
  // The caller's font and pen are put back at the end, so several samples can be painted in a row.
  painter.save();
  painter.setFont(SampleFont(painter.font()));
  const QFontMetrics fm(painter.font());
  const QRect box(x, y, fm.horizontalAdvance(text), fm.height());
  QColor back = ColorFromCode(backgroundColor, palette);
  // A colour code that gives no valid colour falls back to the palette's ordinary background, and
  // the pen below to its text colour.
  if (!back.isValid()) back = palette.color(QPalette::Base);
  QColor pen = ColorFromCode(fontColor, palette);
  if (!pen.isValid()) pen = palette.color(QPalette::Text);
  painter.fillRect(box, back);
  painter.setPen(pen);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter.restore();
}

void TRoomTypeSample::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The old sample goes with the widget's own background; the new one is written on it.
  Paint(painter, 0, 2, text_, font_, background_);
}
