/*
 * Runs work on a second thread while the calling thread keeps turning its Qt events until the work
 * is done. run() queues the work, loop() takes it from the front and runs it outside the queue's
 * lock, and a shared Outcome brings the finish or the exception back. TAsideConnection passes each
 * use of its DbConnection, from making to ending, through its own TAside, so the connection stays
 * on one thread.
 */
#include "support/Aside.h"

#include "support/NotesList.h"
#include "support/RunningDesk.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <exception>

#include <gtest/gtest.h>

// thread_ is declared last in the class, so the mutex, the queue and stop_ exist before loop()
// uses them.
TAside::TAside() : thread_([this] { loop(); }) {}

TAside::~TAside() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TAside::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !work_.empty(); });
    // An empty queue here means stop_ is set. Work queued before the stop is still run first.
    if (work_.empty()) return;
    const std::function<void()> next = std::move(work_.front());
    work_.pop_front();
    lock.unlock();
    next();
    lock.lock();
  }
}

void TAside::run(const std::function<void()>& work) {
  // Shared with the aside thread, which may still be telling it is done as run() returns.
  struct Outcome {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::exception_ptr thrown;
  };
  const auto outcome = std::make_shared<Outcome>();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // work is held by reference, so run() must not return before finished is set, not even past
    // the deadline.
    work_.push_back([&work, outcome] {
      try {
        work();
      } catch (...) {
        outcome->thrown = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(outcome->mutex);
      outcome->finished = true;
      outcome->done.notify_all();
    });
  }
  wake_.notify_all();
  const QDeadlineTimer deadline(std::chrono::minutes(2));
  bool told = false;
  std::unique_lock<std::mutex> lock(outcome->mutex);
  while (!outcome->finished) {
    // Let go while events turn, or the aside thread could not set finished meanwhile.
    lock.unlock();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    lock.lock();
    outcome->done.wait_for(lock, std::chrono::milliseconds(10), [&] { return outcome->finished; });
    if (!told && !outcome->finished && deadline.hasExpired()) {
      told = true;
      ADD_FAILURE() << "the test's own work on its aside thread is not done within two minutes";
    }
  }
  THeartbeat::ThreadFree();
  if (outcome->thrown) std::rethrow_exception(outcome->thrown);
}

TAsideConnection::TAsideConnection(const QString& name) {
  aside_.run([&] { db_ = std::make_unique<DbConnection>(name); });
}

TAsideConnection::~TAsideConnection() {
  aside_.run([&] { db_.reset(); });
}

void TAsideConnection::open(const DbSettings& settings) {
  aside_.run([&] { db_->open(settings); });
}

void TAsideConnection::close() {
  aside_.run([&] { db_->close(); });
}

void TAsideConnection::sql(const QString& statement) {
  aside_.run([&] { Sql(*db_, statement); });
}

QStringList TAsideConnection::rows(const QString& statement) {
  QStringList read;
  aside_.run([&] { read = QueryRows(*db_, statement); });
  return read;
}

void TAsideConnection::with(const std::function<void(DbConnection&)>& work) {
  aside_.run([&] { work(*db_); });
}
