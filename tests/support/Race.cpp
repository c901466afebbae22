#include "support/Race.h"

#include <barrier>
#include <exception>
#include <thread>

TRaceResult Race(const DbSettings& settingsA, const DbSettings& settingsB, int rounds, const TStation& a,
                 const TStation& b, const std::function<void(int round)>& beforeRound) {
  TRaceResult r;
  // The calling thread is the third party of both barriers: it lets a round start only after the
  // one before has ended at both stations.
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

TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b,
                 const std::function<void(int round)>& beforeRound) {
  return Race(settings, settings, rounds, a, b, beforeRound);
}
