#include "reports/AppMenuComparisonReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/frmStatCompareBookingsDate.h"

// The comparison only reads the database: a new window for each showing.
void RegisterComparisonReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnStatisticsCompareBookingDates"), Modal<TfrmStatCompareBookingsDate>());
}
