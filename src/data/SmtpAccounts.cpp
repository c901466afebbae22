/*
 * Moves the SMTP accounts between their table and the EMailAccounts array, which is what the rest
 * of the program works on. Reading turns each stored password into clear text on its way into
 * memory, and writing enciphers it again just before the row is inserted. Both directions need the
 * same key: with another one, a password enciphered earlier does not come back as it was typed.
 * EMailAccountCount says how much of the array is in use; reading sets it and writing relies on
 * it.
 */
#include "data/SmtpAccounts.h"

#include "common/Cipher.h"
#include "common/MailRecords.h"
#include "platform/ui/Dialogs.h"

#include "platform/db/DbTransaction.h"
#include <algorithm>

namespace {
const QString Prefix = QStringLiteral("{BF}");
}

// An empty password stays empty, without the prefix, so an account that has none can be stored
// without a key.
QString EncodeSmtpPassword(const QString& clear, const QByteArray& key) {
  if (clear.isEmpty()) return {};
  return Prefix + QString::fromLatin1(EncryptString(clear.toUtf8(), key).toBase64());
}

QString DecodeSmtpPassword(const QString& stored, const QByteArray& key) {
  if (!stored.startsWith(Prefix) || key.isEmpty()) return stored;
  const auto decoded =
      QByteArray::fromBase64Encoding(stored.mid(Prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The cipher text comes in whole units of 8 bytes. A value that decodes to 12 bytes leaves 12 %
  // 8 = 4, so it cannot be one and is returned as it stands.
  if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 8) return stored;
  try {
    return QString::fromUtf8(DecryptString(decoded.decoded, key));
  } catch (const StreamReadError&) {
    return stored;
  }
}

void ReadSmtpSettings(DbQuery& qryEMailSMTP, const QByteArray& key) {
  qryEMailSMTP.setSql(QStringLiteral("SELECT * FROM email_smtp"));
  qryEMailSMTP.open();
  EMailAccountCount = 0;
  bool tooMany = false;
  for (qryEMailSMTP.first(); !qryEMailSMTP.eof(); qryEMailSMTP.next()) {
    // Tested before the slot is taken, so the index stays below MaxEMailAccounts. Exactly that
    // many rows give no message; only a further row sets tooMany.
    if (EMailAccountCount == MaxEMailAccounts) {
      tooMany = true;
      break;
    }
    TEMailSettings& a = EMailAccounts[EMailAccountCount++];
    a.sender_alias = qryEMailSMTP.asText(QStringLiteral("sender_alias"));
    a.username = qryEMailSMTP.asText(QStringLiteral("username"));
    a.password = DecodeSmtpPassword(qryEMailSMTP.asText(QStringLiteral("password")), key);
    a.smtp_server = qryEMailSMTP.asText(QStringLiteral("smtp_server"));
    a.port = qryEMailSMTP.asText(QStringLiteral("port"));
    a.ssl_tls = qryEMailSMTP.asBool(QStringLiteral("ssl_tls"));
    a.ca_file =
        qryEMailSMTP.hasField(QStringLiteral("ca_file")) ? qryEMailSMTP.asText(QStringLiteral("ca_file")) : QString();
  }
  qryEMailSMTP.close();
  if (tooMany)
    ShowMessage(QStringLiteral("Υπάρχουν περισσότεροι από %1 λογαριασμοί SMTP: διαβάστηκαν μόνο "
                               "οι πρώτοι %1.")
                    .arg(MaxEMailAccounts));
}

void WriteSmtpSettings(DbConnection& connection, const QByteArray& key) {
  const int count = std::clamp(EMailAccountCount, 0, MaxEMailAccounts);
  // Checked before the transaction starts, so a refusal comes while the old rows are still in
  // place.
  if (key.isEmpty())
    for (int i = 0; i < count; ++i)
      if (!EMailAccounts[i].password.isEmpty())
        throw DbError(
            QStringLiteral("Δεν έχει οριστεί κλειδί για τους κωδικούς SMTP στις "
                           "ρυθμίσεις της εγκατάστασης. Οι λογαριασμοί δεν "
                           "αποθηκεύτηκαν."));
  DbQuery del(connection, QStringLiteral("DELETE FROM email_smtp"));
  DbQuery insert(connection, QStringLiteral("INSERT INTO email_smtp ( sender_alias, username, password, "
                                            "smtp_server, port, ssl_tls, ca_file ) VALUES ( :sender_alias, :username, "
                                            ":password, :smtp_server, :port, :ssl_tls, :ca_file )"));
  // The work may run again after a lock conflict. It starts with the delete and takes its rows
  // from memory, so a second run gives the same table.
  RunInTransaction(connection, [&] {
    del.execute();
    for (int i = 0; i < count; ++i) {
      const TEMailSettings& a = EMailAccounts[i];
      insert.setText(QStringLiteral("sender_alias"), a.sender_alias);
      insert.setText(QStringLiteral("username"), a.username);
      insert.setText(QStringLiteral("password"), EncodeSmtpPassword(a.password, key));
      insert.setText(QStringLiteral("smtp_server"), a.smtp_server);
      insert.setText(QStringLiteral("port"), a.port);
      insert.setBool(QStringLiteral("ssl_tls"), a.ssl_tls);
      insert.setText(QStringLiteral("ca_file"), a.ca_file);
      insert.execute();
    }
  });
}
