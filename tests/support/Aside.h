#pragma once
// A thread of the test's own for the test's own work: its administrator's statements, another
// desk's, its server's restart. The calling thread, the desk's, turns its event loop meanwhile as
// it does between two of her clicks, so a bound on how long the desk holds its thread (THeartbeat)
// times the desk alone, whatever a busy machine makes the test's own work cost.

#include "platform/db/DbConnection.h"

#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TAside {
public:
  TAside();
  ~TAside();
  TAside(const TAside&) = delete;
  TAside& operator=(const TAside&) = delete;

  // Runs work on the aside thread, one work after another, and returns once it is done, the
  // calling thread's events turning meanwhile (its heartbeats beat as it returns: the thread was
  // free); what work throws is thrown here. Work that is not
  // done within two minutes fails the test, and is still waited for (it holds the caller's things).
  void run(const std::function<void()>& work);

private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  bool stop_ = false;
  std::thread thread_;
};

// A connection of the test's own (an administrator's, another desk's), made, used and closed on
// an aside thread of its own.
class TAsideConnection {
public:
  explicit TAsideConnection(const QString& name);
  ~TAsideConnection();
  TAsideConnection(const TAsideConnection&) = delete;
  TAsideConnection& operator=(const TAsideConnection&) = delete;

  void open(const DbSettings& settings);
  void close();
  // A statement run as it stands; throws DbError as the connection does.
  void sql(const QString& statement);
  // The rows a statement reads, as QueryRows gives them, and the first of them.
  QStringList rows(const QString& statement);
  QString value(const QString& statement) { return rows(statement).value(0); }
  // Any work on the connection, on its thread.
  void with(const std::function<void(DbConnection&)>& work);

private:
  TAside aside_;
  std::unique_ptr<DbConnection> db_;  // made and ended on the aside thread
};
