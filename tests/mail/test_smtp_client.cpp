// The SMTP client against a real server (aiosmtpd on 127.0.0.1, implicit TLS and STARTTLS, a
// self-signed certificate made for the run); the messages are read back with Python's parser.
#include "platform/mail/MailSend.h"
#include "support/SmtpTestServer.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString From = QStringLiteral("Ξενοδοχείο Λούμαριν <hotel@example.test>");

// The options must be the ones the server was started with, since login and security mode are
// taken from them. Exactly one of FullSSL and AutoTLS is set, and CAFile points at the run's own
// certificate, without which the handshake fails. The server must already be running, because its
// port is read here.
TMySMTPSend ClientFor(const TSmtpTestServer& server, const TSmtpTestServer::Options& options) {
  TMySMTPSend smtp;
  smtp.TargetHost = QStringLiteral("127.0.0.1");
  smtp.TargetPort = QString::number(server.port());
  smtp.UserName = options.user;
  smtp.Password = options.password;
  smtp.FullSSL = !options.startTls;
  smtp.AutoTLS = options.startTls;
  smtp.CAFile = server.caFile();
  smtp.ConnectTimeoutSeconds = 10;
  return smtp;
}

// EHLO entries are dropped because a STARTTLS session greets again once the connection is
// encrypted; without them one expected list serves both modes. The order of the remaining commands
// is kept.
QStringList Commands(const TSmtpTestServer& server) {
  QStringList out;
  for (const QString& e : server.events())
    if (!e.startsWith(QStringLiteral("EHLO"))) out << e;
  return out;
}

// Returns the full path. The file is closed when f goes out of scope, so the bytes are on disk
// before a client reads them. It is opened without QIODevice::Text, so line ends are written as
// given. EXPECT is used because ASSERT cannot stand in a function that returns a value.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile f(dir.filePath(name));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return f.fileName();
}

// The part's content travels as base64 inside the JSON, so binary bytes and line ends reach the
// comparison unaltered.
QByteArray PartData(const QJsonObject& part) { return QByteArray::fromBase64(part["data"].toString().toLatin1()); }

}  // namespace

