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
  // A station that cannot connect still meets the other at every barrier: its failure to connect
  // is its message for the round, and it tries again in the next one. Nothing escapes a station's
  // thread, which would end the whole test program.
  auto run = [&](const TStation& op, QStringList& out, const QString& name, const DbSettings& settings) {
    DbConnection c(name);
    auto connect = [&]() -> QString {
      try {
        c.open(settings);
        return {};
      } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
      }
    };
    QString notConnected = connect();
    for (int round = 0; round < rounds; ++round) {
      start.arrive_and_wait();
      if (round > 0 && !notConnected.isEmpty()) notConnected = connect();
      if (!notConnected.isEmpty()) {
        out << notConnected;
      } else {
        try {
          out << op(c, round);
        } catch (const std::exception& e) {
          out << QString::fromUtf8(e.what());
        }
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
