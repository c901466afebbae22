#include "plan/OpenPlan.h"

#include "kit/WidgetMenuEntries.h"
#include "plan/frmBookingsPlan.h"

void ShowBookingsPlan(QWidget* owner, DbConnection& db) { ShowKept<TfrmBookingsPlan>(owner, db); }

void ShowBookingsPlanAt(QWidget* owner, DbConnection& db, const QDate& firstDay) {
  ShowKept<TfrmBookingsPlan>(owner, db, [&](TfrmBookingsPlan& w) {
    // The day takes effect at a showing: a plan already on screen is shown anew.
    if (w.isVisible()) w.hide();
    w.GotoDate = firstDay;
  });
}

void ExportBookingsPlanOfYear(QWidget* owner, DbConnection& db, int year) {
  TfrmBookingsPlan& w = Kept<TfrmBookingsPlan>(owner, db);
  w.SetPlanYear(year);
  w.mnExportClick();
}
