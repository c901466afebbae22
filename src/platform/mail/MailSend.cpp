/*
 * Builds a MIME message in memory and delivers it over SMTP through libcurl. SendMimeMessage reads
 * the attached files, composes header and parts, and passes the bytes to SendToRecipients, which
 * takes the envelope addresses from the same sender and recipient texts that gave the header.
 * While the session runs, libcurl pulls the message through ReadUpload and asks Progress whether
 * to go on. A session's outcome lands in LastError and Stopped, which SendToRecipients resets as
 * it starts; an attachment that cannot be read throws before that reset.
 */
#include "platform/mail/MailSend.h"

#include "platform/core/Clock.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>
#include <algorithm>
#include <mutex>

namespace {

const QByteArray CRLF = QByteArrayLiteral("\r\n");

// Tab passes, but CR, LF, the other control characters and DEL do not. A header text with a line
// break therefore goes out base64 encoded and cannot begin a header line of its own.
bool IsPlainAscii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\t')) return false;
  return true;
}

// RFC 2047 words of at most 45 bytes of UTF-8 each (60 characters of base64), never splitting
// a character, folded onto continuation lines.
QByteArray EncodedWords(const QString& text) {
  QList<QByteArray> words;
  QByteArray chunk;
  for (int i = 0; i < text.size(); ++i) {
    QString one(text[i]);
    // A character beyond the 16-bit range is two QChars but one UTF-8 sequence of four bytes.
    // Converted apart, the halves would both be lost.
    if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
    const QByteArray bytes = one.toUtf8();
    // 45 bytes give 60 base64 characters, and the 12 characters of "=?UTF-8?B?" and "?=" make 72,
    // within the 75 that RFC 2047 allows for a word. Of two-byte Greek letters 22 fit (44 bytes);
    // the 23rd would make 46 and starts a new word.
    if (chunk.size() + bytes.size() > 45) {
      words << chunk;
      chunk.clear();
    }
    chunk += bytes;
  }
  // An empty text still gives one (empty) word. EncodeAddressHeader gets here with one when a
  // non-ASCII address in "<>" has no display name.
  if (!chunk.isEmpty() || words.isEmpty()) words << chunk;
  QByteArray out;
  for (const QByteArray& w : words) {
    // Readers drop the white space between two adjacent encoded words, so the fold adds no blank
    // to the text.
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + w.toBase64() + "?=";
  }
  return out;
}

QByteArray QuotedParameter(const QString& name) {
  QString q = name;
  // Backslashes are doubled before the quotes are escaped; the other way round, the backslash put
  // before a quote would be doubled too. a"b becomes "a\"b".
  q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return '"' + q.toLatin1() + '"';
}

// A file name parameter: quoted ASCII, or RFC 2231 UTF-8 for any other name.
QByteArray NameParameter(const QString& key, const QString& name) {
  if (IsPlainAscii(name)) return "; " + key.toLatin1() + '=' + QuotedParameter(name);
  // The listed characters stay as they are, beside letters and digits. The apostrophe, "*" and "%"
  // are not listed because they have a meaning in this syntax. For the key filename, "ά.pdf" gives
  // filename*=UTF-8''%CE%AC.pdf.
  return "; " + key.toLatin1() + "*=UTF-8''" + name.toUtf8().toPercentEncoding(QByteArrayLiteral("!#$&+-.^_`|~"));
}

QByteArray Base64Lines(const QByteArray& data) {
  const QByteArray b64 = data.toBase64();
  QByteArray out;
  // Room for the CR LF of each line, the short last one included: 100 bytes give 136 characters in
  // two lines, and 136 + 2 + 2 = 140 is the exact size. Empty data gives no line at all.
  out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + CRLF;
  return out;
}

// The body's lines in UTF-8, without their line ends. A line may still hold line breaks of its
// own: each break ends a line.
QList<QByteArray> BodyLines(const QStringList& body) {
  QList<QByteArray> lines;
  for (const QString& line : body) {
    QString l = line;
    // CR LF is folded first so that it counts as one break; replacing CR alone would turn it into
    // two and add an empty line. No CR or LF is left afterwards, so the encoders below can end
    // lines themselves.
    l.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& part : l.split(u'\n')) lines << part.toUtf8();
  }
  return lines;
}

// Mail servers may refuse or break a line longer than this many bytes (without its CR LF).
constexpr qsizetype MaxMailLineBytes = 998;