TEST(MailAddresses, RecipientPiecesAsTheSessionNamesThem) {
  struct Case {
    const char* to;
    QStringList addresses;
  } cases[] = {
      {"a@x.test", {"a@x.test"}},
      {" a@x.test , b@y.test", {"a@x.test", "b@y.test"}},
      {"\"Παπαδόπουλος, Γιώργος\" <g@x.test>, Άννα <anna@y.test>", {"g@x.test", "anna@y.test"}},
      {",a@x.test", {}},                                  // an empty first piece ends the list
      {"a@x.test,,b@y.test,", {"a@x.test", "b@y.test"}},  // later empty pieces are skipped
      {"", {}},
      {"<>, a@x.test", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RecipientAddresses(QString::fromUtf8(c.to)), c.addresses) << c.to;
  EXPECT_EQ(BareAddress(From), QStringLiteral("hotel@example.test"));
}

// Both ways of securing the session an account can choose, each one complete: Greek subject,
// body and file name, a line holding only a full stop, binary attachments byte for byte, the
// size announced, QUIT at the end.
class MailBothSecurities : public ::testing::TestWithParam<bool> {};

// The parameter is startTls: false runs the session with TLS from the first byte, true upgrades it
// with STARTTLS.
TEST_P(MailBothSecurities, SendsAGreekMessageWithAttachments) {
  TSmtpTestServer::Options options;
  options.startTls = GetParam();
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);

  QTemporaryDir dir;
  QByteArray binary;
  // 768 bytes hold every byte value three times, NUL, CR and LF among them, so any text conversion
  // on the way would show.
  for (int i = 0; i < 3 * 256; ++i) binary += char(i % 256);
  const QString pdf = WriteFile(dir, QStringLiteral("τιμολόγιο 12.pdf"), binary);
  const QString text = WriteFile(dir, QStringLiteral("notes.txt"), QByteArray("a\r\n.\r\nb"));
  // SMTP ends the message at a line holding only a full stop, so a leading full stop must be
  // doubled in transit and undone by the receiver. Both the lone "." and the line merely starting
  // with one test this, and the empty string tests a blank line.
  const QStringList body{QStringLiteral("Αγαπητέ κύριε Παπαδόπουλε,"), QStringLiteral("."),
                         QStringLiteral(".αρχή με τελεία"), QString(), QStringLiteral("Με εκτίμηση")};
  // Encoded, this subject is longer than the 75 characters a single MIME encoded word may have, so
  // it must be split and still be read back as one piece, dash included.
  const QString subject = QStringLiteral("Επιβεβαίωση κράτησης 12/07 – δωμάτιο 101 με θέα θάλασσα και πρωινό");

  ASSERT_TRUE(smtp.SendMimeMessage(From, QStringLiteral("guest@example.test"), subject, body, {pdf, text}))
      << smtp.LastError.toStdString();
  EXPECT_TRUE(smtp.LastError.isEmpty());
  ASSERT_EQ(server.messageCount(), 1);
  // The whole list is compared, so an extra, missing or reordered command fails. The announced
  // SIZE must equal the size the client itself reports after sending.
  EXPECT_EQ(Commands(server),
            (QStringList{"AUTH PLAIN ok", QStringLiteral("MAIL hotel@example.test SIZE=%1").arg(smtp.MessageSize),
                         "RCPT guest@example.test", "DATA", "QUIT"}));
  EXPECT_EQ(server.message(1).size(), smtp.MessageSize);  // the full stops came back unstuffed

  const QJsonObject m = server.readBack(1);
  EXPECT_EQ(m["defects"].toArray().size(), 0);
  EXPECT_EQ(m["subject"].toString(), subject);
  EXPECT_EQ(m["from"].toString(), From);
  EXPECT_EQ(m["to"].toString(), QStringLiteral("guest@example.test"));
  EXPECT_EQ(m["type"].toString(), QStringLiteral("multipart/mixed"));
  // The text comes first, then the attachments in the order they were passed.
  const QJsonArray parts = m["parts"].toArray();
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0]["type"].toString(), QStringLiteral("text/plain"));
  EXPECT_EQ(parts[0]["charset"].toString(), QStringLiteral("utf-8"));
  EXPECT_EQ(parts[0]["encoding"].toString(), QStringLiteral("8bit"));
  // The parser gives line ends back as "\n"; the line break before the boundary is the boundary's.
  EXPECT_EQ(QString::fromUtf8(PartData(parts[0].toObject())), body.join(u'\n'));
  // Only the file name is sent, not the temporary directory's path.
  EXPECT_EQ(parts[1]["filename"].toString(), QStringLiteral("τιμολόγιο 12.pdf"));
  EXPECT_EQ(parts[1]["type"].toString(), QStringLiteral("application/pdf"));
  EXPECT_EQ(PartData(parts[1].toObject()), binary);
  EXPECT_EQ(parts[2]["filename"].toString(), QStringLiteral("notes.txt"));
  EXPECT_EQ(PartData(parts[2].toObject()), QByteArray("a\r\n.\r\nb"));
}

// The suffix names the mode in the test's full name instead of 0 or 1; gtest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(ImplicitTlsAndStartTls, MailBothSecurities, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "StartTls" : "ImplicitTls"; });

TEST(MailSession, SeveralRecipientsOneMessageOneToHeader) {
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  const QString to = QStringLiteral("\"Παπαδόπουλος, Γιώργος\" <g@example.test>, b@example.test");
  ASSERT_TRUE(smtp.SendMimeMessage(From, to, QStringLiteral("Hi"), {QStringLiteral("x")}))
      << smtp.LastError.toStdString();
  ASSERT_EQ(server.messageCount(), 1);
  // The envelope has bare addresses, one per recipient, while the To header below keeps the names
  // and quotes as typed.
  EXPECT_EQ(server.envelope(1)["to"].toArray(), (QJsonArray{"g@example.test", "b@example.test"}));
  const QJsonObject m = server.readBack(1);
  EXPECT_EQ(m["to"].toString(), QStringLiteral("\"Παπαδόπουλος, Γιώργος\" <g@example.test>, b@example.test"));
  // Without attachments the root stays multipart/mixed holding the text alone.
  EXPECT_EQ(m["type"].toString(), QStringLiteral("multipart/mixed"));
  EXPECT_EQ(m["parts"].toArray().size(), 1);
}

