/*
 * Passes at once when the password setting is off; otherwise the dialog must be accepted and
 * IsOwnerPassword must agree.
 */
#include "kit/WidgetOwnerCheck.h"

#include "common/ParamsGeneral.h"
#include "data/Startup.h"
#include "kit/dlgPassword.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

bool OwnerCheck(QWidget* parent) {
  if (!SuperUserPasswordEnabled) return true;
  QString typed;
  {
    // Scoped so the dialog is gone before any refusal shows.
    TdlgPassword dlg(parent);
    if (ShowModal(dlg) != QDialog::Accepted) return false;
    dlg.GetData(typed);
  }
  if (!IsOwnerPassword(typed)) {
    ShowMessage(QStringLiteral("Μόνο ο ιδιοκτήτης μπορεί να το κάνει αυτό!"));
    return false;
  }
  return true;
}
