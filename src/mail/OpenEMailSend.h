#pragma once
// Opens "Αποστολή e-mail" for other windows: a fresh window, shown modally and freed.

#include <QString>
#include <QStringList>

class DbConnection;
class QWidget;

// recipient goes into the recipient box (may be empty); messageLines, when there are any,
// become the message text (a booking sheet's text).
void OpenEMailSend(QWidget* owner, DbConnection& db, const QString& recipient = {},
                   const QStringList& messageLines = {});
// The booking's e-mail address read afresh by its id is the recipient.
void OpenEMailSendToBooking(QWidget* owner, DbConnection& db, int bookingId);