// Lines longer than a mail server takes (998 bytes) go wrapped by the transfer encoding and come
// out of the receiver's parser byte for byte as typed: Greek, "=", blanks and a tab at a line's
// end, a lone full stop. Every line on the wire stays within the limit.
TEST(MailSession, LongLinesArriveAsTyped) {
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  const QString greek = QStringLiteral("Καλημέρα σας, η κράτηση 12/07 ισχύει = επιβεβαιωμένη. ");
  // The length is measured in UTF-8 bytes, not characters, since a Greek letter takes two bytes
  // and the limit counts bytes.
  QString longGreek;
  while (longGreek.toUtf8().size() <= 3000) longGreek += greek;
  struct Case {
    const char* what;
    QStringList body;
    const char* encoding;
  };
  // The first two cases sit on either side of the limit, counted without the line end. In the
  // second a single 999-byte line moves the whole part to quoted-printable, although its other
  // line is short. In the third each "=" has to be escaped as "=3D", so the 1500 of them triple in
  // length before wrapping.
  const Case cases[] = {
      {"998 bytes fit", {QString(998, u'x'), QStringLiteral("τέλος")}, "8bit"},
      {"999 bytes do not", {QString(999, u'x'), QStringLiteral("τέλος")}, "quoted-printable"},
      {"Greek text, blanks and a tab at line ends",
       {longGreek + QStringLiteral("  "), QStringLiteral("."), QStringLiteral("γραμμή\t"), QString(),
        QString(1500, u'=') + QStringLiteral(" x")},
       "quoted-printable"},
  };
  // One client and one server carry all cases, so the message count grows by one per case and n is
  // also the number of the message to read back.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(smtp.SendMimeMessage(From, QStringLiteral("guest@example.test"), QStringLiteral("s"), c.body))
        << smtp.LastError.toStdString();
    ASSERT_EQ(server.messageCount(), ++n);
    for (const QByteArray& line : server.message(n).split('\n')) EXPECT_LE(line.size(), 999);  // with its CR
    const QJsonObject m = server.readBack(n);
    EXPECT_EQ(m["defects"].toArray().size(), 0);
    const QJsonArray parts = m["parts"].toArray();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0]["encoding"].toString(), QString::fromLatin1(c.encoding));
    EXPECT_EQ(PartData(parts[0].toObject()), c.body.join(u'\n').toUtf8());
  }
}

// The first recipient is accepted and the second gets 550. The client then stops before naming the
// third and never sends DATA, so even the accepted recipient receives nothing. The session still
// ends with QUIT, and the server's code reaches LastError.
TEST(MailSession, ARefusedRecipientMeansNobodyGetsTheMessage) {
  TSmtpTestServer::Options options;
  options.refuse = {QStringLiteral("second@")};
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  EXPECT_FALSE(smtp.SendMimeMessage(From, QStringLiteral("first@x.test, second@x.test, third@x.test"),
                                    QStringLiteral("s"), {QStringLiteral("b")}));
  EXPECT_EQ(server.messageCount(), 0);
  const QStringList commands = Commands(server);
  EXPECT_TRUE(commands.contains("RCPT first@x.test"));
  EXPECT_TRUE(commands.contains("RCPT second@x.test"));
  EXPECT_FALSE(commands.contains("RCPT third@x.test"));
  EXPECT_FALSE(commands.contains("DATA"));
  EXPECT_EQ(commands.last(), QStringLiteral("QUIT"));
  EXPECT_TRUE(smtp.LastError.contains(QStringLiteral("550"))) << smtp.LastError.toStdString();
}

