// Mark All bookmarks lines without a marker report; its sign is the indicator change it reports
// for each match, and the refresh checks the lines of those changes. With 100,000 bookmarks and
// nothing bookmarked by the marks (highlighting, or lines already bookmarked): the refresh after
// 20 indicator changes (ours) against reading the document's bookmarks again (the baseline, what
// a refresh costs that cannot tell whether anything changed). The messages per refresh are
// reported as counters.
#include <filesystem>
#include <memory>
#include <string>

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
constexpr int kLines = 200000;
constexpr int kSigns = 20;

struct Scene {
  BenchPlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<ShownPanel> owned;

  Scene() {
    resetPluginState();
    loadShownPanel(host, platform, owned, "zarn-bench-mark-check");
    settings.Tabs = 0;
    settings.ReactTxtChanges = 500;
    std::string text;
    for (int i = 0; i < kLines; ++i)
      text += "    find " + std::to_string(i % 977) + " here;\r\n";
    std::vector<int> marks;
    for (int i = 0; i < kBookmarks; ++i)
      marks.push_back(i * (kLines / kBookmarks));
    host.startUp({{L"C:\\src\\big.cpp", text, marks}});
    host.runPosted();
    owned->UpdatePanel(true, 0);
  }
  ~Scene() { unloadPlugin(); }
  // Indicator changes on bookmarked lines, as Mark All reports them over lines it finds
  // bookmarked already.
  void markBookmarkedLines() {
    for (int i = 0; i < kSigns; ++i) {
      host::HostNotification n{};
      n.hwndFrom = current.editor;
      n.code = host::SCN_MODIFIED;
      n.modificationType = host::SC_MOD_CHANGEINDICATOR | host::SC_PERFORMED_USER;
      n.position = static_cast<std::intptr_t>(host.lineStart(0, i * 1000) + 4);
      n.length = 4;
      dispatchNotification(n);
    }
  }
};

void ReadEverything(benchmark::State& state) {
  Scene scene;
  double messages = 0;
  for (auto _ : state) {
    scene.host.clearLog();
    findTab(current.bufferid)->markersChanged(-1);
    scene.owned->Timer1Timer();
    messages += static_cast<double>(scene.host.log().size());
  }
  state.counters["messages"] = messages / static_cast<double>(state.iterations());
}
BENCHMARK(ReadEverything)
    ->Name("mark_all_check/baseline")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

void CheckTheMarks(benchmark::State& state) {
  Scene scene;
  double messages = 0;
  for (auto _ : state) {
    scene.host.clearLog();
    scene.markBookmarkedLines();
    scene.owned->Timer1Timer();
    messages += static_cast<double>(scene.host.log().size());
  }
  state.counters["messages"] = messages / static_cast<double>(state.iterations());
}
BENCHMARK(CheckTheMarks)->Name("mark_all_check/ours")->Unit(benchmark::kMicrosecond);

}  // namespace

ZARN_BENCHMARK_MAIN()
