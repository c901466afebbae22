/*
 * Runs a Python mail server as a child process and reads what it leaves in a folder. The
 * constructor makes or reuses the process's certificate, empties the folder, starts the script and
 * waits for the line that carries the port; the destructor ends the child and removes the folder.
 * In between, the accessors read the log, messages and envelopes from disk at each call, so
 * nothing is cached and results grow as the server writes.
 */
#include "SmtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");

QString SupportFile(const char* name) {
  return QStringLiteral(LUMARIN_SOURCE_DIR "/tests/support/") + QString::fromLatin1(name);
}

// One certificate and key for the whole process: made once, kept in a folder that lives until
// the process ends.
const QTemporaryDir& CertificateFolder() {
  static QTemporaryDir dir;
  static bool made = false;
  if (!made) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"), "-days", "2", "-subj", "/CN=localhost",
                   "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
      throw std::runtime_error("openssl could not make the test certificate: " +
                               openssl.readAllStandardError().toStdString());
    // Set only after openssl succeeded, so a run that threw is tried again by the next call.
    made = true;
  }
  return dir;
}

// A file that cannot be opened reads as empty, so asking for a message that has not arrived gives
// empty bytes and, through envelope(), an empty object.
QByteArray ReadFile(const QString& name) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace

TSmtpTestServer::TSmtpTestServer(const Options& options) {
  const QTemporaryDir& certs = CertificateFolder();
  // The process id and the object's address keep the folders of servers that live at the same time
  // apart.
  folder_ = QDir::temp().filePath(
      QStringLiteral("lumarin-smtp-%1-%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this), 0, 16));
  // Both numbers can come again in a later run; old files would then be counted as new messages.
  QDir(folder_).removeRecursively();
  QDir().mkpath(folder_);
  QStringList arguments{SupportFile("smtp_test_server.py"),
                        "--dir",
                        folder_,
                        "--mode",
                        options.startTls ? "starttls" : "smtps",
                        "--cert",
                        certs.filePath("cert.pem"),
                        "--key",
                        certs.filePath("key.pem"),
                        "--user",
                        options.user,
                        "--password",
                        options.password};
  for (const QString& r : options.refuse) arguments << "--refuse" << r;
  if (options.refuseLogin) arguments << "--refuse-login";
  if (options.noSize) arguments << "--no-size";
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  process_->start(Python, arguments);
  if (!process_->waitForStarted(10000)) throw std::runtime_error("the test SMTP server did not start");
  // A read may bring only part of a line, hence the loop. The 20 seconds hold for each wait, not
  // for all of them together.
  while (!process_->canReadLine()) {
    if (!process_->waitForReadyRead(20000))
      throw std::runtime_error("the test SMTP server gave no port: " + process_->readAllStandardError().toStdString());
  }
  const QByteArray line = process_->readLine().trimmed();
  if (!line.startsWith("PORT ")) throw std::runtime_error("unexpected output of the test SMTP server");
  // "PORT 40123" gives 40123: the word and its space are the five characters skipped.
  port_ = line.mid(5).toInt();
}

TSmtpTestServer::~TSmtpTestServer() {
  if (process_) {
    // The child first sees the end of its standard input and has five seconds to leave by itself;
    // only then is it killed.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }
  QDir(folder_).removeRecursively();
}

QString TSmtpTestServer::caFile() const { return CertificateFolder().filePath("cert.pem"); }

QStringList TSmtpTestServer::events() const {
  return QString::fromUtf8(ReadFile(folder_ + "/events.log")).split(u'\n', Qt::SkipEmptyParts);
}

int TSmtpTestServer::messageCount() const {
  return int(QDir(folder_).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

QByteArray TSmtpTestServer::message(int n) const {
  // The number is padded to five digits: message 7 is 00007.eml, and its envelope 00007.json.
  return ReadFile(folder_ + QStringLiteral("/%1.eml").arg(n, 5, 10, QChar(u'0')));
}

QJsonObject TSmtpTestServer::envelope(int n) const {
  return QJsonDocument::fromJson(ReadFile(folder_ + QStringLiteral("/%1.json").arg(n, 5, 10, QChar(u'0')))).object();
}

QJsonObject TSmtpTestServer::readBack(int n) const {
  QProcess p;
  p.start(Python, {SupportFile("mail_read_back.py"), folder_ + QStringLiteral("/%1.eml").arg(n, 5, 10, QChar(u'0'))});
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    throw std::runtime_error("the message could not be read back: " + p.readAllStandardError().toStdString());
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
