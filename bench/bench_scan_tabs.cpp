// The all-tabs scan over 200 documents in both views, every one shown before: ours reads each
// through the private editor attached to its document, the baseline activates each tab as the
// scan did before (the documents are let go first, so that every tab must be shown). Counters
// give the activations each scan asked for.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "listed_panel_scene.h"
#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/commands.h"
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
#include "tests/unit/fake_list_control.h"

namespace {

using namespace bench;

constexpr int kDocuments = 200;
constexpr int kSecondView = 80;  // of them in view 1
constexpr int kLines = 400;
constexpr int kBookmarks = 8;  // per document

std::string documentText(int n) {
  std::string text;
  for (int i = 0; i < kLines; ++i)
    text += "document " + std::to_string(n) + ", statement " + std::to_string(i) + ";\r\n";
  return text;
}

// The plug-in in the simulated host with 200 bookmarked documents, each shown once since the
// host was ready, scope all tabs.
struct ScanScene : ListedPanelScene {
  ScanScene()
      : ListedPanelScene("zarn-bench-scan-tabs", false, [](BenchPlatform& p) {
          p.timersFollowStartStop = false;  // nothing ever waits
          p.hiddenParent = reinterpret_cast<void*>(0x41DE);
        }) {
    std::vector<int> marks;
    for (int i = 0; i < kBookmarks; ++i)
      marks.push_back(i * (kLines / kBookmarks) + 3);
    std::vector<sim::HostSim::StartupDocument> documents;
    for (int n = 0; n < kDocuments; ++n) {
      documents.push_back({L"C:\\src\\file" + std::to_wstring(n) + L".cpp", documentText(n), marks,
                           n < kDocuments - kSecondView ? 0 : 1});
    }
    host.startUp(documents);
    host.runPosted();
    settings.ReactTxtChanges = 0;
    for (int view = 0; view < 2; ++view) {
      for (int i = 0; i < host.tabCount(view); ++i)
        host.activate(view, i);
    }
    host.activate(0, 7);
    settings.Tabs = 2;
    scanAllTabs();
    if (owned->lv->count() != kDocuments * kBookmarks) throw std::runtime_error("rows");
  }
};

ScanScene& scene() {
  static ScanScene* s = new ScanScene();
  return *s;
}

// Each scan either finds the records as they were or, with `reread`, every record due to be
// read in full (as after changes the plug-in could not place).
void runScans(benchmark::State& state, bool activating, bool reread) {
  ScanScene& s = scene();
  host::ScopedSeam seam(&s.host);
  installPluginPlatform(&s.platform);
  panel = s.owned.get();
  double activations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.host.clearLog();
    if (activating) s.owned->documents.releaseAll();
    if (reread) {
      for (auto& tabs : viewTabs) {
        for (auto& tab : tabs) {
          if (tab) tab->markersChanged(-1);
        }
      }
    }
    state.ResumeTiming();
    scanAllTabs();
    state.PauseTiming();
    activations += static_cast<double>(s.host.messages(host::NPPM_ACTIVATEDOC).size());
    if (s.owned->lv->count() != kDocuments * kBookmarks) state.SkipWithError("rows");
    if (current.bufferid != s.host.document(0, 7).bufferId) state.SkipWithError("current");
    state.ResumeTiming();
  }
  state.counters["activations"] =
      benchmark::Counter(activations, benchmark::Counter::kAvgIterations);
}

void ActivatingScan(benchmark::State& state) {
  runScans(state, true, false);
}
void UnseenScan(benchmark::State& state) {
  runScans(state, false, false);
}
void ActivatingScanReread(benchmark::State& state) {
  runScans(state, true, true);
}
void UnseenScanReread(benchmark::State& state) {
  runScans(state, false, true);
}

BENCHMARK(ActivatingScan)->Name("scan_200_tabs/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(UnseenScan)->Name("scan_200_tabs/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ActivatingScanReread)
    ->Name("scan_200_tabs_read_in_full/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UnseenScanReread)->Name("scan_200_tabs_read_in_full/ours")->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCHMARK_MAIN()
