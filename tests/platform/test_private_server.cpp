// A test's private server ends with the test's process however that ends: a process killed at
// once (SIGKILL, as a crash or a timeout ends it) leaves no server running and no folder behind,
// whether it started the server from its main thread or from a thread that ended long before
// (the server lives on as long as its process), and whether the server stood frozen.
#include "support/RunningDesk.h"

#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <iostream>
#include <gtest/gtest.h>

namespace {

// The server of that process runs on that folder (a process that ended, even one nobody reaped
// yet, runs nothing).
bool ServerRuns(qint64 pid, const QString& folder) {
  QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.readAll().split('\0').contains(("--datadir=" + folder + "/data").toLocal8Bit());
}

TEST(PrivateServerOfAProcess, EndsWithTheProcessHoweverItEnds) {
  const struct {
    const char* what;
    const char* startedOn;
    bool frozen;
  } cases[] = {
      {"started on the main thread", "main", false},
      {"started on a thread that ended", "thread", false},
      {"frozen as the process is killed", "main", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral(LUMARIN_PRIVATE_SERVER_HOLDER), {QString::fromLatin1(c.startedOn)});
    ASSERT_TRUE(RunUntil([&] { return holder.canReadLine() || holder.state() == QProcess::NotRunning; }, 120000));
    const QStringList told = QString::fromLocal8Bit(holder.readLine()).trimmed().split(u' ');
    ASSERT_EQ(told.size(), 2) << told.join(u' ').toStdString();
    const qint64 pid = told[0].toLongLong();
    const QString folder = told[1];
    // A while later the server still runs with its process, whatever thread started it.
    RunFor(1000);
    ASSERT_TRUE(ServerRuns(pid, folder));
    ASSERT_TRUE(QFileInfo::exists(folder));
    if (c.frozen) ::kill(pid_t(pid), SIGSTOP);

    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(10000));
    QElapsedTimer since;
    since.start();
    const bool gone = RunUntil([&] { return !ServerRuns(pid, folder) && !QFileInfo::exists(folder); }, 20000);
    EXPECT_TRUE(gone) << "the server " << pid << (ServerRuns(pid, folder) ? " runs" : " ended") << ", its folder "
                      << folder.toStdString() << (QFileInfo::exists(folder) ? " is there" : " is gone");
    if (gone)
      std::cout << c.what << ": the server and its folder gone " << since.elapsed() << " ms after the process\n";
    // Never left running, whatever the test found.
    if (ServerRuns(pid, folder)) ::kill(pid_t(pid), SIGKILL);
  }
}

}  // namespace
