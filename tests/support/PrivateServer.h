#pragma once
// A MariaDB server of one test's own, for tests that kill the server or keep it away: a data
// folder in a temporary folder, a free port on 127.0.0.1, and a root account without password
// (reachable over loopback only, gone with the folder). The shared test server is never touched.
//
// The server ends with the test's process however that ends (a crash, a SIGKILL, a timeout): a
// watcher process of the test's own kills every private server still running once the test's
// process is gone, and removes its folder. Any thread may start, stop or freeze the server.

#include "platform/db/DbConnection.h"

#include <QTemporaryDir>
#include <sys/types.h>

// A port on 127.0.0.1 that was free a moment ago (taken from the system and given back): where
// nothing listens, until something takes it.
int FreeLoopbackPort();

class TPrivateServer {
public:
  // Makes the data folder; throws std::runtime_error when the server's programs are missing.
  TPrivateServer();
  ~TPrivateServer();
  TPrivateServer(const TPrivateServer&) = delete;
  TPrivateServer& operator=(const TPrivateServer&) = delete;

  // Starts the server and waits until it answers; throws std::runtime_error when it does not.
  void start();
  // Kills the server at once (SIGKILL), as a crash would, and waits until it is gone.
  void kill();
  bool running();
  // Stops the server's process where it stands (SIGSTOP), as a server that hangs: its links stay
  // open and new ones are taken in by the system, but nothing answers until thaw() (SIGCONT).
  void freeze();
  void thaw();
  // The server's process (0 while none runs) and its folder: for the test that the server ends
  // with the test's process.
  pid_t processId() const { return pid_; }
  QString folder() const { return dir_.path(); }

  // Root on this server, with the given database.
  DbSettings settings(const QString& database) const;

private:
  // Waits up to ms for the server's process to end; true when it has.
  bool ended(int ms);

  QTemporaryDir dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};
