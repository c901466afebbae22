/*
 * Answers for the current moment either from the system clock or from one pinned state shared by
 * the whole process. Set is the one place that writes that state, and readers take the same mutex,
 * so moment, motion and start time always belong together.
 */
#include "platform/core/Clock.h"

#include <QElapsedTimer>

#include <mutex>

namespace {

// A pinned clock's moment and, for a running one, the monotonic time at which it stood there.
struct TClockState {
  bool pinned = false;
  QDateTime moment;
  TClockMotion motion = TClockMotion::Stands;
  qint64 since = 0;
  int setting = 0;
};

std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}

// Callers hold ClockMutex while they use the reference.
TClockState& State() {
  static TClockState s;
  return s;
}

// Counts from its first call, so only differences between two readings mean anything.
qint64 Monotonic() {
  static const QElapsedTimer started = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return started.elapsed();
}

void Set(bool pinned, const QDateTime& moment, TClockMotion motion, qint64 since) {
  std::lock_guard lock(ClockMutex());
  TClockState& s = State();
  s.pinned = pinned;
  s.moment = moment;
  s.motion = motion;
  s.since = since;
  // Also counts up when a TClockPin puts an old setting back.
  ++s.setting;
}

}  // namespace

QDateTime Now() {
  {
    std::lock_guard lock(ClockMutex());
    const TClockState& s = State();
    // Pinned at 23:59:59 with since 5000, a reading of 7000 gives 00:00:01 of the next day.
    if (s.pinned) return s.motion == TClockMotion::Stands ? s.moment : s.moment.addMSecs(Monotonic() - s.since);
  }
  return RealNow();
}

QDate Today() { return Now().date(); }

QDateTime RealNow() { return QDateTime::currentDateTime(); }

void PinClock(const QDateTime& moment, TClockMotion motion) { Set(true, moment, motion, Monotonic()); }

void UnpinClock() { Set(false, {}, TClockMotion::Stands, 0); }

bool ClockIsPinned() {
  std::lock_guard lock(ClockMutex());
  return State().pinned;
}

int ClockSetting() {
  std::lock_guard lock(ClockMutex());
  return State().setting;
}

TClockPin::TClockPin(const QDateTime& moment, TClockMotion motion) {
  {
    // The lock must end before PinClock, which takes the same non-recursive mutex.
    std::lock_guard lock(ClockMutex());
    const TClockState& s = State();
    pinned_ = s.pinned;
    moment_ = s.moment;
    motion_ = s.motion;
    since_ = s.since;
  }
  PinClock(moment, motion);
}

// A running clock put back runs on as if it had never been pinned elsewhere meanwhile.
TClockPin::~TClockPin() { Set(pinned_, moment_, motion_, since_); }
