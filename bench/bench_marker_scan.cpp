// Finding the bookmarked lines of a large document through editor messages: jumping from
// marker to marker with SCI_MARKERNEXT against asking every line for its markers.
#include <string>

#include "ratio_main.h"
#include "sim/host_sim.h"

namespace {

using namespace host;

constexpr int kLines = 20000;
constexpr int kEvery = 50;  // one bookmark every 50 lines

// Built on the first call and shared by both benchmarks, which only read from it; it is kept until
// the process ends.
sim::HostSim& scene() {
  static sim::HostSim* host = [] {
    auto* h = new sim::HostSim();
    std::string text;
    for (int i = 0; i < kLines; ++i)
      text += "some line of text\r\n";
    h->open(0, L"C:\\big.txt", text);
    for (int i = 0; i < kLines; i += kEvery)
      h->addMarker(0, i);
    return h;
  }();
  return *host;
}

void LineByLine(benchmark::State& state) {
  sim::HostSim& host = scene();
  ScopedSeam seam(&host);
  Window editor = host.handles().views[0];
  for (auto _ : state) {
    int found = 0;
    for (int line = 0; line < kLines; ++line) {
      // A line can carry several markers, so its slots are asked in turn until a negative answer.
      // A bare line costs one message and a bookmarked one two, about 20,400 for a pass.
      for (int slot = 0;; ++slot) {
        LResult number = send(editor, SCI_MARKERNUMBERFROMLINE, line, slot);
        if (number < 0) break;
        if (number == kBookmarkMarker) ++found;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(LineByLine)->Name("marker_scan/baseline")->Unit(benchmark::kMillisecond);

void MarkerNext(benchmark::State& state) {
  sim::HostSim& host = scene();
  ScopedSeam seam(&host);
  Window editor = host.handles().views[0];
  for (auto _ : state) {
    int found = 0;
    // The mask has only the bookmark marker's bit set. The search includes its starting line, so
    // it must go on from line + 1 or it would find the same line forever. A pass takes 401
    // messages: 400 hits and the negative answer that ends it.
    for (LResult line = send(editor, SCI_MARKERNEXT, 0, 1 << kBookmarkMarker); line >= 0;
         line = send(editor, SCI_MARKERNEXT, line + 1, 1 << kBookmarkMarker)) {
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(MarkerNext)->Name("marker_scan/ours")->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCHMARK_MAIN()
