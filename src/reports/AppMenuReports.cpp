#include "reports/AppMenuReports.h"

#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "reports/OpenRevenueReports.h"
#include "reports/frmBookingsFoodReport.h"
#include "reports/frmBookingsFoodRevenues.h"
#include "reports/frmBookingsRevenues.h"
#include "reports/frmLogisticsEarlyBookingsRevenues.h"
#include "reports/frmOldGuestsAverageAge.h"
#include "reports/frmRevenueFlow.h"
#include "reports/frmStatCompareBookingsDate.h"
#include "reports/frmStatFlowBookings.h"
#include "reports/frmStatOccupancy.h"
#include "reports/frmStatOccupancyTouroper.h"

// The reports only read the database: a new window for each showing, except the graphs (revenue
// flow, occupancy, booking flow, occupancy per tour operator), which keep their choices and figures
// between showings. Revenues per month opens a new window at every click, so that two years can be
// compared side by side.
void RegisterReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnStatisticsAverageAge"), Modal<TfrmOldGuestsAverageAge>());
  e.add(QStringLiteral("mnStatisticsCompareBookingDates"), Modal<TfrmStatCompareBookingsDate>());
  e.add(QStringLiteral("mnLogisticsRevenuesFlow"), Show<TfrmRevenueFlow>());
  e.add(QStringLiteral("mnStatisticsOccupancy"), Show<TfrmStatOccupancy>());
  e.add(QStringLiteral("mnStatisticsRevenuesPerWeek"), Show<TfrmStatFlowBookings>());
  e.add(QStringLiteral("mnStatisticsTouroperOccupancy"), Show<TfrmStatOccupancyTouroper>());
  e.add(QStringLiteral("mnFoodReportMeals"), Modal<TfrmBookingsFoodReport>());
  e.add(QStringLiteral("mnLogisticsFoodRevenues"), Modal<TfrmBookingsFoodRevenues>());
  e.add(QStringLiteral("mnLogisticsRevenues"), Modal<TfrmBookingsRevenues>());
  e.add(QStringLiteral("mnLogisticsEarlyBookingsRevenues"), Modal<TfrmLogisticsEarlyBookingsRevenues>());
  e.add(QStringLiteral("mnLogisticsRevenuesPerMonth"),
        [](QWidget* owner) { OpenBookingsRevenuesPerMonth(owner, ProgramConnection()); });
}
