/*
 * Fills a send window's recipient and text before showing it, because its FormShow reads both; the
 * window dies when the modal call returns.
 */
#include "mail/OpenEMailSend.h"

#include "mail/EMailSend.h"
#include "mail/frmEMailSend.h"
#include "platform/ui/WidgetModal.h"

void OpenEMailSend(QWidget* owner, DbConnection& db, const QString& recipient, const QStringList& messageLines) {
  TfrmEMailSend w(db, owner);
  w.Recipient = recipient;
  w.MessageLines = messageLines;
  ShowModal(w);
}

void OpenEMailSendToBooking(QWidget* owner, DbConnection& db, int bookingId) {
  OpenEMailSend(owner, db, ReadBookingEmail(db, bookingId));
}
