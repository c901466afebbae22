#include "reports/AppMenuReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/frmBookingsFoodReport.h"
#include "reports/frmBookingsFoodRevenues.h"
#include "reports/frmOldGuestsAverageAge.h"
#include "reports/frmRevenueFlow.h"
#include "reports/frmStatCompareBookingsDate.h"

// The reports only read the database: a new window for each showing, except the revenue flow,
// which keeps its years and graph between showings.
void RegisterReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnStatisticsAverageAge"), Modal<TfrmOldGuestsAverageAge>());
  e.add(QStringLiteral("mnStatisticsCompareBookingDates"), Modal<TfrmStatCompareBookingsDate>());
  e.add(QStringLiteral("mnLogisticsRevenuesFlow"), Show<TfrmRevenueFlow>());
  e.add(QStringLiteral("mnFoodReportMeals"), Modal<TfrmBookingsFoodReport>());
  e.add(QStringLiteral("mnLogisticsFoodRevenues"), Modal<TfrmBookingsFoodRevenues>());
}
