#include "plan/OpenPlan.h"

#include "plan/frmBookingsPlan.h"

#include <QPointer>

namespace {
TfrmBookingsPlan* KeptPlan(QWidget* owner, DbConnection& db) {
  static QPointer<TfrmBookingsPlan> kept;
  if (!kept) kept = new TfrmBookingsPlan(db, owner);
  return kept;
}
}  // namespace

void ShowBookingsPlan(QWidget* owner, DbConnection& db) {
  TfrmBookingsPlan* w = KeptPlan(owner, db);
  w->show();
  w->raise();
  w->activateWindow();
}

void ShowBookingsPlanAt(QWidget* owner, DbConnection& db, const QDate& firstDay) {
  TfrmBookingsPlan* w = KeptPlan(owner, db);
  // The day takes effect at a showing: a plan already on screen is shown anew.
  if (w->isVisible()) w->hide();
  w->GotoDate = firstDay;
  ShowBookingsPlan(owner, db);
}

void ExportBookingsPlanOfYear(QWidget* owner, DbConnection& db, int year) {
  TfrmBookingsPlan* w = KeptPlan(owner, db);
  w->SetPlanYear(year);
  w->mnExportClick();
}
