/*
 * Opens the board legend at a screen point, which is set before the modal call.
 */
#include "masterdata/OpenBoardLegend.h"

#include "masterdata/dlgFoodCategories.h"
#include "platform/ui/WidgetModal.h"

#include <QPoint>

void OpenBoardLegend(QWidget* parent, const QPoint& topLeft) {
  TdlgFoodCategories legend(parent);
  legend.LegendTop = topLeft.y();
  legend.LegendLeft = topLeft.x();
  ShowModal(legend);
}
