#pragma once
// Two workstations doing their operation at the same instant, each on its own connection in its
// own thread, round after round. Each round both start together; what each ended with is kept
// per round (empty when the operation says nothing, else its message or the error's text), so a
// test checks the outcome of every round, never who won.
#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>

#include <barrier>
#include <exception>
#include <functional>
#include <thread>

using TStation = std::function<QString(DbConnection&, int round)>;

struct TRaceResult {
  QStringList first, second;  // per round
};

// The first station connects with settingsA (through a test proxy, say), the second with
// settingsB. beforeRound, when given, runs on the calling thread before each round starts and
// after the round before it has ended (to look at that round's outcome and prepare the next).
inline TRaceResult Race(const DbSettings& settingsA, const DbSettings& settingsB, int rounds, const TStation& a,
                        const TStation& b, const std::function<void(int round)>& beforeRound = {}) {
  TRaceResult r;
  std::barrier start(3), end(3);
  auto run = [&](const TStation& op, QStringList& out, const QString& name, const DbSettings& settings) {
    DbConnection c(name);
    c.open(settings);
    for (int round = 0; round < rounds; ++round) {
      start.arrive_and_wait();
      try {
        out << op(c, round);
      } catch (const std::exception& e) {
        out << QString::fromUtf8(e.what());
      }
      end.arrive_and_wait();
    }
  };
  std::thread one([&] { run(a, r.first, QStringLiteral("race_station_1"), settingsA); });
  std::thread two([&] { run(b, r.second, QStringLiteral("race_station_2"), settingsB); });
  for (int round = 0; round < rounds; ++round) {
    if (beforeRound) beforeRound(round);
    start.arrive_and_wait();
    end.arrive_and_wait();
  }
  one.join();
  two.join();
  return r;
}

inline TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b,
                        const std::function<void(int round)>& beforeRound = {}) {
  return Race(settings, settings, rounds, a, b, beforeRound);
}
