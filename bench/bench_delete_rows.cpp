// Ctrl+A and Delete in the panel over 2,000 bookmarks in two documents (scope "visited tabs"),
// against deleting each selected row's bookmark as a quick right click does: each deletion's
// notification collects the document and fills the list again, so the baseline's time grows
// with the square of the rows. Ours collects each document and fills the list once.
//
// Ctrl+A and Delete over 100,000 bookmarks in one document, against a fill of the same rows: the
// deletion may cost no more than listing them. The simulated editor answers a marker's line by
// handle by searching every line, as the editor does, so one such question per row would cost
// the rows' number squared; each marker is found on the line its row was collected on.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "listed_panel_scene.h"
#include "listview/data/listview.h"
#include "plugin/bookmarks.h"
#include "plugin/command_table.h"
#include "plugin/host_seam.h"
#include "plugin/notifications.h"
#include "plugin/panel.h"
#include "plugin/panel_rows.h"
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

// With 5,000 lines and 1,000 bookmarks, one falls on every fifth line: 0, 5, 10 and so on up to
// 4995.
constexpr int kPerDocument = 1000;
constexpr int kLines = 5000;

std::string documentText() {
  std::string text;
  for (int i = 0; i < kLines; ++i)
    text += "    statement " + std::to_string(i) + " of the loop;\r\n";
  return text;
}

// The plug-in in the simulated host with two documents of 1,000 bookmarks each, both visited
// and listed, every row selected.
struct DeleteScene : ListedPanelScene {
  // A refresh that waits shows as waiting, so that the baseline can run it between clicks.
  DeleteScene()
      : ListedPanelScene("zarn-bench-delete-rows", true,
                         [](BenchPlatform& p) { p.answerYes = true; }) {
    std::vector<int> marks;
    for (int i = 0; i < kPerDocument; ++i)
      marks.push_back(i * (kLines / kPerDocument));
    host.startUp(
        {{L"C:\\src\\a.cpp", documentText(), marks}, {L"C:\\src\\b.cpp", documentText(), marks}});
    host.runPosted();
    settings.ReactTxtChanges = 0;
    settings.Tabs = 1;
    host.activate(0, 0);
    host.activate(0, 1);
    owned->UpdatePanel(true, 0);
    owned->lv->selectAll();
  }
};

void DeleteEachRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    DeleteScene scene;
    state.ResumeTiming();
    tpanel& p = *scene.owned;
    std::vector<std::pair<std::uintptr_t, int>> targets;
    for (const tRow* row : p.lv->selectedRows) {
      const tbookmark* b = tpanel::rowBookmark(row);
      targets.emplace_back(b->tab->bufferid, b->handle);
    }
    for (const auto& [buffer, handle] : targets) {
      for (const tbookmark& b : findTab(buffer)->bookmarks) {
        if (b.handle != handle) continue;
        p.deleteBookmark(b, true);
        // Quick right clicks come apart in time: the refresh that a burst of marker reports
        // waits for runs between them.
        if (p.Timer1->Enabled()) p.Timer1Timer();
        break;
      }
    }
    state.PauseTiming();
    if (p.lv->count() != 0) state.SkipWithError("rows left");
    state.ResumeTiming();
  }
}
BENCHMARK(DeleteEachRow)
    ->Name("delete_2000_selected_rows/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void DeleteSelectedRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    DeleteScene scene;
    state.ResumeTiming();
    // One key press covers all 2,000 selected rows, where the baseline calls deleteBookmark once
    // per row.
    scene.owned->lv->KeyDown(0x2E, 0);  // Delete
    state.PauseTiming();
    if (scene.owned->lv->count() != 0) state.SkipWithError("rows left");
    state.ResumeTiming();
  }
}
BENCHMARK(DeleteSelectedRows)
    ->Name("delete_2000_selected_rows/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

constexpr int kManyRows = 100000;

// One document of 100,000 bookmarked lines, collected and listed, every row selected.
struct ManyRowsScene : ListedPanelScene {
  ManyRowsScene()
      : ListedPanelScene("zarn-bench-delete-many-rows", true, [](BenchPlatform& p) {
          p.timersFollowStartStop = false;  // nothing ever waits
          p.answerYes = true;
        }) {
    std::string text;
    std::vector<int> marks;
    for (int i = 0; i < kManyRows; ++i) {
      text += "    statement " + std::to_string(i) + " of the loop;\r\n";
      marks.push_back(i);
    }
    host.startUp({{L"C:\\src\\many.cpp", text, marks}});
    host.runPosted();
    settings.ReactTxtChanges = 0;
    owned->UpdatePanel(true, 0);
    owned->lv->selectAll();
    host.clearLog();
  }
};

void FillManyRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ManyRowsScene scene;
    // An empty list: the fill builds every row.
    scene.owned->lv->clear();
    rowRefs.clear();
    state.ResumeTiming();
    scene.owned->Bookmarks2Panel(false);
    state.PauseTiming();
    if (scene.owned->lv->count() != kManyRows) state.SkipWithError("rows missing");
    state.ResumeTiming();
  }
}
BENCHMARK(FillManyRows)
    ->Name("delete_100000_selected_rows_against_their_fill/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void DeleteManyRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ManyRowsScene scene;
    state.ResumeTiming();
    scene.owned->lv->KeyDown(0x2E, 0);  // Delete
    state.PauseTiming();
    if (scene.owned->lv->count() != 0) state.SkipWithError("rows left");
    if (!scene.host.messages(host::SCI_MARKERLINEFROMHANDLE).empty())
      state.SkipWithError("markers searched by handle");
    state.ResumeTiming();
  }
}
BENCHMARK(DeleteManyRows)
    ->Name("delete_100000_selected_rows_against_their_fill/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

ZARN_BENCHMARK_MAIN()
