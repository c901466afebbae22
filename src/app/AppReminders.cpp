/*
 * Shows room moves as messages or in a modal list, and asks for the owner's password before
 * restricted actions.
 */
#include "app/AppReminders.h"

#include "app/Reminders.h"
#include "app/Startup.h"
#include "app/frmBookingBreakView.h"
#include "common/Params.h"
#include "masterdata/dlgPassword.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

#include <QDate>
#include <QPlainTextEdit>

void ShowRoomMoves(DbQuery& qryBreakBookings, bool AtStart, QWidget* parent) {
  if (AtStart) {
    for (const QString& m : RoomMoveMessages(qryBreakBookings, QDate::currentDate())) ShowMessage(m);
    return;
  }
  const QStringList lines = RoomMoveLines(qryBreakBookings);
  TfrmBookingBreakView w(parent);
  w.Memo1->setPlainText(lines.join(u'\n'));
  ShowModal(w);
}

// Passes without asking when the password is switched off. Cancel refuses silently; a wrong
// password refuses with a message.
bool OwnerCheck(QWidget* parent) {
  if (!SuperUserPasswordEnabled) return true;
  QString typed;
  {
    // The block ends the dialog before the password is judged, so typed is declared outside it.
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
