/*
 * Ties two main-menu names to windows shown modally, one for the meals report and one for the
 * board revenues.
 */
#include "reports/AppMenuMealReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/frmBookingsFoodReport.h"
#include "reports/frmBookingsFoodRevenues.h"

void RegisterMealReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnFoodReportMeals"), Modal<TfrmBookingsFoodReport>());
  e.add(QStringLiteral("mnLogisticsFoodRevenues"), Modal<TfrmBookingsFoodRevenues>());
}