// Quoted-printable: what is not printable ASCII, "=" itself, and a blank that ends a line go as
// "=XX"; long lines are cut by soft breaks ("=" at the end of a line) into lines of at most 76
// characters, never inside an "=XX".
QByteArray QuotedPrintable(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& line : lines) {
    int width = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
      const uchar c = uchar(line[i]);
      const bool blank = c == ' ' || c == '\t';
      QByteArray piece;
      // A blank inside a line stays readable, but one at its end could be stripped on the way: "a
      // b " becomes "a b=20". A blank before a soft break needs no code, as the "=" follows it.
      if ((c >= 33 && c <= 126 && c != '=') || (blank && i + 1 < line.size())) piece = QByteArray(1, char(c));
      else piece = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
      // The limit is 75 because the soft break's own "=" takes the 76th place. With 74 characters
      // on the line, "=CE" would reach 77, so it moves whole to the next one.
      if (width + piece.size() > 75) {
        out += '=' + CRLF;
        width = 0;
      }
      out += piece;
      width += int(piece.size());
    }
    out += CRLF;
  }
  return out;
}

// The text part: its transfer encoding header and the encoded lines. Plain 8bit lines as long as
// every line fits a mail server's limit, quoted-printable when one does not.
QByteArray BodyPart(const QStringList& body) {
  const QList<QByteArray> lines = BodyLines(body);
  // Length counts in UTF-8 bytes: a line of 500 Greek letters is 1000 bytes and does not fit. One
  // such line switches the whole body, since a part has a single transfer encoding.
  const bool fits =
      std::all_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.size() <= MaxMailLineBytes; });
  // The second CR LF is the empty line that closes the part's header, which is why
  // ComposeMimeMessage adds none before the body.
  if (!fits) return "Content-Transfer-Encoding: quoted-printable" + CRLF + CRLF + QuotedPrintable(lines);
  QByteArray out = "Content-Transfer-Encoding: 8bit" + CRLF + CRLF;
  for (const QByteArray& l : lines) out += l + CRLF;
  return out;
}

// Sends may run on several threads at once, while libcurl's global set-up must run once before its
// first use. call_once makes late comers wait until it is done.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A read position in the message. The bytes are not owned, so they must outlive the transfer.
struct TUpload {
  const QByteArray* data;
  qsizetype offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* up = static_cast<TUpload*>(user);
  const qsizetype room = qsizetype(size * count);
  // Hands out what is left, up to the room offered: 150 bytes with room for 100 go as 100, then
  // 50. A further call returns 0, which libcurl takes as the end of the message.
  const qsizetype n = std::min(room, up->data->size() - up->offset);
  memcpy(buffer, up->data->constData() + up->offset, size_t(n));
  up->offset += n;
  return size_t(n);
}

// A stop abandons the session only while the message is not wholly sent: once its last byte
// left, the server may already have taken it, so the session runs to its reply (bounded by the
// stall time-out) and the caller learns whether it went out.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
  const auto* stop = static_cast<std::atomic<bool>*>(user);
  // Until the upload size is known ultotal is 0, so a stop during connect or login passes on to
  // the next line. A result of 1 there makes curl_easy_perform return CURLE_ABORTED_BY_CALLBACK.
  if (ultotal > 0 && ulnow >= ultotal) return 0;
  return stop && stop->load() ? 1 : 0;
}

// The libcurl code is judged before the server's reply: a refused login names the credentials even
// though the server also sent a reply code. The reply serves the codes without a text of their
// own, where 400 and above is an SMTP refusal.
QString FailureText(CURLcode code, long reply) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("Δεν βρέθηκε ο διακομιστής SMTP.");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("Δεν έγινε σύνδεση με τον διακομιστή SMTP.");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("Ο διακομιστής SMTP δεν απάντησε εγκαίρως.");
    case CURLE_LOGIN_DENIED: return QStringLiteral("Ο διακομιστής SMTP δεν δέχτηκε το όνομα χρήστη ή τον κωδικό.");
    case CURLE_PEER_FAILED_VERIFICATION:
      return QStringLiteral("Το πιστοποιητικό του διακομιστή SMTP δεν επαληθεύτηκε.");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("Απέτυχε η σύνδεση TLS με τον διακομιστή SMTP.");
    case CURLE_USE_SSL_FAILED: return QStringLiteral("Ο διακομιστής SMTP δεν προσφέρει STARTTLS.");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("Το αρχείο πιστοποιητικών του λογαριασμού δεν διαβάζεται.");
    case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("Η αποστολή διακόπηκε.");
    case CURLE_URL_MALFORMAT: return QStringLiteral("Ο διακομιστής ή η πόρτα SMTP του λογαριασμού δεν είναι σωστά.");
    default: break;
  }
  if (reply >= 400) return QStringLiteral("Ο διακομιστής SMTP αρνήθηκε την αποστολή (κωδικός %1).").arg(reply);
  return QStringLiteral("Η αποστολή μέσω SMTP απέτυχε.");
}

}  // namespace

