// Every benchmark program runs with a QApplication (offscreen), so window code can be measured.
//
// With --both_hotels the program measures each benchmark on the three-year and on the ten-year
// hotel (support/BenchDb.h) in one run, --hotel_rounds times on each (3 unless given), the two
// in turns so that both meet the same load of the machine. It ends with a table of each
// benchmark's median real time on both and their ratio.
#include "support/BenchDb.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Shows every run as the console does and keeps the real time of each for the table.
class TBothHotelsReporter : public benchmark::ConsoleReporter {
public:
  TBothHotelsReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      if (!figures.count(r.benchmark_name())) order.push_back(r.benchmark_name());
      TFigures& f = figures[r.benchmark_name()];
      f.unit = benchmark::GetTimeUnitString(r.time_unit);
      f.times[hotel].push_back(r.GetAdjustedRealTime());
    }
  }

  struct TFigures {
    std::string unit;
    std::map<std::string, std::vector<double>> times;  // by hotel name
  };
  std::string hotel;
  std::map<std::string, TFigures> figures;  // by benchmark name
  std::vector<std::string> order;           // as first measured
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Takes "--name" or "--name=value" out of the arguments; its value, "" for the bare flag, or
// nothing when absent.
bool TakeFlag(int& argc, char** argv, const char* name, std::string* value) {
  const size_t len = std::strlen(name);
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strncmp(a, name, len) != 0 || (a[len] != '\0' && a[len] != '=')) continue;
    *value = a[len] == '=' ? std::string(a + len + 1) : std::string();
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  return false;
}

// The regular expression that matches the one benchmark name.
std::string OnlyName(const std::string& name) {
  std::string re = "^";
  for (char c : name) {
    if (std::strchr(".[]()*+?{}|^$\\", c)) re += '\\';
    re += c;
  }
  return re + "$";
}

void RunBothHotels(int rounds) {
  const TBenchHotel hotels[] = {ThreeYearHotel(), TenYearHotel()};
  for (const TBenchHotel& h : hotels) BenchDatabase(h);  // made before anything is measured
  TBothHotelsReporter reporter;
  const auto run = [&](const TBenchHotel& h, const std::string& spec) {
    SetBenchHotel(h);
    reporter.hotel = h.name().toStdString();
    if (spec.empty()) benchmark::RunSpecifiedBenchmarks(&reporter);
    else benchmark::RunSpecifiedBenchmarks(&reporter, spec);
  };
  // Every benchmark once on the three-year hotel, which names them; then each benchmark on its
  // own, on the two hotels in turns, so that both its figures are taken within seconds of each
  // other under the same load of the machine.
  std::fprintf(stderr, "== every benchmark on the %s hotel\n", qPrintable(hotels[0].name()));
  run(hotels[0], std::string());
  const std::vector<std::string> names = reporter.order;
  for (const std::string& name : names)
    for (int k = 1; k < 2 * rounds; ++k) run(hotels[k % 2], OnlyName(name));
  const std::string a = hotels[0].name().toStdString(), b = hotels[1].name().toStdString();
  std::printf("\nMedian real time of %d rounds on the %s hotel and the %s hotel:\n", rounds, a.c_str(), b.c_str());
  std::printf("%-52s %12s %12s %7s\n", "benchmark", a.c_str(), b.c_str(), "ratio");
  for (const std::string& name : reporter.order) {
    const TBothHotelsReporter::TFigures& f = reporter.figures[name];
    const auto ta = f.times.find(a), tb = f.times.find(b);
    if (ta == f.times.end() || tb == f.times.end()) continue;
    const double ma = Median(ta->second), mb = Median(tb->second);
    std::printf("%-52s %9.3f %-2s %9.3f %-2s %7.2f\n", name.c_str(), ma, f.unit.c_str(), mb, f.unit.c_str(),
                ma > 0 ? mb / ma : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string both, rounds;
  const bool bothHotels = TakeFlag(argc, argv, "--both_hotels", &both);
  const int roundCount = TakeFlag(argc, argv, "--hotel_rounds", &rounds) ? std::max(1, std::atoi(rounds.c_str())) : 3;
  benchmark::Initialize(&argc, argv);
  if (bothHotels) RunBothHotels(roundCount);
  else benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
