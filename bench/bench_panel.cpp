// The panel over a document with 100,000 bookmarks, 10,000 of them with notes:
// - the refresh after a line was typed (collection, rows and the list's update with its
//   widths), against the path first described for it: every note released and searched for
//   through every bookmark, every bookmark after the changed one read again, the rows rebuilt
//   and every cell measured;
// - a keystroke: what it costs besides restarting the refresh timer (messages to the editor,
//   allocations), with 10 and with 100,000 bookmarks;
// - the all-tabs scan of 200 documents: activations per document and fills of the list;
// - a keystroke in the filter box with 100,000 rows, against a filter that converts every
//   cell's text again on every keystroke.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "bench/glyph_measuring_control.h"
#include "bench/refill_scene.h"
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
#include "ratio_main.h"
#include "sim/host_sim.h"
#include "support/locale.h"
#include "support/text.h"

// Allocations made while `gCounting` is set.
// Allocations made while `gCounting` is set (inside the plug-in's notification handler), and
// the time spent there.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
double gPluginSeconds = 0;
}  // namespace

// GCC takes the free below for one of memory from a new-expression; it is the replaced new's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kBookmarks = 100000;
constexpr int kLines = 500000;
constexpr int kNotesEvery = 10;  // bookmarks

// The plug-in's globals as a freshly loaded DLL has them.
void freshPlugin() {
  resetHostState();
  resetBookmarkModel();
  resetCommandTable();
  settings = tSettings();
  panel = nullptr;
}

class CountingTimer final : public tTimer {
 public:
  void Start(unsigned intervalMs) override {
    interval_ = intervalMs;
    enabled_ = true;
    ++starts;
  }
  void Stop() override { enabled_ = false; }
  bool Enabled() const override { return enabled_; }
  unsigned Interval() const override { return interval_; }
  static inline long starts = 0;

 private:
  unsigned interval_ = 0;
  bool enabled_ = false;
};

class BenchPlatform final : public PluginPlatform {
 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()>) override {
    return std::make_unique<CountingTimer>();
  }
  void showMessage(const std::wstring&) override {}
  void* loadToolbarBitmap() override { return nullptr; }
  void* findPluginSubMenu(void*) override { return nullptr; }
  void checkMenuRadioItem(void*, int, int, int) override {}
};

// A panel whose window is shown; `fills` counts the fills that reached the list.
class ShownPanel final : public tpanel {
 public:
  bool Visible() const override { return true; }
  void Bookmarks2Panel(bool forceShow) override {
    if (!scanning) ++fills;
    tpanel::Bookmarks2Panel(forceShow);
  }
  long fills = 0;
};

std::string documentText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "    statement " + std::to_string(i % 977) + " of the loop;\r\n";
  return text;
}

// The plug-in loaded into the simulated host with one large document, scope "current tab" and
// the panel shown; its list measures texts like GDI.
struct PanelScene {
  BenchPlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<ShownPanel> owned;
  std::unique_ptr<GlyphMeasuringControl> control;

