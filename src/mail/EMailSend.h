#pragma once
// What the e-mail sending window does, without a widget: the accounts as the sender box shows
// them, the client set up from an account, the sent-mail log, the address books and the stored
// subjects and texts, and the run of sends on a thread of its own (TMailRun).

#include "common/MailRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbLookup.h"
#include "platform/mail/MailSend.h"

#include <QDateTime>
#include <QStringList>
#include <QThread>
#include <atomic>

// The mark after the recipient of a logged send that failed.
inline const QString SentErrorMark = QStringLiteral("  ** ΣΦΑΛΜΑ **");

// An account as the sender box lists it: alias and address in angle brackets.
QString SmtpAccountCaption(const TEMailSettings& account);
// The client set up for the account: its server, port and login; "SSL" connects with implicit
// TLS, "TLS" with a STARTTLS upgrade that must succeed; its CA file, when it names one.
void ConfigureSmtp(TMySMTPSend& smtp, const TEMailSettings& account);

// The file names of the attachments box: one a line, blank lines left out.
QStringList AttachmentNames(const QStringList& lines);

// One row of the sent-mail log (email_sent).
struct TSentEmail {
  QDateTime sent_date;
  QString from_email;
  QString to_email;
  QString subject;
  QString body;
};
// The rows in one statement, in their order: a run's results that came in together cost the
// window one reply of the server, however many they are.
void SaveSentEmails(DbConnection& db, const QList<TSentEmail>& rows);

// The booking's e-mail address read afresh, kept to its column's 80 characters; empty for a
// booking that is gone.
QString ReadBookingEmail(DbConnection& db, int bookingId);

// Entries of the window's pick lists.
QList<TLookupEntry> AddressBookEntries(DbConnection& db, int book);  // key email_id, shows email
QList<TLookupEntry> EmailSubjectEntries(DbConnection& db);           // key subject_id
QList<TLookupEntry> EmailTemplateEntries(DbConnection& db);          // key template_id, shows header
QString EmailTemplateBody(DbConnection& db, int templateId);
QString AddressBookEmail(DbConnection& db, int emailId);

// The sends of one press of "Αποστολή" on a thread of its own, so that the window keeps
// painting and can stop it: one message per entry of Recipients (one SMTP session each), one
// after the other. A refused address does not end the run; an attachment that cannot be read
// does (it would fail for every address). The window logs each result as it arrives (its
// database connection belongs to its own thread) through the signals, which are queued.
class TMailRun : public QThread {
  Q_OBJECT
public:
  TEMailSettings Account;
  QString From;
  QStringList Recipients;
  QString Subject;
  QStringList Body;
  QStringList Attachments;

  // Asks the run to stop: the session under way is abandoned, nothing after it is tried.
  void stop() { stop_ = true; }
  bool stopRequested() const { return stop_; }

signals:
  // Before the send to Recipients[index].
  void sending(int index, int total);
  // The result of the send to Recipients[index]; error is empty when the server accepted it.
  // composeError: an attachment could not be read (the run ends after it).
  void sent(int index, bool accepted, const QString& error, bool composeError);

protected:
  void run() override;

private:
  std::atomic<bool> stop_{false};
};
