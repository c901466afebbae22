#pragma once
// The one SMTP client of the program: it composes a MIME message (UTF-8 text, attached files)
// and delivers it in one SMTP session of its own over libcurl, with implicit TLS (smtps, the
// account's "SSL") or with a required STARTTLS upgrade (the account's "TLS").
//
// Each SendMimeMessage is a complete session: connect, TLS, login, one message, QUIT. Nothing is
// kept between calls but the settings, so one object serves a whole bulk run. The object holds
// no Qt object and no widget: a worker thread may own it (one object per thread).
//
// The password is handed to libcurl only; it never appears in LastError nor in any output
// (verbose mode stays off, and a server text that repeats it is masked).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <stdexcept>

// Composing failed (an attached file that cannot be read): raised before any connection opens.
class TMailComposeError : public std::runtime_error {
public:
  explicit TMailComposeError(const QString& text) : std::runtime_error(text.toStdString()) {}
  QString text() const { return QString::fromStdString(what()); }
};

// The bare address of one sender or recipient text: the part inside "<" and ">" when present,
// else the trimmed text.
QString BareAddress(const QString& text);
// The pieces of a recipient list, split at commas outside double quotes and trimmed, each as
// typed (display names kept). Empty pieces are kept: the session decides what they mean.
QStringList SplitAddressList(const QString& text);
// The addresses that RCPT TO names, in order: an empty piece before any address ends the list
// (nobody gets the message), an empty piece after one is skipped.
QStringList RecipientAddresses(const QString& mailTo);

// The text of an address header: pieces whose display name is not plain ASCII get it as an
// RFC 2047 word; a text that is all ASCII stays exactly as given.
QByteArray EncodeAddressHeader(const QString& text);
// A header text as RFC 2047 words (UTF-8, base64) when it is not plain ASCII, folded.
QByteArray EncodeHeaderText(const QString& text);

// One file to attach, read before the session.
struct TMailAttachment {
  QString fileName;  // the name the receiver sees (no folder)
  QByteArray data;
};

// The message as it goes over the wire: header and parts, lines ending CR LF, no dot-stuffing
// (the session adds that). Body lines are UTF-8 text sent as 8bit, or as quoted-printable when
// a line is longer than a mail server takes (998 bytes); attachments go base64.
QByteArray ComposeMimeMessage(const QString& from, const QString& to, const QString& subject, const QStringList& body,
                              const QList<TMailAttachment>& attachments);
// Reads the named files in order; throws TMailComposeError with a Greek text for one that
// cannot be read (an empty name included).
QList<TMailAttachment> ReadAttachments(const QStringList& fileNames);

class TMySMTPSend {
public:
  // Server settings, filled from the chosen account before sending.
  QString TargetHost;
  QString TargetPort;  // as text, as the account keeps it
  QString UserName;
  QString Password;
  bool FullSSL = true;   // implicit TLS from the first byte (smtps)
  bool AutoTLS = false;  // plain connection upgraded with STARTTLS, which is then required
  QString CAFile;        // certificates to trust instead of the system's store (a private server)
  int ConnectTimeoutSeconds = 30;
  int StallTimeoutSeconds = 60;  // a session that moves no byte for this long fails

  // Set by a caller on another thread to abandon the session under way (and the ones after
  // it): the running send fails with "stopped" at once.
  std::atomic<bool>* StopFlag = nullptr;

  // The length in bytes of the message about to be sent; announced as SIZE when the server
  // offers it (libcurl sends it from the upload size).
  qint32 MessageSize = 0;
  // Why the last send failed, in Greek with the server's own reply; empty after a success.
  QString LastError;
  // True when the last failure was a stop asked through StopFlag.
  bool Stopped = false;

  // Composes and sends one message. True when the server accepted it for delivery, false when
  // any step failed (LastError says which). An attachment that cannot be read throws
  // TMailComposeError before any connection is opened.
  bool SendMimeMessage(const QString& From, const QString& To, const QString& Subject, const QStringList& Body,
                       const QStringList& Attachments = {});
  // One SMTP session delivering the already composed message MailData.
  bool SendToRecipients(const QString& MailFrom, const QString& MailTo, const QByteArray& MailData);
};