  explicit PanelScene(int bookmarks, bool withNotes = true) {
    freshPlugin();
    installPluginPlatform(&platform);
    auto dir = std::filesystem::temp_directory_path() / "zarn-bench-panel";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    host.setPluginsConfigDir(text::fromUtf8(dir.string()));
    std::vector<int> marks;
    for (int i = 0; i < bookmarks; ++i)
      marks.push_back(i * (kLines / bookmarks));
    sim::PluginLink link;
    link.setInfo = [this](host::THostHandles* handles) {
      startPlugin(*handles, [this] {
        owned = std::make_unique<ShownPanel>();
        return owned.get();
      });
    };
    link.beNotified = [](host::HostNotification* n) {
      const auto start = std::chrono::steady_clock::now();
      gCounting = true;
      dispatchNotification(*n);
      gCounting = false;
      gPluginSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    host.loadPlugin(link);
    control = std::make_unique<GlyphMeasuringControl>(*owned->lv);
    owned->lv->ClientWidth = 1200;
    settings.Tabs = 0;
    settings.ReactTxtChanges = 2000;
    host.startUp({{L"C:\\src\\big.cpp", documentText(kLines), marks}});
    host.runPosted();
    owned->UpdatePanel(true, 0);
    if (withNotes) {
      ttab& tab = *findTab(current.bufferid);
      for (std::size_t i = 0; i < tab.bookmarks.size(); i += kNotesEvery)
        tab.bookmarks[i].setNote(L"check " + std::to_wstring(i));
      owned->saveNotes();
      owned->UpdatePanel(true, 0);
    }
  }
  ~PanelScene() {
    control.reset();
    panel = nullptr;
    installPluginPlatform(nullptr);
  }
  // The user types a few characters into the text of the bookmarked line in the middle.
  void typeALine() {
    const int line = kLines / 2;
    host.insertText(0, host.lineStart(0, line) + 4, "x = 1; ");
    host.clearLog();
  }
};

// --- The path first described, for comparison -----------------------------------------------

// Every note of the tab released, the bookmarks compared in order and, from the first that
// differs on, every one read again with its marker slot, then each note searched for through
// every bookmark from the last.
bool describedCollection(ttab& tab, host::Window editor) {
  for (auto& b : tab.bookmarks) {
    if (b.note != nullptr) {
      b.note->handle = 0;
      b.note->BufferID = 0;
    }
  }
  std::size_t k = 0;
  host::LResult line = 0;
  bool changed = false;
  for (;;) {
    line = host::send(editor, host::SCI_MARKERNEXT, static_cast<host::WParam>(line), 0x100000);
    if (line < 0) break;
    if (k >= tab.bookmarks.size()) {
      tab.bookmarks.resize(k + 1);
      changed = true;
    }
    const host::LResult length = host::send(editor, host::SCI_LINELENGTH, line, 0);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    host::send(editor, host::SCI_GETLINE, line, reinterpret_cast<host::LParam>(bytes.data()));
    const std::wstring text = text::trim(std::wstring_view(text::fromUtf8(bytes)));
    tbookmark& b = tab.bookmarks[k];
    if (changed || b.line != line + 1 || b.text != text) {
      changed = true;
      host::LParam slot = 0;
      while (host::send(editor, host::SCI_MARKERNUMBERFROMLINE, line, slot) != 20)
        ++slot;
      b.handle = static_cast<int>(host::send(editor, host::SCI_MARKERHANDLEFROMLINE, line, slot));
      b.text = text;
      b.line = static_cast<int>(line) + 1;
      b.tab = &tab;
      b.note = nullptr;
    }
    ++line;
    ++k;
  }
  if (tab.bookmarks.size() > k) {
    tab.bookmarks.resize(k);
    changed = true;
  }
  if (!changed) return false;
  for (int n = static_cast<int>(notes.size()) - 1; n >= 0; --n) {
    tNote& note = *notes[n];
    if (!(note.BufferID == tab.bufferid ||
          (note.BufferID == 0 && note.fullfilename == tab.fullFilename)))
      continue;
    for (int i = static_cast<int>(tab.bookmarks.size()) - 1; i >= 0; --i) {
      tbookmark& b = tab.bookmarks[static_cast<std::size_t>(i)];
      if (note.handle != 0 ? b.handle == note.handle : b.line == note.line) {
        b.note = &note;
        note.handle = b.handle;
        note.BufferID = tab.bufferid;
        break;
      }
    }
  }
  return true;
}

// The rows rebuilt, then every cell of the content-fitted columns measured.
int describedFill(TListViewZarn& lv, GlyphMeasuringControl& control, const ttab& tab) {
  lv.beginDataUpdate();
  lv.clear();
  for (const tbookmark& b : tab.bookmarks) {
    tRow* row = lv.orignRows.add();
    row->setCount(pcCount);
    row->getColumn(pcText).setTxt(b.text);
    if (b.note != nullptr) row->getColumn(pcNote).setTxt(b.note->caption);
    row->getColumn(pcLine).setTxt(std::to_wstring(b.line));
    row->getColumn(pcFilename).setTxt(tab.filename);
    row->getColumn(pcFullfilename).setTxt(tab.fullFilename);
  }
  lv.endDataUpdate(-1, -1, true);
  return measureEveryContentCell(lv, control);
}

void RefillAfterATypedLineDescribed(benchmark::State& state) {
  PanelScene scene(kBookmarks);
  // A record and a list of its own, so that ours keeps its state.
  ttab tab;
  tab.bufferid = current.bufferid;
  tab.filename = findTab(current.bufferid)->filename;
  tab.fullFilename = findTab(current.bufferid)->fullFilename;
  TListViewZarn lv;
  for (const wchar_t* caption : {L"Text", L"Note", L"Line", L"Filename", L"Fullfilename"})
    lv.Columns.Add()->SetCaption(caption);
  for (int c : {pcNote, pcLine, pcFilename})
    lv.Columns[c]->SetAutoWidth(aContentHeader);
  lv.fillDefaultColumns();
  GlyphMeasuringControl control(lv);
  lv.SetAutoWidthColumns(false);
  describedCollection(tab, current.editor);
  for (auto _ : state) {
    state.PauseTiming();
    scene.typeALine();
    state.ResumeTiming();
    describedCollection(tab, current.editor);
    benchmark::DoNotOptimize(describedFill(lv, control, tab));
  }
}
BENCHMARK(RefillAfterATypedLineDescribed)
    ->Name("refill_after_a_typed_line/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void RefillAfterATypedLineOurs(benchmark::State& state) {
  PanelScene scene(kBookmarks);
  double messages = 0;
  double collectMs = 0, fillMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.typeALine();
    state.ResumeTiming();
    // UpdatePanel (false, 0) in its two steps, timed apart.
    auto t0 = std::chrono::steady_clock::now();
    scene.owned->Tab2Bookmarks();
    auto t1 = std::chrono::steady_clock::now();
    scene.owned->Bookmarks2Panel(false);
    auto t2 = std::chrono::steady_clock::now();
    collectMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    fillMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    messages = static_cast<double>(scene.host.log().size());
  }
  state.counters["messages_per_bookmark"] = messages / kBookmarks;
  state.counters["rows"] = scene.owned->lv->count();
  state.counters["collect_ms"] = collectMs / static_cast<double>(state.iterations());
  state.counters["fill_ms"] = fillMs / static_cast<double>(state.iterations());
}
BENCHMARK(RefillAfterATypedLineOurs)
    ->Name("refill_after_a_typed_line/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// --- A keystroke ---------------------------------------------------------------------------

void Keystroke(benchmark::State& state) {
  const int bookmarks = static_cast<int>(state.range(0));
  PanelScene scene(bookmarks);
  // Into a bookmarked line, of a document of the same size either way.
  const std::size_t at = scene.host.lineStart(0, (bookmarks / 2) * (kLines / bookmarks)) + 4;
  scene.host.clearLog();
  gAllocations = 0;
  gPluginSeconds = 0;
  const long startsBefore = CountingTimer::starts;
  long keys = 0;
  for (auto _ : state) {
    scene.host.insertText(0, at, "k");
    ++keys;
  }
  state.counters["messages_per_key"] = static_cast<double>(scene.host.log().size()) / keys;
  state.counters["allocations_per_key"] = static_cast<double>(gAllocations.load()) / keys;
  state.counters["timer_starts_per_key"] =
      static_cast<double>(CountingTimer::starts - startsBefore) / keys;
  // The editor's own work (the simulator's) grows with the document; the plug-in's must not.
  state.counters["plugin_ns_per_key"] = gPluginSeconds * 1e9 / static_cast<double>(keys);
}
BENCHMARK(Keystroke)->Arg(10)->Arg(kBookmarks)->Unit(benchmark::kMicrosecond);

// --- A keystroke in the filter box ----------------------------------------------------------

// What the user types into the box, one text per keystroke: a word, a second one, and back.
const std::vector<std::wstring>& typedFilters() {
  static const std::vector<std::wstring> texts = [] {
    const std::wstring typed = L"statement 97";
    std::vector<std::wstring> out;
    for (std::size_t n = 1; n <= typed.size(); ++n)
      out.push_back(typed.substr(0, n));
    for (std::size_t n = typed.size() - 1; n >= 1; --n)
      out.push_back(typed.substr(0, n));
    return out;
  }();
  return texts;
}

// The filter that keeps nothing between keystrokes: every row's text, note and file name are
// converted from the row's cells and put in lower case again, then searched for each word.
bool rowHasEveryWord(const tRow& row, const std::vector<std::wstring>& words,
                     const TLocale& locale) {
  std::wstring cells[3];
  int k = 0;
  for (int cell : {pcText, pcNote, pcFilename})
    locale.AppendLower(row.getColumn(cell).txt(), cells[k++]);
  for (const std::wstring& word : words) {
    if (cells[0].find(word) == std::wstring::npos && cells[1].find(word) == std::wstring::npos &&
        cells[2].find(word) == std::wstring::npos)
      return false;
  }
  return true;
}

std::vector<std::wstring> lowerWords(const std::wstring& text, const TLocale& locale) {
  std::vector<std::wstring> words;
  std::wstring lower;
  locale.AppendLower(text, lower);
  for (std::size_t at = 0; at < lower.size();) {
    const std::size_t end = std::min(lower.find(L' ', at), lower.size());
    if (end > at) words.push_back(lower.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

void FilterKeystrokeBaseline(benchmark::State& state) {
  PanelScene scene(kBookmarks);
  TListViewZarn& lv = *scene.owned->lv;
  std::vector<std::wstring> words;
  lv.SetRowFilter([&](const tRow& row, int) { return rowHasEveryWord(row, words, lv.locale()); });
  std::size_t k = 0;
  for (auto _ : state) {
    words = lowerWords(typedFilters()[k++ % typedFilters().size()], lv.locale());
    lv.Refilter();
  }
  state.counters["rows"] = kBookmarks;
}
BENCHMARK(FilterKeystrokeBaseline)
    ->Name("filter_keystroke/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(23);

void FilterKeystrokeOurs(benchmark::State& state) {
  PanelScene scene(kBookmarks);
  // The first text typed makes every row's key.
  const auto t0 = std::chrono::steady_clock::now();
  scene.owned->setFilter(L"x");
  const double firstMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::size_t k = 0;
  int shown = 0;
  for (auto _ : state) {
    scene.owned->setFilter(typedFilters()[k++ % typedFilters().size()]);
    shown += scene.owned->lv->count();
  }
  benchmark::DoNotOptimize(shown);
  state.counters["rows"] = kBookmarks;
  state.counters["first_keystroke_ms"] = firstMs;
}
BENCHMARK(FilterKeystrokeOurs)
    ->Name("filter_keystroke/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(230);

// --- The all-tabs scan ---------------------------------------------------------------------

void AllTabsScan(benchmark::State& state) {
  constexpr int kDocuments = 200;
  freshPlugin();
  BenchPlatform platform;
  installPluginPlatform(&platform);
  sim::HostSim host;
  host::ScopedSeam seam(&host);
  std::unique_ptr<ShownPanel> owned;
  sim::PluginLink link;
  link.setInfo = [&](host::THostHandles* handles) {
    startPlugin(*handles, [&] {
      owned = std::make_unique<ShownPanel>();
      return owned.get();
    });
  };
  link.beNotified = [](host::HostNotification* n) { dispatchNotification(*n); };
  host.loadPlugin(link);
  std::vector<sim::HostSim::StartupDocument> documents;
  for (int i = 0; i < kDocuments; ++i) {
    documents.push_back({L"C:\\docs\\" + std::to_wstring(i) + L".txt",
                         documentText(25),
                         {0, 10},
                         i % 4 == 0 ? 1 : 0});
  }
  host.startUp(documents);
  host.runPosted();
  settings.Tabs = 0;
  double activations = 0;
  double fills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    settings.Tabs = 0;
    viewTabs[0].clear();
    viewTabs[1].clear();
    host.clearLog();
    const long fillsBefore = owned->fills;
    state.ResumeTiming();
    setScope(2);
    state.PauseTiming();
    activations = static_cast<double>(host.messages(host::NPPM_ACTIVATEDOC).size());
    fills = static_cast<double>(owned->fills - fillsBefore);
    state.ResumeTiming();
  }
  state.counters["documents"] = kDocuments;
  state.counters["activations"] = activations;
  state.counters["fills"] = fills;
  state.counters["rows"] = owned->lv->count();
  panel = nullptr;
  installPluginPlatform(nullptr);
}
BENCHMARK(AllTabsScan)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ZARN_BENCHMARK_MAIN()
