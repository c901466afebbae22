#pragma once
// How long the thread of a connection's statements has waited on the server through it, in all:
// the replies to its statements, links opened, the keeper's work carried on in place, the reader's
// rows waited for (each call of DbConnection's that may wait, timed whole, and the reader's wait
// alone, not what is done with its rows). A hold of the program's thread was the program's own
// wait on the server only as far as it was spent here; the rest was the program's own work, or a
// busy machine's. A wait within a wait counts once.

#include <chrono>

// What a connection has waited, kept by the connection and read on its own thread.
struct DbWaits {
  int depth = 0;     // waits under way, one inside the other
  long long us = 0;  // the waits that have ended, in microseconds
};

// Times one wait, from its making to its end.
class DbWaitClock {
public:
  explicit DbWaitClock(DbWaits& waits) : waits_(waits) {
    if (waits_.depth++ == 0) started_ = Clock::now();
  }
  ~DbWaitClock() {
    if (--waits_.depth == 0)
      waits_.us += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_).count();
  }
  DbWaitClock(const DbWaitClock&) = delete;
  DbWaitClock& operator=(const DbWaitClock&) = delete;

private:
  using Clock = std::chrono::steady_clock;
  DbWaits& waits_;
  Clock::time_point started_{};
};
