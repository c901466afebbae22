/*
 * Turns a navigator action into a cursor move on the referenced dataset, which must outlive this
 * widget, then emits clicked even if the row stayed the same.
 */
#include "platform/ui/WidgetDbNavigator.h"

#include "platform/db/DbQuery.h"

WidgetDbNavigator::WidgetDbNavigator(const QString& name, DbQuery& dataset, bool withRefresh, QWidget* parent)
    : WidgetNavigator(name, withRefresh, parent), dataset_(dataset) {}

void WidgetDbNavigator::run(Action action) {
  switch (action) {
    case First: dataset_.first(); break;
    case Prior: dataset_.prior(); break;
    case Next:
      // Stays on the last row instead of moving past it.
      if (dataset_.row() + 1 < dataset_.recordCount()) dataset_.next();
      break;
    case Last: dataset_.last(); break;
    case Refresh: {
      const int row = dataset_.row();
      dataset_.refresh();
      // Row 9 with 6 records left becomes row 5; an empty dataset gives 0.
      dataset_.seek(std::min(row, std::max(0, dataset_.recordCount() - 1)));
      break;
    }
  }
  emit clicked(int(action));
}
