// A full collection of a document with 100,000 bookmarks, as "Update panel" runs it: every
// marker line found, its text and its markers read, and the rows listed. Ours asks the editor
// views through their direct function; the baseline sends every editor message through the
// seam, as a view that gives no direct function gets them. The simulator answers a call and a
// message at the same cost, so the ratio here is that of the seam's own work; the counters say
// what the editor was asked (messages and direct calls per bookmark), which is what costs in the
// real editor, where a message is a round through the window machinery (bench/win measures it).
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/glyph_measuring_control.h"
#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/notifications.h"
#include "plugin/panel.h"
#include "plugin/platform.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "plugin_bench.h"
#include "ratio_main.h"
#include "sim/host_sim.h"
#include "support/text.h"

namespace {

using namespace bench;

constexpr int kBookmarks = 100000;
constexpr int kLines = 300000;

// The simulator as an editor whose views give no direct function: every message is sent.
class SentOnlySeam final : public host::HostSeam {
 public:
  explicit SentOnlySeam(sim::HostSim& sim) : sim_(sim) {}
  host::LResult send(host::Window window, unsigned msg, host::WParam w, host::LParam l) override {
    if (msg == host::SCI_GETDIRECTFUNCTION) return 0;
    return sim_.send(window, msg, w, l);
  }
  bool post(host::Window window, unsigned msg, host::WParam w, host::LParam l) override {
    return sim_.post(window, msg, w, l);
  }

 private:
  sim::HostSim& sim_;
};

std::string documentText() {
  std::string text;
  for (int i = 0; i < kLines; ++i)
    text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
  return text;
}

// The plug-in in the simulated host with one document of 100,000 bookmarks, scope "current
// tab", the panel shown; the seam is the simulator's own (direct) or one that sends all.
struct CollectionScene {
  BenchPlatform platform;
  sim::HostSim host;
  SentOnlySeam sentOnly{host};
  std::unique_ptr<host::ScopedSeam> seam;
  std::unique_ptr<ShownPanel> owned;
  std::unique_ptr<GlyphMeasuringControl> control;

  explicit CollectionScene(bool direct) {
    resetPluginState();
    seam = std::make_unique<host::ScopedSeam>(direct ? static_cast<host::HostSeam*>(&host)
                                                     : &sentOnly);
    loadShownPanel(host, platform, owned, "zarn-bench-collection");
    std::vector<int> marks;
    for (int i = 0; i < kBookmarks; ++i)
      marks.push_back(i * (kLines / kBookmarks));
    control = std::make_unique<GlyphMeasuringControl>(*owned->lv);
    owned->lv->ClientWidth = 1200;
    settings.Tabs = 0;
    host.startUp({{L"C:\\src\\big.cpp", documentText(), marks}});
    host.runPosted();
    owned->UpdatePanel(true, 0);
  }
  ~CollectionScene() {
    control.reset();
    unloadPlugin();
  }
  // "Update panel": the whole document read again, the rows listed.
  void collect() {
    findTab(current.bufferid)->markersChanged(-1);
    owned->UpdatePanel(true, 0);
  }
};

void FullCollection(benchmark::State& state, bool direct) {
  CollectionScene scene(direct);
  double messages = 0, directCalls = 0, ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.host.clearLog();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    scene.collect();
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    directCalls = scene.host.directCalls();
    messages = static_cast<double>(scene.host.log().size()) - directCalls;
  }
  state.counters["bookmarks"] = kBookmarks;
  state.counters["rows"] = scene.owned->lv->count();
  state.counters["messages"] = messages;
  state.counters["direct_calls"] = directCalls;
  state.counters["editor_asks_per_bookmark"] = (messages + directCalls) / kBookmarks;
  state.counters["ms_per_collection"] = ms / static_cast<double>(state.iterations());
}

void FullCollectionSent(benchmark::State& state) {
  FullCollection(state, false);
}
BENCHMARK(FullCollectionSent)
    ->Name("full_collection_100000/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void FullCollectionDirect(benchmark::State& state) {
  FullCollection(state, true);
}
BENCHMARK(FullCollectionDirect)
    ->Name("full_collection_100000/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

ZARN_BENCHMARK_MAIN()
