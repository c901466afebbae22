#include "support/Race.h"

#include <barrier>
#include <exception>
#include <thread>

TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b) {
  TRaceResult r;
  std::barrier start(2);
  auto run = [&](const TStation& op, QStringList& out, const QString& name) {
    DbConnection c(name);
    c.open(settings);
    for (int round = 0; round < rounds; ++round) {
      start.arrive_and_wait();
      try {
        out << op(c, round);
      } catch (const std::exception& e) {
        out << QString::fromUtf8(e.what());
      }
    }
  };
  std::thread one([&] { run(a, r.first, QStringLiteral("race_station_1")); });
  std::thread two([&] { run(b, r.second, QStringLiteral("race_station_2")); });
  one.join();
  two.join();
  return r;
}
