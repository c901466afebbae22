#include "plan/OpenPlan.h"

#include "data/dmLumarin.h"
#include "plan/frmBookingsPlan.h"

#include <QPointer>

namespace {
TfrmBookingsPlan* KeptPlan(QWidget* owner) {
  static QPointer<TfrmBookingsPlan> kept;
  if (!kept) kept = new TfrmBookingsPlan(dmLumarin->UniLumarin, owner);
  return kept;
}
}  // namespace

void ShowBookingsPlan(QWidget* owner) {
  TfrmBookingsPlan* w = KeptPlan(owner);
  w->show();
  w->raise();
  w->activateWindow();
}

void ShowBookingsPlanAt(QWidget* owner, const QDate& firstDay) {
  TfrmBookingsPlan* w = KeptPlan(owner);
  // The day takes effect at a showing: a plan already on screen is shown anew.
  if (w->isVisible()) w->hide();
  w->GotoDate = firstDay;
  ShowBookingsPlan(owner);
}

void ExportBookingsPlanOfYear(QWidget* owner, int year) {
  TfrmBookingsPlan* w = KeptPlan(owner);
  w->SetPlanYear(year);
  w->mnExportClick();
}
