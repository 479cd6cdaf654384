// A main for benchmark programs that compare our code with a baseline in the same run.
// Benchmarks named "<case>/baseline" and "<case>/ours" are paired, and after the run one line
// per case gives how many times faster ours is. Absolute times on a shared machine mean
// little; the ratio of two measurements taken side by side does.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: logs and CI output stay readable.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      // Settings the library appends to the name ("/iterations:20") are not part of it.
      for (auto at = name.rfind('/');
           at != std::string::npos && name.find(':', at) != std::string::npos; at = name.rfind('/'))
        name.erase(at);
      auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      std::string role = name.substr(slash + 1);
      if (role == "baseline" || role == "ours") {
        times_[name.substr(0, slash)][role] = run.GetAdjustedCPUTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, roles] : times_) {
      auto base = roles.find("baseline");
      auto ours = roles.find("ours");
      if (base == roles.end() || ours == roles.end() || ours->second <= 0) continue;
      // Below 1 (slower than the baseline) one decimal would print most ratios as 0.0.
      const double ratio = base->second / ours->second;
      std::printf(ratio >= 1 ? "ratio %s: %.1f times faster than the baseline\n"
                             : "ratio %s: %.3f times faster than the baseline\n",
                  name.c_str(), ratio);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace bench

#define ZARN_BENCHMARK_MAIN()                                         \
  int main(int argc, char** argv) {                                   \
    benchmark::Initialize(&argc, argv);                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    bench::RatioReporter reporter;                                    \
    benchmark::RunSpecifiedBenchmarks(&reporter);                     \
    benchmark::Shutdown();                                            \
    return 0;                                                         \
  }
