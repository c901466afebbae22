/*
 * Carries the mail window's work between the database, the SMTP client and a worker thread. The
 * entry lists give captions with keys, and a key goes back to the lookups for a body or an
 * address. TMailRun sets up a client from its Account, reports through signals and touches no
 * database; SaveSentEmails writes the log on the connection it is given. The run's public fields
 * must be filled before the thread starts, since run reads them without a lock.
 */
#include "mail/EMailSend.h"

#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

QString SmtpAccountCaption(const TEMailSettings& account) {
  return account.sender_alias + QStringLiteral(" <") + account.username + u'>';
}

void ConfigureSmtp(TMySMTPSend& smtp, const TEMailSettings& account) {
  smtp.TargetHost = account.smtp_server;
  smtp.TargetPort = account.port;
  smtp.UserName = account.username;
  smtp.Password = account.password;
  smtp.FullSSL = account.ssl_tls;
  // Exactly one of the two modes is on: with ssl_tls true FullSSL is set and AutoTLS is off, with
  // false it is the other way round.
  smtp.AutoTLS = !account.ssl_tls;
  smtp.CAFile = account.ca_file;
}

QStringList AttachmentNames(const QStringList& lines) {
  QStringList names;
  for (const QString& line : lines)
    if (!line.trimmed().isEmpty()) names << line.trimmed();
  return names;
}

void SaveSentEmails(DbConnection& db, const QList<TSentEmail>& rows) {
  // Without rows the statement would end at VALUES, which is not valid SQL.
  if (rows.isEmpty()) return;
  QStringList values;
  // Each row gets its own parameter names from its index: row 0 uses :subject0, row 1 :subject1,
  // and the loop below must bind the same names.
  for (qsizetype i = 0; i < rows.size(); ++i)
    values << QStringLiteral("( :sent_date%1, :from_email%1, :to_email%1, :subject%1, :body%1 )").arg(i);
  DbQuery q(db, QStringLiteral("INSERT INTO email_sent ( sent_date, from_email, to_email, subject, body ) VALUES ") +
                    values.join(QStringLiteral(", ")));
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QString n = QString::number(i);
    q.setDateTime(QStringLiteral("sent_date") + n, rows[i].sent_date);
    q.setText(QStringLiteral("from_email") + n, rows[i].from_email);
    q.setText(QStringLiteral("to_email") + n, rows[i].to_email);
    q.setText(QStringLiteral("subject") + n, rows[i].subject);
    q.setText(QStringLiteral("body") + n, rows[i].body);
  }
  q.execute();
}

QString ReadBookingEmail(DbConnection& db, int bookingId) {
  DbQuery q(db, QStringLiteral("SELECT email FROM bookings WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  if (q.isEmpty()) return {};
  QString email = q.asText(QStringLiteral("email"));
  return BookingTable().cutToColumn(QStringLiteral("email"), email);
}

QList<TLookupEntry> AddressBookEntries(DbConnection& db, int book) {
  DbQuery q(db, QStringLiteral("SELECT email_id, email FROM emails WHERE book = :book ORDER BY email_id"));
  q.setInt(QStringLiteral("book"), book);
  q.open();
  return LookupEntries(q, QStringLiteral("email_id"), QStringLiteral("email"));
}

QList<TLookupEntry> EmailSubjectEntries(DbConnection& db) {
  return ReadLookup(db, QStringLiteral("SELECT subject_id, subject FROM email_subjects ORDER BY subject_id"),
                    QStringLiteral("subject_id"), QStringLiteral("subject"));
}

QList<TLookupEntry> EmailTemplateEntries(DbConnection& db) {
  return ReadLookup(db, QStringLiteral("SELECT template_id, header FROM email_templates ORDER BY template_id"),
                    QStringLiteral("template_id"), QStringLiteral("header"));
}

QString EmailTemplateBody(DbConnection& db, int templateId) {
  DbQuery q(db, QStringLiteral("SELECT body FROM email_templates WHERE template_id = :template_id"));
  q.setInt(QStringLiteral("template_id"), templateId);
  q.open();
  // A key without a row gives an empty text.
  return q.isEmpty() ? QString() : q.asText(QStringLiteral("body"));
}

QString AddressBookEmail(DbConnection& db, int emailId) {
  DbQuery q(db, QStringLiteral("SELECT email FROM emails WHERE email_id = :email_id"));
  q.setInt(QStringLiteral("email_id"), emailId);
  q.open();
  return q.isEmpty() ? QString() : q.asText(QStringLiteral("email"));
}

void TMailRun::run() {
  // One client object serves the whole run, and the flag's address lets it see a stop during a
  // send.
  TMySMTPSend smtp;
  ConfigureSmtp(smtp, Account);
  smtp.StopFlag = &stop_;
  const int total = int(Recipients.size());
  // The flag is tested before each recipient, so after a stop between two messages no further one
  // is started.
  for (int i = 0; i < total && !stop_; ++i) {
    emit sending(i, total);
    try {
      const bool ok = smtp.SendMimeMessage(From, Recipients[i], Subject, Body, Attachments);
      if (smtp.Stopped) break;  // abandoned half-way: neither sent nor refused
      emit sent(i, ok, ok ? QString() : smtp.LastError, false);
    } catch (const TMailComposeError& e) {
      emit sent(i, false, e.text(), true);
      break;
    }
  }
}
