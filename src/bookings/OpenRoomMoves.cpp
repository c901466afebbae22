/*
 * Presents the room moves of the caller's query either as single messages for today or as one
 * modal list.
 */
#include "bookings/OpenRoomMoves.h"

#include "data/Reminders.h"
#include "bookings/frmBookingBreakView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"

#include <QDate>

void ShowRoomMoves(DbQuery& qryBreakBookings, bool AtStart, QWidget* parent) {
  if (AtStart) {
    // No message is shown when no move is due; parent plays no part on this path.
    for (const QString& m : RoomMoveMessages(qryBreakBookings, Today())) ShowMessage(m);
    return;
  }
  TfrmBookingBreakView w(parent);
  w.SetLines(RoomMoveLines(qryBreakBookings));
  ShowModal(w);
}
