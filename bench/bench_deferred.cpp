// The time the editor waits for the plug-in inside one notification, with 100,000 bookmarks in
// the document and the panel shown: Clear all (a marker report for every line), the activation
// of a document never collected, and a toggle after a change in the other view. Ours: the
// notification as the plug-in handles it now, the collection left for the message loop.
// Baseline: the same notification with that collection run inside it, as it was. Per
// notification: editor messages and milliseconds spent inside it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/glyph_measuring_control.h"
#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/panel.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "plugin_bench.h"
#include "ratio_main.h"
#include "sim/host_sim.h"

namespace {

using namespace bench;

constexpr int kBookmarks = 100000;

// big.cpp with kBookmarks bookmarks, one every other line, in the main view; small.cpp with a
// few in the second view. The visited tabs are listed.
struct DeferScene {
  BenchPlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<ShownPanel> owned;
  std::unique_ptr<GlyphMeasuringControl> control;
  sim::BufferId big = 0;

  DeferScene() {
    resetPluginState();
    loadShownPanel(host, platform, owned, "zarn-bench-deferred");
    // What the loop runs after a notification is run (or timed) by the benchmark itself.
    host.backInLoop = nullptr;
    control = std::make_unique<GlyphMeasuringControl>(*owned->lv);
    owned->lv->ClientWidth = 1200;
    std::string text;
    for (int i = 0; i < kBookmarks * 2; ++i)
      text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
    settings.Tabs = 1;
    settings.ReactTxtChanges = 0;
    host.startUp({{L"C:\\src\\big.cpp", text, everyOtherLine(kBookmarks)},
                  {L"C:\\src\\small.cpp", text.substr(0, 2000), {1, 5, 9}, 1}});
    host.runPosted();
    backInLoop();
    host.activate(0, 0);
    backInLoop();
    big = host.currentDocument(0).bufferId;
  }
  ~DeferScene() {
    control.reset();
    unloadPlugin();
  }
  static std::vector<int> everyOtherLine(int count) {
    std::vector<int> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(2 * i);
    return lines;
  }
  // What the message loop runs once the notification returned.
  void backInLoop() { owned->refreshNow(); }
  // big.cpp has its bookmarks again, collected and listed, unseen by the editor's reports.
  void bookmarksBack() {
    sim::Document& doc = host.currentDocument(0);
    for (int line = 0; line < 2 * kBookmarks; line += 2) {
      auto& markers = doc.markers.at(static_cast<std::size_t>(line));
      if (markers.empty()) markers.push_back({host::kBookmarkMarker, doc.nextHandle++});
    }
    findTab(big)->markersChanged(-1);
    owned->UpdatePanel(true, 0);
  }
};

struct Case {
  const char* name;
  std::function<void(DeferScene&)> prepare;  // untimed
  std::function<void(DeferScene&)> notify;   // the editor's action, which notifies
};

const Case kCases[] = {
    {"clear_all", [](DeferScene& s) { s.bookmarksBack(); },
     [](DeferScene& s) {
       s.host.send(current.editor, host::SCI_MARKERDELETEALL, host::kBookmarkMarker, 0);
     }},
    {"activate_uncollected",
     [](DeferScene& s) {
       // small.cpp is current, and big.cpp's record is gone: its next activation is its first.
       s.host.activate(1, 0);
       s.backInLoop();
       forgetBuffer(s.big);
       s.owned->UpdatePanel(true, 0);
     },
     [](DeferScene& s) { s.host.activate(0, 0); }},
    {"toggle_after_other_view",
     [](DeferScene& s) {
       if (s.host.activeIndex(0) != 0 || s.host.currentView() != 0) s.host.activate(0, 0);
       s.backInLoop();
       s.host.toggleBookmark(0, 1);  // back to as it was, at once
       s.backInLoop();
       // The other view bookmarks a line and takes it away: every record reads all again.
       s.host.toggleBookmark(1, 3);
       s.host.toggleBookmark(1, 3);
     },
     [](DeferScene& s) { s.host.toggleBookmark(0, 1); }},
};

void Notification(benchmark::State& state, const Case& c, bool inside) {
  DeferScene scene;
  long notifications = 0;
  std::size_t messages = 0;
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    c.prepare(scene);
    scene.host.clearLog();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    c.notify(scene);
    if (inside) scene.backInLoop();  // as before: collected and filled inside the notification
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    messages += scene.host.log().size();
    ++notifications;
    scene.backInLoop();
    state.ResumeTiming();
  }
  // Either way the rows are the editor's bookmarks once the loop ran.
  int marked = 0;
  for (const auto& tabs : viewTabs) {
    for (const auto& tab : tabs) {
      if (tab) marked += static_cast<int>(tab->bookmarks.size());
    }
  }
  if (scene.owned->lv->count() != marked) state.SkipWithError("the rows are not the bookmarks");
  state.counters["messages_inside"] =
      static_cast<double>(messages) / static_cast<double>(notifications);
  state.counters["ms_inside"] = ms / static_cast<double>(notifications);
}

// One pair per case, named "<case>_100000/baseline" and "<case>_100000/ours".
const bool kRegistered = [] {
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + "_" + std::to_string(kBookmarks);
    benchmark::RegisterBenchmark((name + "/baseline").c_str(),
                                 [&c](benchmark::State& s) { Notification(s, c, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((name + "/ours").c_str(),
                                 [&c](benchmark::State& s) { Notification(s, c, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  return true;
}();

}  // namespace

ZARN_BENCHMARK_MAIN()
