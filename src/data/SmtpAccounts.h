#pragma once
// The SMTP accounts (table email_smtp, global EMailAccounts). The password is kept in the table
// enciphered with the installation's SMTP key (Installation.smtpKey): "{BF}" followed by the
// base64 of the cipher text. A value without that form (stored before, in clear) reads as it
// stands and is enciphered at the next save. The clear password lives only in memory; it is
// never shown or logged by this code.

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QByteArray>
#include <QString>

QString EncodeSmtpPassword(const QString& clear, const QByteArray& key);
QString DecodeSmtpPassword(const QString& stored, const QByteArray& key);

// Reads every account in the table's order into EMailAccounts (at most MaxEMailAccounts; more
// rows are reported once and left out).
void ReadSmtpSettings(DbQuery& qryEMailSMTP, const QByteArray& key);
// Replaces the table's rows by EMailAccounts[0 .. EMailAccountCount-1], in that order, in one
// transaction (DELETE, never TRUNCATE): a failure leaves the accounts that were there. Refuses
// (DbError, nothing changed) to store a password when the installation has no SMTP key.
void WriteSmtpSettings(DbConnection& connection, const QByteArray& key);
