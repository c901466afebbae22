#pragma once
// A desk whose program runs on while a test waits: its event loop turns (its timers fire, its
// session keeper hears its link), and a timer of its thread, as every window has, tells how long
// the thread was held at a time.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include "platform/db/DbConnection.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

inline void RunAWhile() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QThread::msleep(10);
}

// The program runs on for a while, as during a fault that lasts that long.
inline void RunFor(int ms) {
  const QDeadlineTimer until(ms);
  while (!until.hasExpired()) RunAWhile();
}

// The program runs on until done() or the deadline; tells which.
inline bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    RunAWhile();
  }
  return true;
}

// How long the calling thread has waited, since it started, for a processor to run on: the time
// the machine, not the program, held it (the kernel's scheduler statistics; 0 where the system
// does not keep them).
inline qint64 WaitedForAProcessorMs() {
  QFile f(QStringLiteral("/proc/thread-self/schedstat"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = f.readAll().simplified().split(' ');
  return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
}

// A timer of the desk's thread, as every window has, and the longest it waited between two of its
// beats: how long the program held its thread at a time. It starts when made: after what it is
// not to time. A busy machine that gives the thread no processor for a while (tests run side by
// side on two processors) holds it too; that time is told apart, and the last moment such a wait
// went over a second is noted. Given the desk's connection, it tells apart too how much of each
// hold the program spent waiting on the server through it (DbConnection::waitedUs): a bound on how
// long the desk waits for the server measures that, never the machine's load nor the program's own
// work, nor another desk's statements that the test runs on the same thread.
class THeartbeat {
public:
  explicit THeartbeat(const DbConnection* desk = nullptr) : desk_(desk) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    since_.start();
    sinceStart_.start();
    waited_ = WaitedForAProcessorMs();
    serverWaited_ = serverWaitedUs();
    timer_.start(50);
    Live().push_back(this);
  }
  ~THeartbeat() { Live().erase(std::find(Live().begin(), Live().end(), this)); }
  THeartbeat(const THeartbeat&) = delete;
  THeartbeat& operator=(const THeartbeat&) = delete;
  // The thread is free at this moment (the test's own work, done on a thread of its own while
  // the event loop turned, has just ended): every heartbeat of the thread beats now, as its timer
  // would had it been due, so what the desk does next is timed from here.
  static void ThreadFree() {
    for (THeartbeat* b : Live()) b->beat();
  }
  // The desk's connection goes: every heartbeat of it beats now and reads it no more.
  static void DeskGoes(const DbConnection* desk) {
    for (THeartbeat* b : Live())
      if (b->desk_ == desk) {
        b->beat();
        b->desk_ = nullptr;
        b->serverWaited_ = 0;
      }
  }
  // The longest gap between two beats, less what the thread waited for a processor within it.
  qint64 longestMs() const { return qMax(longest_, since_.elapsed() - (WaitedForAProcessorMs() - waited_)); }
  // The longest the desk waited on the server between two beats: its connection's waits within
  // the gap, at most the gap less what the thread waited for a processor in it (a wait that ended
  // while the machine gave the thread none lasts until it gets one).
  qint64 serverWaitMs() const {
    return qMax(longestServer_, serverWaitOfGap(since_.elapsed(), WaitedForAProcessorMs()));
  }
  // What she asked for and waits for (her own reading, by a button) holds the thread as it must:
  // done here, its time is left out, the gap before it counted.
  void whileSheWaits(const std::function<void()>& action) {
    beat();
    action();
    since_.restart();
    const qint64 waited = WaitedForAProcessorMs();
    machineHeld_ += waited - waited_;
    waited_ = waited;
    serverWaited_ = serverWaitedUs();
  }
  // The two, as a test prints them.
  std::string waitsSaid() const {
    return "the thread waited " + std::to_string(serverWaitMs()) + " ms at most on the server (held " +
           std::to_string(longestMs()) + " ms)";
  }
  // All the thread waited for a processor, and when (since the heartbeat started) it last waited
  // over a second between two beats (-1: never).
  qint64 machineHeldMs() const { return machineHeld_ + WaitedForAProcessorMs() - waited_; }
  qint64 lastMachineHoldAt() const { return lastMachineHoldAt_; }
  qint64 sinceStartMs() const { return sinceStart_.elapsed(); }

private:
  static std::vector<THeartbeat*>& Live() {
    thread_local std::vector<THeartbeat*> live;
    return live;
  }
  long long serverWaitedUs() const { return desk_ ? desk_->waitedUs() : 0; }
  qint64 serverWaitOfGap(qint64 gap, qint64 waited) const {
    return qMax<qint64>(0, qMin<qint64>((serverWaitedUs() - serverWaited_) / 1000, gap - (waited - waited_)));
  }
  void beat() {
    const qint64 waited = WaitedForAProcessorMs();
    const qint64 gap = since_.restart();
    longest_ = qMax(longest_, gap - (waited - waited_));
    longestServer_ = qMax(longestServer_, serverWaitOfGap(gap, waited));
    if (waited - waited_ > 1000) lastMachineHoldAt_ = sinceStart_.elapsed();
    machineHeld_ += waited - waited_;
    waited_ = waited;
    serverWaited_ = serverWaitedUs();
  }

  const DbConnection* desk_;
  QTimer timer_;
  QElapsedTimer since_, sinceStart_;
  qint64 waited_ = 0;
  long long serverWaited_ = 0;  // the desk's waits on the server as the gap under way began (µs)
  qint64 longest_ = 0;
  qint64 longestServer_ = 0;
  qint64 machineHeld_ = 0;
  qint64 lastMachineHoldAt_ = -1;
};
