// Ctrl+A and Delete in the panel over 2,000 bookmarks in two documents (scope "visited tabs"),
// against deleting each selected row's bookmark as a quick right click does: each deletion's
// notification collects the document and fills the list again, so the baseline's time grows
// with the square of the rows. Ours collects each document and fills the list once.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "ratio_main.h"
#include "sim/host_sim.h"
#include "support/text.h"
#include "tests/unit/fake_list_control.h"

namespace {

constexpr int kPerDocument = 1000;
constexpr int kLines = 5000;

class InertTimer final : public tTimer {
 public:
  void Start(unsigned) override {}
  void Stop() override {}
  bool Enabled() const override { return false; }
  unsigned Interval() const override { return 0; }
};

class YesPlatform final : public PluginPlatform {
 public:
  std::unique_ptr<tTimer> createTimer(std::function<void()>) override {
    return std::make_unique<InertTimer>();
  }
  void showMessage(const std::wstring&) override {}
  void* loadToolbarBitmap() override { return nullptr; }
  void* findPluginSubMenu(void*) override { return nullptr; }
  void checkMenuRadioItem(void*, int, int, int) override {}
  bool askYesNo(const std::wstring&) override { return true; }
};

class ShownPanel final : public tpanel {
 public:
  bool Visible() const override { return true; }
};

std::string documentText() {
  std::string text;
  for (int i = 0; i < kLines; ++i)
    text += "    statement " + std::to_string(i) + " of the loop;\r\n";
  return text;
}

// The plug-in in the simulated host with two documents of 1,000 bookmarks each, both visited
// and listed, every row selected.
struct DeleteScene {
  YesPlatform platform;
  sim::HostSim host;
  host::ScopedSeam seam{&host};
  std::unique_ptr<ShownPanel> owned;
  std::unique_ptr<FakeListControl> control;

  DeleteScene() {
    resetHostState();
    resetBookmarkModel();
    resetCommandTable();
    settings = tSettings();
    panel = nullptr;
    installPluginPlatform(&platform);
    auto dir = std::filesystem::temp_directory_path() / "zarn-bench-delete-rows";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    host.setPluginsConfigDir(text::fromUtf8(dir.string()));
    sim::PluginLink link;
    link.setInfo = [this](host::THostHandles* handles) {
      startPlugin(*handles, [this] {
        owned = std::make_unique<ShownPanel>();
        return owned.get();
      });
    };
    link.beNotified = [](host::HostNotification* n) { dispatchNotification(*n); };
    host.loadPlugin(link);
    owned->bindListEvents();
    control = std::make_unique<FakeListControl>(*owned->lv);
    owned->lv->MultiSelect = true;
    owned->lv->HandleCreated();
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
  ~DeleteScene() {
    control.reset();
    panel = nullptr;
    installPluginPlatform(nullptr);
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

}  // namespace

ZARN_BENCHMARK_MAIN()
