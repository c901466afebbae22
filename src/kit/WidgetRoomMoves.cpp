/*
 * Reports room moves either as one message after another, worked out for today's date, or as all
 * lines together in a single modal window.
 */
#include "kit/WidgetRoomMoves.h"

#include "data/Reminders.h"
#include "kit/frmBookingBreakView.h"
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
