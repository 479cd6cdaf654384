// What many selected rows and many notes cost, each against a fill of the same rows in the same
// run (the list emptied and filled again from the collected bookmarks): the operation must cost
// no more than that fill, whatever the number of rows.
// - Ctrl+A, then Next: the selection goes at once and the next row is selected (100,000 rows);
// - a bookmark added above the others while every row is selected: the refill finds the
//   selected rows again (100,000 rows). That refill holds a fill of its own, after a
//   collection that reads every moved bookmark again, so it cannot come below the fill; its
//   counters give the two parts, and the list's part less the fill is what keeping the
//   selection costs;
// - Enter in a document whose 10,000 bookmarks all have notes: the noted lines are read again
//   on every edit that adds or removes lines.
#include <chrono>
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

std::string documentText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
  return text;
}

// The plug-in in the simulated host with one document of `lines` lines, every `lines /
// bookmarks`-th bookmarked (from the second line on, so that one can be added above them all),
// scope "current tab", the panel shown with a list that selects several rows.
struct Scene : ListedPanelScene {
  Scene(int bookmarks, int lines, bool noted)
      : ListedPanelScene("zarn-bench-many-rows", true, [](BenchPlatform& p) {
          p.timersFollowStartStop = false;  // nothing ever waits
          p.answerYes = true;
        }) {
    std::vector<int> marks;
    for (int i = 0; i < bookmarks; ++i)
      marks.push_back(1 + i * (lines / bookmarks));
    settings.Tabs = 0;
    settings.ReactTxtChanges = 2000;
    host.startUp({{L"C:\\src\\big.cpp", documentText(lines), marks}});
    host.runPosted();
    owned->UpdatePanel(true, 0);
    if (noted) {
      for (tbookmark& b : findTab(current.bufferid)->bookmarks)
        b.setNote(L"check " + std::to_wstring(b.line));
      owned->saveNotes();
      owned->UpdatePanel(true, 0);
    }
    host.clearLog();
  }

  // The list emptied and filled again with the same rows: what every operation is held to.
  void fill() {
    owned->lv->clear();
    owned->Bookmarks2Panel(false);
  }
  int rows() const { return owned->lv->count(); }
};

void Fill(benchmark::State& state, int bookmarks, int lines, bool noted) {
  Scene scene(bookmarks, lines, noted);
  for (auto _ : state)
    scene.fill();
  state.counters["rows"] = scene.rows();
}

// --- Ctrl+A, then Next ------------------------------------------------------------------------

constexpr int kRows = 100000;
constexpr int kRowsLines = 200000;

void CtrlAThenNext(benchmark::State& state) {
  Scene scene(kRows, kRowsLines, false);
  TListViewZarn& lv = *scene.owned->lv;
  for (auto _ : state) {
    state.PauseTiming();
    lv.selectAll();
    scene.control->log.clear();
    scene.host.clearLog();
    state.ResumeTiming();
    nextBookmarkCmd();
    state.PauseTiming();
    if (lv.SelCount() != 1) state.SkipWithError("not one row selected");
    state.ResumeTiming();
  }
  state.counters["rows"] = scene.rows();
}
BENCHMARK_CAPTURE(Fill, rows, kRows, kRowsLines, false)
    ->Name("ctrl_a_then_next_100000_rows/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(CtrlAThenNext)
    ->Name("ctrl_a_then_next_100000_rows/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// --- A bookmark added above while every row is selected ----------------------------------------

void AddedAboveAllSelected(benchmark::State& state) {
  Scene scene(kRows, kRowsLines, false);
  TListViewZarn& lv = *scene.owned->lv;
  double collectMs = 0, listMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.host.deleteMarker(0, 0);
    scene.owned->UpdatePanel(false, 0);
    lv.selectAll();
    scene.control->log.clear();
    // The marker change as the panel hears it, held until the clock runs.
    switching = true;
    scene.host.addMarker(0, 0);
    switching = false;
    scene.host.clearLog();
    state.ResumeTiming();
    // What the change's notification runs (UpdatePanel (false, 0)), in its two steps, timed
    // apart: the document collected (every bookmark below the new one has moved in the
    // record) and the rows filled, every selected one selected again.
    const auto t0 = std::chrono::steady_clock::now();
    scene.owned->Tab2Bookmarks();
    const auto t1 = std::chrono::steady_clock::now();
    scene.owned->Bookmarks2Panel(false);
    const auto t2 = std::chrono::steady_clock::now();
    collectMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    listMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.PauseTiming();
    if (lv.count() != kRows + 1 || lv.SelCount() != kRows) state.SkipWithError("selection lost");
    state.ResumeTiming();
  }
  state.counters["rows"] = scene.rows();
  state.counters["collect_ms"] = collectMs / static_cast<double>(state.iterations());
  state.counters["fill_ms"] = listMs / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(Fill, rows, kRows, kRowsLines, false)
    ->Name("added_above_all_selected_100000_rows/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(AddedAboveAllSelected)
    ->Name("added_above_all_selected_100000_rows/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// --- Enter among many notes -------------------------------------------------------------------

constexpr int kNoted = 10000;
constexpr int kNotedLines = 50000;

void EnterAmongNotes(benchmark::State& state) {
  Scene scene(kNoted, kNotedLines, true);
  const std::size_t at = scene.host.lineStart(0, kNotedLines / 2);
  long keys = 0;
  for (auto _ : state) {
    // Enter, and Backspace (which removes the line again) while the clock is stopped.
    scene.host.insertText(0, at, "\r\n");
    state.PauseTiming();
    scene.host.deleteText(0, at, 2);
    scene.host.clearLog();
    ++keys;
    state.ResumeTiming();
  }
  state.counters["notes"] = static_cast<double>(notes.size());
}
BENCHMARK_CAPTURE(Fill, rows, kNoted, kNotedLines, true)
    ->Name("enter_among_10000_notes/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(EnterAmongNotes)
    ->Name("enter_among_10000_notes/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

ZARN_BENCHMARK_MAIN()
