#include "masterdata/dlgRoomTypesColors.h"

#include "data/Caches.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomTypeSample.h"

#include <QPainter>

namespace {
constexpr int LegendWidth = 220;
constexpr int LegendRowHeight = 40;
}  // namespace

TdlgRoomTypesColors::TdlgRoomTypesColors(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgRoomTypesColors"));
  setWindowTitle(QStringLiteral("Χρώματα"));
  setModal(false);
  setFixedSize(LegendWidth, LegendRowHeight);
}

void TdlgRoomTypesColors::FormShow() {
  rows_ = RoomTypeCount;
  if (LegendLeft != 0) move(LegendLeft, LegendTop);
  // An empty legend keeps one empty row rather than vanishing to a title bar.
  setFixedSize(LegendWidth, LegendRowHeight * std::max(rows_, 1));
  update();
}

void TdlgRoomTypesColors::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  for (int i = 1; i <= std::min(rows_, MaxRoomTypes); ++i) {
    const TRoomType& t = RoomTypes[i];
    TRoomTypeSample::Paint(painter, 10, 10 + LegendRowHeight * (i - 1), RoomTypeSampleText(t.short_name),
                                TColor(t.color_font), TColor(t.color_background));
  }
}

void ShowLegendBeside(TdlgRoomTypesColors& legend, const QWidget& editor) {
  const QRect frame = editor.frameGeometry();
  legend.LegendTop = frame.top();
  legend.LegendLeft = frame.left() + frame.width() + 2;
  if (legend.isVisible())
    legend.FormShow();
  else
    legend.show();
}