QString BareAddress(const QString& text) {
  // The last "<" is taken, so one inside a display name does not mislead: "a<b" <x@y> gives x@y.
  // Without a ">" after it, the whole trimmed text is returned.
  const qsizetype open = text.lastIndexOf(u'<');
  if (open >= 0) {
    const qsizetype close = text.indexOf(u'>', open + 1);
    if (close > open) return text.mid(open + 1, close - open - 1).trimmed();
  }
  return text.trimmed();
}

QStringList SplitAddressList(const QString& text) {
  QStringList pieces;
  QString piece;
  bool quoted = false;
  for (const QChar c : text) {
    // The quotes themselves stay in the piece. "Sales, North" <s@x>, k@y gives two pieces, not
    // three. An empty text gives one empty piece rather than an empty list.
    if (c == u'"') quoted = !quoted;
    if (c == u',' && !quoted) {
      pieces << piece.trimmed();
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces << piece.trimmed();
  return pieces;
}

QStringList RecipientAddresses(const QString& mailTo) {
  QStringList addresses;
  for (const QString& piece : SplitAddressList(mailTo)) {
    const QString address = BareAddress(piece);
    if (address.isEmpty()) {
      // ",a@x" gives no address at all, and SendToRecipients then refuses before connecting;
      // "a@x,,b@y" gives both.
      if (addresses.isEmpty()) break;
      continue;
    }
    addresses << address;
  }
  return addresses;
}

QByteArray EncodeHeaderText(const QString& text) {
  if (IsPlainAscii(text)) return text.toLatin1();
  return EncodedWords(text);
}

QByteArray EncodeAddressHeader(const QString& text) {
  if (IsPlainAscii(text)) return text.toLatin1();
  QList<QByteArray> out;
  for (const QString& piece : SplitAddressList(text)) {
    const qsizetype open = piece.lastIndexOf(u'<');
    // Pieces are encoded apart because the address in "<>" must stay readable to mail servers and
    // programs; only the display name before it becomes encoded words.
    if (open < 0 || IsPlainAscii(piece)) {
      out << EncodeHeaderText(piece);
      continue;
    }
    QString name = piece.left(open).trimmed();
    // The quotes are syntax, not part of the name. Inside an encoded word they would be shown to
    // the reader.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    out << EncodedWords(name) + ' ' + EncodeHeaderText(piece.mid(open));
  }
  return out.join(",\r\n ");
}

QByteArray ComposeMimeMessage(const QString& from, const QString& to, const QString& subject, const QStringList& body,
                              const QList<TMailAttachment>& attachments) {
  // "=_" cannot occur in the base64 or quoted-printable parts, where "=" is never followed by "_".
  // The random part keeps the boundary apart from the lines of an 8bit body.
  const QByteArray boundary = "=_lumarin_" + QUuid::createUuid().toByteArray(QUuid::Id128);
  const QString domain = BareAddress(from).section(u'@', 1).trimmed();
  QByteArray m;
  m += "From: " + EncodeAddressHeader(from) + CRLF;
  m += "To: " + EncodeAddressHeader(to) + CRLF;
  m += "Subject: " + EncodeHeaderText(subject) + CRLF;
  m += "Date: " + Now().toString(Qt::RFC2822Date).toLatin1() + CRLF;
  m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' +
       (domain.isEmpty() || !IsPlainAscii(domain) ? QByteArrayLiteral("lumarin") : domain.toLatin1()) + '>' + CRLF;
  m += "MIME-Version: 1.0" + CRLF;
  m += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + CRLF;
  m += CRLF;
  m += "--" + boundary + CRLF;
  m += "Content-Type: text/plain; charset=UTF-8" + CRLF;
  m += BodyPart(body);
  static const QMimeDatabase mimeTypes;
  for (const TMailAttachment& a : attachments) {
    // The type comes from the name alone, since fileName has no folder to open the file by. An
    // unknown extension gives application/octet-stream.
    const QString type = mimeTypes.mimeTypeForFile(a.fileName, QMimeDatabase::MatchExtension).name();
    m += "--" + boundary + CRLF;
    m += "Content-Type: " + type.toLatin1() + NameParameter(QStringLiteral("name"), a.fileName) + CRLF;
    m += "Content-Transfer-Encoding: base64" + CRLF;
    m += "Content-Disposition: attachment" + NameParameter(QStringLiteral("filename"), a.fileName) + CRLF;
    m += CRLF;
    m += Base64Lines(a.data);
  }
  m += "--" + boundary + "--" + CRLF;
  return m;
}

QList<TMailAttachment> ReadAttachments(const QStringList& fileNames) {
  QList<TMailAttachment> out;
  for (const QString& name : fileNames) {
    QFile f(name);
    // The first name that fails ends the whole read, and what was read before it is dropped, so no
    // message goes out with some of its files missing.
    if (name.trimmed().isEmpty() || QFileInfo(name).isDir() || !f.open(QIODevice::ReadOnly))
      throw TMailComposeError(QStringLiteral("Το συνημμένο αρχείο \"%1\" δεν διαβάζεται.").arg(name));
    out << TMailAttachment{QFileInfo(name).fileName(), f.readAll()};
  }
  return out;
}

bool TMySMTPSend::SendMimeMessage(const QString& From, const QString& To, const QString& Subject,
                                  const QStringList& Body, const QStringList& Attachments) {
  const QByteArray message = ComposeMimeMessage(From, To, Subject, Body, ReadAttachments(Attachments));
  return SendToRecipients(From, To, message);
}

bool TMySMTPSend::SendToRecipients(const QString& MailFrom, const QString& MailTo, const QByteArray& MailData) {
  LastError.clear();
  Stopped = false;
  // Capped at 2147483647, the most the field holds. libcurl is given the uncapped size further
  // down.
  MessageSize = qint32(std::min<qsizetype>(MailData.size(), std::numeric_limits<qint32>::max()));
  const QStringList recipients = RecipientAddresses(MailTo);
  if (recipients.isEmpty()) {
    LastError = QStringLiteral("Δεν δόθηκε διεύθυνση παραλήπτη.");
    return false;
  }
  // In a bulk run a stop set between two messages fails the next one without connecting. The flag
  // is read here but not cleared, so its owner must reset it before sending again.
  if (StopFlag && StopFlag->load()) {
    Stopped = true;
    LastError = FailureText(CURLE_ABORTED_BY_CALLBACK, 0);
    return false;
  }
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    LastError = FailureText(CURLE_FAILED_INIT, 0);
    return false;
  }
  curl_slist* rcpt = nullptr;
  // curl_slist_append copies the text, so the temporary may go at once.
  for (const QString& r : recipients) rcpt = curl_slist_append(rcpt, ('<' + r + '>').toUtf8().constData());
  const QByteArray url =
      ((FullSSL ? "smtps://" : "smtp://") + TargetHost.trimmed() + ':' + TargetPort.trimmed()).toUtf8();
  const QByteArray from = ('<' + BareAddress(MailFrom) + '>').toUtf8();
  const QByteArray user = UserName.toUtf8(), password = Password.toUtf8(), caFile = CAFile.toUtf8();
  // libcurl keeps plain pointers to this buffer and to upload, so both must live until the handle
  // is cleaned up.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TUpload upload{&MailData};

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // Without this libcurl may use signals for its time-outs, which does not work in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  // Implicit TLS or a STARTTLS that must succeed: never a plain-text session.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (!CAFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  // With both empty no login is tried, for a server that takes mail without one.
  if (!UserName.isEmpty() || !Password.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  // This size also becomes the ultotal that Progress compares with to tell whether the message is
  // wholly sent.
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(MailData.size()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(ConnectTimeoutSeconds));
  // Below one byte a second for the stall time the session fails as timed out. There is no limit
  // on the total time, so a large message on a slow line may take as long as it needs.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(StallTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  // libcurl calls the progress function only with this set to 0; otherwise StopFlag would go
  // unread while the session runs.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, StopFlag);

  const CURLcode code = curl_easy_perform(curl);
  long reply = 0;
  // The reply code lives in the handle and must be fetched before the clean-up. The recipient list
  // is freed after it, because the handle refers to the list without copying it.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
  curl_easy_cleanup(curl);
  curl_slist_free_all(rcpt);

  if (code == CURLE_OK) return true;
  Stopped = code == CURLE_ABORTED_BY_CALLBACK;
  QString detail = QString::fromUtf8(errorBuffer).trimmed();
  if (detail.isEmpty()) detail = QString::fromUtf8(curl_easy_strerror(code));
  // The test for an empty password is needed: replacing an empty text would put the mask between
  // all the characters.
  if (!Password.isEmpty()) detail.replace(Password, QStringLiteral("****"));
  LastError = FailureText(code, reply);
  if (!Stopped) LastError += QStringLiteral(" (%1)").arg(detail);
  return false;
}
