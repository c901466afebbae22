#include "reports/AppMenuReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/frmOldGuestsAverageAge.h"

void RegisterReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnStatisticsAverageAge"), Modal<TfrmOldGuestsAverageAge>());
}
