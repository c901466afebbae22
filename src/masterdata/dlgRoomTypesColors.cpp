#include "masterdata/dlgRoomTypesColors.h"

#include "data/Caches.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomTypeSample.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int LegendWidth = 220;
constexpr int LegendRowHeight = 40;
}  // namespace

TdlgRoomTypesColors::TdlgRoomTypesColors(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgRoomTypesColors"));
  setWindowTitle(QStringLiteral("Χρώματα"));
  setModal(false);
  // A tool window stays above the editor it belongs to and does not take the focus from it.
  setWindowFlag(Qt::Tool);
  setAttribute(Qt::WA_ShowWithoutActivating);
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
  // The editor calls this while it is being shown, before its window is on the screen: its frame
  // is not final yet, and a legend mapped before its editor is stacked below it (and, modal
  // editor raised, below the main window). So the legend follows once the editor stands.
  QPointer<TdlgRoomTypesColors> shown(&legend);
  QPointer<QWidget> beside(const_cast<QWidget*>(&editor));
  QTimer::singleShot(0, &legend, [shown, beside] {
    if (!shown || !beside || !beside->isVisible()) return;
    const QRect frame = beside->frameGeometry();
    shown->LegendTop = frame.top();
    shown->LegendLeft = frame.left() + frame.width() + 2;
    if (shown->isVisible()) shown->FormShow();
    else shown->show();
    shown->raise();
    // Where the platform activates a window it shows anyway, the typing stays in the editor.
    beside->activateWindow();
  });
}
