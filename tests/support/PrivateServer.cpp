#include "support/PrivateServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <csignal>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString program(const QString& name) {
  QString found = QStandardPaths::findExecutable(name);
  if (found.isEmpty()) found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"});
  if (found.isEmpty()) throw std::runtime_error(("the server program " + name + " is not installed").toStdString());
  return found;
}

}  // namespace

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  ::close(fd);
  return ntohs(a.sin_port);
}

namespace {

// The server refuses to run as the system's root unless told to.
QStringList userArguments() { return ::geteuid() == 0 ? QStringList{"--user=root"} : QStringList{}; }

}  // namespace

TPrivateServer::TPrivateServer() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder for a private server");
  QProcess install;
  install.setProcessChannelMode(QProcess::MergedChannels);
  QDir(dir_.path()).mkpath(QStringLiteral("tmp"));  // see start()
  install.start(program("mariadb-install-db"),
                QStringList{"--no-defaults", "--datadir=" + dir_.filePath("data"), "--tmpdir=" + dir_.filePath("tmp"),
                            "--auth-root-authentication-method=normal", "--skip-test-db"} +
                    userArguments());
  if (!install.waitForFinished(120000) || install.exitCode() != 0)
    throw std::runtime_error(("mariadb-install-db failed: " + install.readAll()).toStdString());
  port_ = FreeLoopbackPort();
}

TPrivateServer::~TPrivateServer() {
  if (server_ && server_->state() != QProcess::NotRunning) {
    thaw();  // a stopped process hears no SIGTERM
    server_->terminate();
    if (!server_->waitForFinished(30000)) kill();
  }
}

bool TPrivateServer::running() const { return server_ && server_->state() != QProcess::NotRunning; }

void TPrivateServer::start() {
  if (running()) return;
  server_ = std::make_unique<QProcess>();
  server_->setStandardOutputFile(dir_.filePath("server.log"), QIODevice::Append);
  server_->setStandardErrorFile(dir_.filePath("server.log"), QIODevice::Append);
  // A temp folder of its own: a server that starts clears the leftover temporary tables in its
  // temp folder, and in the shared /tmp those would be the live ones of the tests' server.
  server_->start(
      program("mariadbd"),
      QStringList{"--no-defaults", "--datadir=" + dir_.filePath("data"), "--tmpdir=" + dir_.filePath("tmp"),
                  "--socket=" + dir_.filePath("mysqld.sock"), "--pid-file=" + dir_.filePath("mysqld.pid"),
                  "--port=" + QString::number(port_), "--bind-address=127.0.0.1", "--character-set-server=utf8mb4",
                  "--collation-server=utf8mb4_unicode_ci", "--innodb-buffer-pool-size=32M", "--skip-log-bin"} +
          userArguments());
  if (!server_->waitForStarted(30000)) throw std::runtime_error("mariadbd does not start");
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    try {
      DbConnection probe("probe_" + QUuid::createUuid().toString(QUuid::Id128).left(8));
      probe.open(settings("mysql"));
      return;
    } catch (const DbError&) {}
    if (!running()) break;
    QThread::msleep(100);
  }
  throw std::runtime_error(("the private server does not answer; see " + dir_.filePath("server.log")).toStdString());
}

void TPrivateServer::kill() {
  if (!running()) return;
  server_->kill();
  server_->waitForFinished(30000);
}

void TPrivateServer::freeze() {
  if (running()) ::kill(pid_t(server_->processId()), SIGSTOP);
}

void TPrivateServer::thaw() {
  if (running()) ::kill(pid_t(server_->processId()), SIGCONT);
}

DbSettings TPrivateServer::settings(const QString& database) const {
  DbSettings s;
  s.server = "127.0.0.1";
  s.port = port_;
  s.user = "root";
  s.database = database;
  return s;
}
