#include "reports/AppMenuRevenueReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/OpenRevenueReports.h"
#include "reports/frmBookingsRevenues.h"
#include "reports/frmLogisticsEarlyBookingsRevenues.h"

// Revenues per operator is modal; revenues per month opens a new window at every click, so that
// two years can be compared side by side.
void RegisterRevenueReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnLogisticsRevenues"), Modal<TfrmBookingsRevenues>());
  e.add(QStringLiteral("mnLogisticsEarlyBookingsRevenues"), Modal<TfrmLogisticsEarlyBookingsRevenues>());
  e.add(QStringLiteral("mnLogisticsRevenuesPerMonth"),
        [](QWidget* owner) { OpenBookingsRevenuesPerMonth(owner, ProgramConnection()); });
}
