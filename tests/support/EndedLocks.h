#pragma once
// A start's removal of its user's ended lock rows (ReleaseUserLocks, data/Startup.h), followed
// while the program runs on: its timer, and every desk's keeper, fire meanwhile.
#include "data/Startup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// The program runs on until done() or ms have passed; tells which.
inline bool RunEventsUntil(const std::function<bool()>& done, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// The number of rows removed, or -1 when the removal had not ended within ms.
inline int ReleaseUserLocksToTheEnd(DbConnection& db, const QString& userName, int ms = 30000) {
  const std::unique_ptr<TEndedLocksSweep> sweep = ReleaseUserLocks(db, userName);
  return RunEventsUntil([&] { return sweep->done(); }, ms) ? sweep->removed() : -1;
}
