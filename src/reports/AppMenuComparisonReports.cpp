#include "reports/AppMenuComparisonReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/frmRevenueFlow.h"
#include "reports/frmStatCompareBookingsDate.h"

// The comparison only reads the database: a new window for each showing. The revenue flow keeps
// its years and graph between showings.
void RegisterComparisonReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnStatisticsCompareBookingDates"), Modal<TfrmStatCompareBookingsDate>());
  e.add(QStringLiteral("mnLogisticsRevenuesFlow"), Show<TfrmRevenueFlow>());
}
