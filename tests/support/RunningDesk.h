#pragma once
// A desk whose program runs on while a test waits: its event loop turns (its timers fire, its
// session keeper hears its link), and a timer of its thread, as every window has, tells how long
// the thread was held at a time.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <functional>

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

// A timer of the desk's thread, and the longest it waited between two of its beats: how long the
// thread was held at a time. It starts when made: after what it is not to time.
class THeartbeat {
public:
  THeartbeat() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = qMax(longest_, since_.restart()); });
    since_.start();
    timer_.start(50);
  }
  qint64 longestMs() const { return qMax(longest_, since_.elapsed()); }

private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};
