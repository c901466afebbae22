#include "support/PrivateServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QString program(const QString& name) {
  QString found = QStandardPaths::findExecutable(name);
  if (found.isEmpty()) found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"});
  if (found.isEmpty()) throw std::runtime_error(("the server program " + name + " is not installed").toStdString());
  return found;
}

// The watcher: a shell that reads, one a line, "<process> <folder>" of every private server this
// process starts (process 0: the folder alone, before its server runs). Its input is a socket whose
// other end only this process holds (closed on exec, so no child inherits it): once this process
// is gone, however it ended, the shell reads the end of its input, kills each server that still
// runs on its folder, waits until it is gone and removes the folder. Signals to the test's process
// group leave it be: it has a session of its own.
const char* const WatcherScript = R"(trap '' INT TERM HUP
told=$(cat)
printf '%s\n' "$told" | while read -r pid dir; do
  [ -n "$dir" ] || continue
  runs() { tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "--datadir=$dir/data"; }
  if [ "$pid" != 0 ] && runs; then
    kill -KILL "$pid" 2>/dev/null
    n=0
    while runs && [ $n -lt 300 ]; do sleep 0.1; n=$((n + 1)); done
  fi
  rm -rf -- "$dir"
done
)";

std::mutex WatcherMutex;
int WatcherFd = -1;

// The line told to the watcher (started on the first), never failing the test: a watcher that
// is gone only leaves a server behind after a crash.
void TellWatcher(pid_t pid, const QString& folder) {
  std::lock_guard<std::mutex> lock(WatcherMutex);
  if (WatcherFd < 0) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t watcher = ::fork();
    if (watcher == 0) {
      // Only calls that are safe between fork and exec in a process with threads.
      ::setsid();
      ::dup2(ends[1], 0);
      if (devNull >= 0) {
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
      }
      ::execl("/bin/sh", "sh", "-c", WatcherScript, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ends[1]);
    if (devNull >= 0) ::close(devNull);
    if (watcher < 0) {
      ::close(ends[0]);
      return;
    }
    WatcherFd = ends[0];
  }
  const std::string line = std::to_string(pid) + " " + folder.toStdString() + "\n";
  (void)::send(WatcherFd, line.data(), line.size(), MSG_NOSIGNAL);
}

// The server refuses to run as the system's root unless told to.
QStringList userArguments() { return ::geteuid() == 0 ? QStringList{"--user=root"} : QStringList{}; }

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

TPrivateServer::TPrivateServer() {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder for a private server");
  TellWatcher(0, dir_.path());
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
  if (!running()) return;
  thaw();  // a stopped process hears no SIGTERM
  ::kill(pid_, SIGTERM);
  if (!ended(30000)) kill();
}

bool TPrivateServer::running() { return pid_ != 0 && !ended(0); }

bool TPrivateServer::ended(int ms) {
  if (pid_ == 0) return true;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_ || (r < 0 && errno == ECHILD)) {
      pid_ = 0;
      return true;
    }
    if (waited.elapsed() >= ms) return false;
    QThread::msleep(10);
  }
}

void TPrivateServer::start() {
  if (running()) return;
  // A temp folder of its own: a server that starts clears the leftover temporary tables in its
  // temp folder, and in the shared /tmp those would be the live ones of the tests' server.
  const QStringList arguments = QStringList{program("mariadbd"),
                                            "--no-defaults",
                                            "--datadir=" + dir_.filePath("data"),
                                            "--tmpdir=" + dir_.filePath("tmp"),
                                            "--socket=" + dir_.filePath("mysqld.sock"),
                                            "--pid-file=" + dir_.filePath("mysqld.pid"),
                                            "--port=" + QString::number(port_),
                                            "--bind-address=127.0.0.1",
                                            "--character-set-server=utf8mb4",
                                            "--collation-server=utf8mb4_unicode_ci",
                                            "--innodb-buffer-pool-size=32M",
                                            "--skip-log-bin"} +
                                userArguments();
  // Everything the child needs is made before the fork: between fork and exec a process with
  // threads may only make system calls.
  std::vector<std::string> texts;
  for (const QString& a : arguments) texts.push_back(a.toStdString());
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  const int log =
      ::open(dir_.filePath("server.log").toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (log < 0 || devNull < 0) {
    if (log >= 0) ::close(log);
    if (devNull >= 0) ::close(devNull);
    throw std::runtime_error("the private server's log cannot be written");
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(devNull, 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(log);
  ::close(devNull);
  if (child < 0) throw std::runtime_error("mariadbd does not start");
  pid_ = child;
  TellWatcher(pid_, dir_.path());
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
  ::kill(pid_, SIGKILL);
  ended(30000);
}

void TPrivateServer::freeze() {
  if (running()) ::kill(pid_, SIGSTOP);
}

void TPrivateServer::thaw() {
  if (running()) ::kill(pid_, SIGCONT);
}

DbSettings TPrivateServer::settings(const QString& database) const {
  DbSettings s;
  s.server = "127.0.0.1";
  s.port = port_;
  s.user = "root";
  s.database = database;
  return s;
}
