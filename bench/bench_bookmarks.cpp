// Collecting bookmarks from a large document (editor messages per bookmark when nothing changed
// and when one bookmark changed unseen), and binding notes to many bookmarks: our indexed binding
// against the nested search of every note through every bookmark.
#include <filesystem>
#include <memory>
#include <string>

#include "plugin/bookmarks.h"
#include "plugin/host_seam.h"
#include "plugin/notifications.h"
#include "plugin/panel.h"
#include "plugin/plugin.h"
#include "plugin/plugin_state.h"
#include "plugin/settings.h"
#include "ratio_main.h"
#include "sim/host_sim.h"
#include "support/text.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kBookmarks = 100000;
constexpr int kNotes = 10000;

struct CollectionScene {
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<tpanel> owned;

  // The plug-in loaded as the host loads it, so that the editor's marker reports reach it; with
  // the scope on the current tab and no panel window, nothing collects until asked.
  CollectionScene() {
    auto dir = std::filesystem::temp_directory_path() / "zarn-bench";
    std::filesystem::create_directories(dir);
    host.setPluginsConfigDir(text::fromUtf8(dir.string()));
    std::string textOfDoc;
    textOfDoc.reserve(kLines * 24);
    for (int i = 0; i < kLines; ++i)
      textOfDoc += "    some line of text;\r\n";
    std::vector<int> marks;
    for (int i = 0; i < kBookmarks; ++i)
      marks.push_back(i * (kLines / kBookmarks));
    sim::PluginLink link;
    link.setInfo = [this](host::THostHandles* handles) {
      startPlugin(*handles, [this] {
        owned = std::make_unique<tpanel>();
        return owned.get();
      });
    };
    link.beNotified = [](host::HostNotification* n) { dispatchNotification(*n); };
    host.loadPlugin(link);
    host.startUp({{L"C:\\big.txt", textOfDoc, marks}});
    host.runPosted();  // the request for marker reports
    settings.Tabs = 0;
    owned->Tab2Bookmarks();
  }
  ~CollectionScene() { panel = nullptr; }
};

void UnchangedCollection(benchmark::State& state) {
  static CollectionScene scene;
  double messages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.host.clearLog();
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.owned->Tab2Bookmarks());
    messages = static_cast<double>(scene.host.log().size());
  }
  state.counters["messages_per_bookmark"] = messages / kBookmarks;
}
BENCHMARK(UnchangedCollection)->Unit(benchmark::kMillisecond)->Iterations(5);

// A bookmark in the middle removed and set again while nothing collected: its line is read
// again, no other.
void OneBookmarkChangedUnseen(benchmark::State& state) {
  static CollectionScene scene;
  double messages = 0;
  const int line = (kBookmarks / 2) * (kLines / kBookmarks);
  for (auto _ : state) {
    state.PauseTiming();
    scene.host.toggleBookmark(0, line);
    scene.host.toggleBookmark(0, line);
    scene.host.clearLog();
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.owned->Tab2Bookmarks());
    messages = static_cast<double>(scene.host.log().size());
  }
  state.counters["messages_per_bookmark"] = messages / kBookmarks;
}
BENCHMARK(OneBookmarkChangedUnseen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The tab and notes of the binding benchmarks: every tenth bookmark has a note on its line.
struct BindingScene {
  ttab& tab;
  // The tab is in the cache, as a collected tab is: notes bound to a buffer no tab holds are
  // unbound first.
  BindingScene() : tab(*viewTabs[0].emplace_back(std::make_unique<ttab>())) {
    tab.bufferid = 7;
    tab.fullFilename = L"C:\\big.txt";
    tab.bookmarks.reserve(kBookmarks);
    for (int i = 0; i < kBookmarks; ++i) {
      tab.bookmarks.push_back({L"t", i + 1, 0, i + 1, &tab, nullptr, {}});
    }
  }
  void unbindNotes() {
    notes.clear();
    for (int i = 0; i < kNotes; ++i) {
      auto n = std::make_unique<tNote>();
      n->caption = L"note";
      n->fullfilename = L"C:\\big.txt";
      n->line = i * (kBookmarks / kNotes) + 1;
      notes.push_back(std::move(n));
    }
  }
};

// Every note looked for among all bookmarks, from the last to the first.
void nestedAssignNotes(ttab& tab) {
  for (int n = static_cast<int>(notes.size()) - 1; n >= 0; --n) {
    tNote& note = *notes[n];
    bool belongs = note.BufferID == tab.bufferid ||
                   (note.BufferID == 0 && note.fullfilename == tab.fullFilename);
    if (!belongs) continue;
    for (int b = static_cast<int>(tab.bookmarks.size()) - 1; b >= 0; --b) {
      tbookmark& bm = tab.bookmarks[b];
      if (note.handle != 0 ? bm.handle == note.handle : bm.line == note.line) {
        bm.note = &note;
        note.handle = bm.handle;
        note.BufferID = tab.bufferid;
        break;
      }
    }
  }
}

// After a restart: every note is unbound and binds by path and line.
void NestedBindingAfterRestart(benchmark::State& state) {
  static BindingScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.unbindNotes();
    state.ResumeTiming();
    nestedAssignNotes(scene.tab);
  }
}
BENCHMARK(NestedBindingAfterRestart)
    ->Name("assignNotes_restart/baseline")
    ->Unit(benchmark::kMillisecond);

void IndexedBindingAfterRestart(benchmark::State& state) {
  static BindingScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.unbindNotes();
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.tab.assignNotes());
  }
}
BENCHMARK(IndexedBindingAfterRestart)
    ->Name("assignNotes_restart/ours")
    ->Unit(benchmark::kMillisecond);

// While the document is open: every note is bound and found again by its marker handle.
void NestedBindingBound(benchmark::State& state) {
  static BindingScene scene;
  scene.unbindNotes();
  nestedAssignNotes(scene.tab);
  for (auto _ : state)
    nestedAssignNotes(scene.tab);
}
BENCHMARK(NestedBindingBound)->Name("assignNotes_bound/baseline")->Unit(benchmark::kMillisecond);

void IndexedBindingBound(benchmark::State& state) {
  static BindingScene scene;
  scene.unbindNotes();
  scene.tab.assignNotes();
  for (auto _ : state)
    benchmark::DoNotOptimize(scene.tab.assignNotes());
}
BENCHMARK(IndexedBindingBound)->Name("assignNotes_bound/ours")->Unit(benchmark::kMillisecond);

}  // namespace

ZARN_BENCHMARK_MAIN()
