// A small harness for benchmark programs that run where Google Benchmark is not built (the
// Windows programs under Wine). Each case times a baseline and our code alternately, in the
// same run, and reports the ratio of their medians; a shared machine makes absolute times
// mean little, but two measurements taken side by side compare well.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Median wall time of `repeats` runs of each of the two, interleaved, in seconds. `setUp`
// runs before every timed run and is not timed.
struct PairTiming {
  double baseline = 0;
  double ours = 0;
};

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double TimeOnce(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline PairTiming TimePair(int repeats, const std::function<void()>& setUp,
                           const std::function<void()>& baseline,
                           const std::function<void()>& ours) {
  std::vector<double> b, o;
  for (int i = 0; i < repeats; ++i) {
    if (setUp) setUp();
    b.push_back(TimeOnce(baseline));
    if (setUp) setUp();
    o.push_back(TimeOnce(ours));
  }
  return {Median(b), Median(o)};
}

// Collects the cases of one program and prints one line each, with whether the target ratio
// was met. The exit code says whether every target was met.
class RatioReport {
 public:
  // `target` is how many times faster ours must be (0: report only).
  void add(const std::string& name, PairTiming t, double target) {
    const double ratio = t.ours > 0 ? t.baseline / t.ours : 0;
    const bool met = target <= 0 || ratio >= target;
    allMet_ = allMet_ && met;
    std::printf("%-48s baseline %10.3f ms  ours %10.3f ms  %8.1fx faster", name.c_str(),
                t.baseline * 1e3, t.ours * 1e3, ratio);
    if (target > 0) std::printf("  (target %.0fx: %s)", target, met ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
  }
  // A figure that is not a ratio of two timings (a count, a percentage); `met` says whether it
  // is within its target.
  void note(const std::string& name, const std::string& figure, bool met) {
    allMet_ = allMet_ && met;
    std::printf("%-48s %s  (%s)\n", name.c_str(), figure.c_str(), met ? "met" : "MISSED");
    std::fflush(stdout);
  }
  int exitCode() const { return allMet_ ? 0 : 1; }

 private:
  bool allMet_ = true;
};

}  // namespace bench
