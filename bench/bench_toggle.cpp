// One bookmark toggled on and off again in a document of 100 to 100,000 bookmarks, the panel
// shown with the current tab's rows. Ours: the editor's marker notification as the plug-in
// handles it, reading the toggled line alone and inserting or deleting its row. Baseline: the
// same toggle followed by what it cost before, every marker line of the document read again
// with its text and the rows filled again. Per toggle: editor messages and milliseconds.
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

// The plug-in over one document with `bookmarks` bookmarks, one every third line, its list
// measuring texts like GDI; `line` is a line between two bookmarks in the middle.
struct ToggleScene {
  BenchPlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<ShownPanel> owned;
  std::unique_ptr<GlyphMeasuringControl> control;
  int line;

  explicit ToggleScene(int bookmarks) : line((bookmarks / 2) * 3 + 1) {
    resetPluginState();
    loadShownPanel(host, platform, owned, "zarn-bench-toggle");
    std::string text;
    std::vector<int> marks;
    for (int i = 0; i < bookmarks * 3; ++i) {
      text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
      if (i % 3 == 0) marks.push_back(i);
    }
    control = std::make_unique<GlyphMeasuringControl>(*owned->lv);
    owned->lv->ClientWidth = 1200;
    settings.Tabs = 0;
    host.startUp({{L"C:\\src\\big.cpp", text, marks}});
    host.runPosted();
    owned->UpdatePanel(true, 0);
  }
  ~ToggleScene() {
    control.reset();
    unloadPlugin();
  }
  // The toggle as it cost before: the marker changes (the editor's own work), then every
  // marker line is read again with its text, and the rows are filled again.
  void toggleWithRefill() {
    sim::Document& doc = host.currentDocument(0);
    auto& markers = doc.markers.at(static_cast<std::size_t>(line));
    if (markers.empty()) {
      markers.push_back({host::kBookmarkMarker, doc.nextHandle++});
    } else {
      markers.clear();
    }
    ttab& tab = *findTab(current.bufferid);
    tab.markersChanged(line);
    tab.linesMoved(doc.text.size());  // no line moved, but every marker line is walked
    owned->lv->clear();
    owned->UpdatePanel(false, 0);
  }
};

void Toggle(benchmark::State& state, int bookmarks, bool refill) {
  ToggleScene scene(bookmarks);
  scene.host.clearLog();
  long toggles = 0;
  double ms = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      const auto start = std::chrono::steady_clock::now();
      if (refill) {
        scene.toggleWithRefill();
      } else {
        scene.host.toggleBookmark(0, scene.line);
        // Toggles one by one come apart in time: the refresh a run of marker reports waits
        // for (every few toggles) runs before the next, as the message loop would run it.
        tpanel& p = *scene.owned;
        if (p.Timer1->Enabled() && p.Timer1->Interval() == tpanel::kMarkerBurstDelay)
          p.Timer1Timer();
      }
      ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
      ++toggles;
    }
  }
  if (scene.owned->lv->count() != bookmarks) state.SkipWithError("the rows are not the bookmarks");
  state.counters["bookmarks"] = bookmarks;
  state.counters["messages_per_toggle"] =
      static_cast<double>(scene.host.log().size()) / static_cast<double>(toggles);
  state.counters["ms_per_toggle"] = ms / static_cast<double>(toggles);
}

// One pair per size, named "toggle_<size>/baseline" and "toggle_<size>/ours".
const bool kRegistered = [] {
  for (const int size : {100, 1000, 10000, 100000}) {
    const std::string name = "toggle_" + std::to_string(size);
    benchmark::RegisterBenchmark((name + "/baseline").c_str(),
                                 [size](benchmark::State& s) { Toggle(s, size, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(size >= 100000 ? 3 : 20);
    benchmark::RegisterBenchmark((name + "/ours").c_str(),
                                 [size](benchmark::State& s) { Toggle(s, size, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(size >= 100000 ? 100 : 500);
  }
  return true;
}();

}  // namespace

ZARN_BENCHMARK_MAIN()