TEST(MailSession, ARefusedLoginFailsWithoutShowingThePassword) {
  TSmtpTestServer::Options options;
  options.refuseLogin = true;
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  EXPECT_FALSE(smtp.SendMimeMessage(From, QStringLiteral("a@x.test"), QStringLiteral("s"), {QStringLiteral("b")}));
  EXPECT_EQ(server.messageCount(), 0);
  const QStringList commands = Commands(server);
  // Stops here if nothing was recorded, because first() must not be called on an empty list.
  ASSERT_FALSE(commands.isEmpty());
  EXPECT_EQ(commands.first(), QStringLiteral("AUTH PLAIN refused"));
  EXPECT_FALSE(commands.join(' ').contains(QStringLiteral("MAIL")));
  EXPECT_FALSE(commands.contains(QStringLiteral("QUIT")));  // a refused login ends the session as it stands
  // The message must mention the password as the thing to check, yet not contain its value.
  EXPECT_TRUE(smtp.LastError.contains(QStringLiteral("κωδικό"))) << smtp.LastError.toStdString();
  EXPECT_FALSE(smtp.LastError.contains(options.password));
}

// In both modes the handshake must fail before AUTH, so the login never leaves the client. Each
// mode needs its own server, as startTls is read when the server starts.
TEST(MailSession, WithoutTheServersCertificateTrustedNothingIsSent) {
  TSmtpTestServer::Options options;
  for (bool startTls : {false, true}) {
    options.startTls = startTls;
    TSmtpTestServer server(options);
    TMySMTPSend smtp = ClientFor(server, options);
    smtp.CAFile.clear();  // the system's store does not know the test certificate
    EXPECT_FALSE(smtp.SendMimeMessage(From, QStringLiteral("a@x.test"), QStringLiteral("s"), {}));
    EXPECT_TRUE(smtp.LastError.contains(QStringLiteral("πιστοποιητικό"))) << smtp.LastError.toStdString();
    // The commands are joined and searched as text because an AUTH entry also carries its outcome,
    // as in "AUTH PLAIN ok", and would not match a list entry exactly.
    EXPECT_FALSE(Commands(server).join(' ').contains(QStringLiteral("AUTH")));
    EXPECT_EQ(server.messageCount(), 0);
  }
}

// A missing recipient makes the send return false, while a file that cannot be read, or an empty
// path, throws TMailComposeError. Callers have to handle both.
TEST(MailSession, NoRecipientOrAnUnreadableFileOpensNoConnection) {
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  EXPECT_FALSE(smtp.SendMimeMessage(From, QStringLiteral(",a@x.test"), QStringLiteral("s"), {}));
  EXPECT_THROW(smtp.SendMimeMessage(From, QStringLiteral("a@x.test"), QStringLiteral("s"), {},
                                    {QStringLiteral("/nonexistent/file.pdf")}),
               TMailComposeError);
  EXPECT_THROW(smtp.SendMimeMessage(From, QStringLiteral("a@x.test"), QStringLiteral("s"), {}, {QString()}),
               TMailComposeError);
  // The raw events are checked instead of Commands, so that even a lone EHLO would fail the test.
  EXPECT_TRUE(server.events().isEmpty());
}

TEST(MailSession, NoSizeAnnouncedNoSizeSent) {
  TSmtpTestServer::Options options;
  options.noSize = true;
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  ASSERT_TRUE(smtp.SendMimeMessage(From, QStringLiteral("a@x.test"), QStringLiteral("s"), {QStringLiteral("b")}))
      << smtp.LastError.toStdString();
  // This matches the entire entry, so a MAIL command with a SIZE parameter after the address would
  // not pass.
  EXPECT_TRUE(Commands(server).contains(QStringLiteral("MAIL hotel@example.test")));
}

TEST(MailSession, AStopAskedBeforehandSendsNothing) {
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  TMySMTPSend smtp = ClientFor(server, options);
  std::atomic<bool> stop{true};
  // The client holds only a pointer, so the flag must outlive the send. Stopped tells a requested
  // stop from a failure, as both return false.
  smtp.StopFlag = &stop;
  EXPECT_FALSE(smtp.SendMimeMessage(From, QStringLiteral("a@x.test"), QStringLiteral("s"), {}));
  EXPECT_TRUE(smtp.Stopped);
  EXPECT_EQ(server.messageCount(), 0);
}
