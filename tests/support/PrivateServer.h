#pragma once
// A MariaDB server of one test's own, for tests that kill the server or keep it away: a data
// folder in a temporary folder, a free port on 127.0.0.1, and a root account without password
// (reachable over loopback only, gone with the folder). The shared test server is never touched.

#include "platform/db/DbConnection.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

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
  bool running() const;
  // Stops the server's process where it stands (SIGSTOP), as a server that hangs: its links stay
  // open and new ones are taken in by the system, but nothing answers until thaw() (SIGCONT).
  void freeze();
  void thaw();

  // Root on this server, with the given database.
  DbSettings settings(const QString& database) const;

private:
  QTemporaryDir dir_;
  int port_ = 0;
  std::unique_ptr<QProcess> server_;
};
