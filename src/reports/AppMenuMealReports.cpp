#include "reports/AppMenuMealReports.h"

#include "kit/WidgetMenuEntries.h"
#include "reports/frmBookingsFoodReport.h"

void RegisterMealReportsMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnFoodReportMeals"), Modal<TfrmBookingsFoodReport>());
}
